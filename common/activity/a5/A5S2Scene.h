#pragma once
// Activity 5, second stage: the clue hunt on the map the map puzzle has just
// rebuilt (scene 17). Five clue objects stand on the map, three of them hide
// a treasure; a spoken clue names one, the child taps it and the crew member
// walks there.
//
// The layout (PopulateMap) runs once per visit, before the first clue: it
// makes one clue spot per clue of the map, places five, hides the treasures,
// decides the order the clues ask for them and adjusts the lines of the
// look-alike objects so no clue names an object ambiguously. It draws from
// the C library's rand() in a fixed order (seeded runs depend on it).
//
// For each treasure in turn the question manager speaks the clue; the child
// taps the object (StylusDown); a right tap sends the crew member walking
// there and the manager's right-answer script follows. A wrong tap or the
// hint button escalate through the manager's help; an idle timer gives
// reminders. After the third treasure an X is shown where it was found;
// tapping it, or 10 s of unlocked time, gives the reward pop-up and records
// the collectible in the save record; the manager then wipes the screen and
// ends the scene (done).
//
// Made by the title's scene factory and deleted when the scene manager
// leaves it; nothing is loaded before Enter. The frame: input handlers first
// (while neither paused nor locked), then Update. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a5/A5S2Dialogue.h"
#include "common/activity/a5/A5S2QuestionManager.h"
#include "common/activity/a5/A5S2Sfx.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "framework/Sequencer.h"

#include <memory>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}

namespace game {

class A5S2Character;
class A5S2TreasureSpot;

/// The treasure pop-up's sequence of each collectible, by the save record's
/// treasure numbering.
extern const char* const s_pTreasureOverlayNames[30];

class A5S2Scene : public GameActivityScene {
public:
    typedef std::vector<std::unique_ptr<A5S2TreasureSpot>> SpotList;

    /// Clue points 0 to 3 and the pixie-dust point.
    static constexpr bv::u32 kPlacedSpots = 5;
    static constexpr bv::u32 kPixieDustEntry = 4;
    /// Objects the layout keeps apart from the ordinary clues, by map 1 to 3
    /// (null: no more).
    static const char* const s_LookAlikeClues[3][3];

    explicit A5S2Scene(bool firstVisit);
    /// Stops every sound and the music, takes each animation out of the
    /// engine before deleting it; the clue spots go from the last to the first.
    ~A5S2Scene() override;

    /// Touch interrupt, timers, the stylus prompt, both scripts, the walker,
    /// the animation events, then the framework scene. dt in milliseconds.
    void Update(bv::u32 dt) override;
    /// Loads the map of the save record's hunt location and lays it out, then
    /// starts the question flow.
    void Enter() override;
    void Leave() override;
    void LockInput() override;
    void UnlockInput() override;
    void StylusDown(bv::Vector2 position) override;
    void StylusUp(bv::Vector2 position) override;
    void PressedHint() override;

    /// Lays out the map: needs the map id and the background.
    void PopulateMap();
    /// Each adjusts the look-alike pair of its map among entries 0 to 4.
    void FixShipwreckVOLines();
    void FixVellmoorJungleVOLines();
    void FixVellcrestVOLines();

    bv::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    bv::u32 GetCorrectCollected() const { return m_iCorrectCollected; }
    void IncrementCorrectCollected() { ++m_iCorrectCollected; }
    bool HasObtainedAllCA() const { return m_iCorrectCollected == m_iTreasuresToFind; }
    bv::TileAnimation* GetGrawAnim() const { return m_pGraw.get(); }
    A5S2Character* GetCharacters() const { return m_pCharacter.get(); }
    A5S2QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    bv::TileAnimation* GetHighlight() const { return m_pHighlight.get(); }
    bv::TileAnimation* GetXSpot() const { return m_pXSpot.get(); }
    bv::TileAnimation* GetTreasureOverlay() const { return m_pTreasureOverlay.get(); }
    bv::TileAnimation* GetStylusPrompt() const { return m_pStylusPrompt.get(); }
    bool GetXEnabled() const { return m_bXEnabled; }

    /// Seconds until the next idle reminder.
    void ResetInactivityTimer(bv::Fixed seconds) { m_IdleTimer = seconds; }
    void SetInactivitySequencePlaying(bool playing) { m_bInactivitySequencePlaying = playing; }
    /// Hides the highlight after that many seconds.
    void StartHighlightTimer(bv::Fixed seconds)
    {
        m_HighlightTimer = seconds;
        m_bHighlightTimerActive = true;
    }
    /// Cuts a running idle reminder short.
    void StopInactivitySequence();
    /// After the third treasure: the X where it was found (or, with every
    /// collectible won, the all-won reward at once).
    void EnableFinalTreasureSpot();
    void DisableFinalTreasureSpot();
    void DisplayTreasureOverlay();
    void HideTreasureOverlay();
    /// The round's collectible is won: treasure index + 1, new-treasure and
    /// announcement flags set.
    void IncrementNextTreasure();
    /// The clip an animation event names; empty for none.
    std::string PlayFeedback(bv::u32 parameter);
    void GrawCallbacks();
    void CharCallbacks();
    /// A dotted-line piece from one point to another (unused by the hunt).
    void CreateDottedLine(bv::Vector3 from, bv::Vector3 to);
    void DisplayGoldDoubloon();
    void HideGoldDoubloon();
    /// Owned; after the layout entries 0 to 3 stand at the clue points and
    /// entry 4 at the pixie-dust point; later ones stay hidden.
    SpotList& GetTreasureSpots() { return m_TreasureSpots; }
    /// The three treasure spots in the order the clues ask for them (borrowed).
    std::vector<A5S2TreasureSpot*>& GetSeqTreasureList() { return m_SeqTreasureList; }
    /// The hunt map, as stored by the map puzzle.
    bv::s32 GetLevelID() const { return m_iMapId; }

protected:
    /// The tests set the map and lay it out again through it.
    friend struct A5S2SceneInspector;

    /// The map's background, in the world engine at (0, 0), depth 8, held on
    /// "Idle". Replaces one loaded before.
    void LoadBackground();
    /// Deletes the clue spots (last first) and empties both spot lists.
    void ClearLayout();
    /// The line adjustment for the map (1 to 3).
    void FixVOLines(bv::u32 map);
    /// 1 to 3; another id is laid out as the beach.
    bv::u32 LayoutMap() const;
    /// A hidden animation in the world engine, anchored on "Origin".
    std::unique_ptr<bv::TileAnimation> MakeAnim(const char* data, bv::Fixed depth);
    bv::Vector3 BackgroundPoint(const char* name) const;
    /// The clip of the named callback series of an animation, if raised.
    void PlayCallback(bv::TileAnimation* animation, bv::u32 series, bv::u32 category);

    A5S2Dialogue m_Dialogue;
    A5S2Sfx m_Sfx;
    A5S2QuestionManager m_QuestionManager;
    /// The stylus prompt's script.
    bvfw::Sequencer m_PromptSequencer;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<A5S2Character> m_pCharacter;
    std::unique_ptr<bv::TileAnimation> m_pGraw;
    std::unique_ptr<bv::TileAnimation> m_pHighlight;
    std::unique_ptr<bv::TileAnimation> m_pStylusPrompt;
    /// Treasures found in this round.
    bv::u16 m_iCorrectCollected;
    bv::u16 m_iTreasuresToFind;
    std::vector<std::unique_ptr<bv::TileAnimation>> m_DottedLines;
    bv::s32 m_iDottedLineScale;
    SpotList m_TreasureSpots;
    std::vector<A5S2TreasureSpot*> m_SeqTreasureList;
    bv::Fixed m_IdleTimer;
    bv::Fixed m_XTimer;
    bv::s32 m_iMapId;
    std::unique_ptr<bv::TileAnimation> m_pTreasureOverlay;
    std::unique_ptr<bv::TileAnimation> m_pXSpot;
    std::unique_ptr<bv::TileAnimation> m_pGoldDoubloon;
    bool m_bXEnabled;
    bool m_bInactivitySequencePlaying;
    bv::Fixed m_HighlightTimer;
    bool m_bHighlightTimerActive;
};

}  // namespace game
