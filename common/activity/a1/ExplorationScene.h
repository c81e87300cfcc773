#pragma once
// Activity 1, scene 12: one of five side-by-side screens (EX1 to EX5, index
// 0 to 4) of clickable objects. The screen shown comes from the scene
// manager's m_iExplorationScreen; moving to a neighbour pans the camera one
// screen width and ends the scene with reason 6, and the manager builds the
// scene again for the neighbour. Only the manager's exploration statics and
// the save record outlive one scene object.
//
// The scene owns its screen's clickable objects and animations, the clip
// tables of all five screens, the lip-sync table, two scripts (m_Sequencer,
// and m_SideSequencer that runs beside it), a 10 s inactivity timer on the
// game host's milliseconds and a doubloon counter fed dt x 65 raw 16.16 per
// frame: the two time bases are kept apart on purpose. Game thread only.

#include "common/DubloonCounter.h"
#include "common/GameActivityScene.h"
#include "common/activity/a1/EX1Dialogue.h"
#include "common/activity/a1/EX1Sfx.h"
#include "common/activity/a1/EX2Dialogue.h"
#include "common/activity/a1/EX2Sfx.h"
#include "common/activity/a1/EX3Dialogue.h"
#include "common/activity/a1/EX3Sfx.h"
#include "common/activity/a1/EX4Dialogue.h"
#include "common/activity/a1/EX4Sfx.h"
#include "common/activity/a1/EX5Dialogue.h"
#include "common/activity/a1/EX5Sfx.h"
#include "common/activity/a1/EXNavigation.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/Sequencer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
class Timer;
}  // namespace bv

namespace bvfw {
class ActivityView;
}  // namespace bvfw

namespace game {

class ClickableObject;

class ExplorationScene : public GameActivityScene {
public:
    /// The screen backgrounds by index; "<name>_Idle" is the screen's
    /// sequence of the ambient animation.
    static const char* const ms_ExplorationBGs[5];

    /// Builds the screen in m_iExplorationScreen; the flag goes to the base.
    explicit ExplorationScene(bool firstVisit);
    /// Empties both scripts first, so no queued item outlives the animation
    /// it names; then stops category 1 and frees the screen.
    ~ExplorationScene() override;
    ExplorationScene(const ExplorationScene&) = delete;
    ExplorationScene& operator=(const ExplorationScene&) = delete;

    void Update(bv::u32 dt) override;
    void Enter() override;
    /// The exploration-time achievement, then the base.
    void Leave() override;
    void Resume() override;
    void LockInput() override;
    void UnlockInput() override;
    /// The D-pad, hint and Home first, then the current touch.
    bool HandleInput(bvfw::ActivityView& view) override;
    void StylusDown(bv::Vector2 tap) override;
    /// Restart the inactivity timer.
    void StylusUp(bv::Vector2 position) override;
    void StylusHeld(bv::Vector2 position) override;
    void PressedHint() override;
    /// The inactivity timer's expiry.
    virtual void InactivityTimerCallback(uint32_t param);

    /// Makes the back button visible.
    void ShowButtons();
    /// Restarts the inactivity timer, empties the doubloon counter's script
    /// and cuts m_Sequencer short (not m_SideSequencer): its kept steps stay.
    void ClearSequencer();
    /// Lets the inactivity timer run on without resetting it.
    void InitializeInactivity();
    /// Start the pan to the screen on the right (left).
    void Next();
    void Prev();
    /// View 0's camera follows its pan target and is within 1.0 of it.
    bool IsDonePanning();
    /// Places the camera for the arrival (snap, or a pan from where it rests).
    void LoadPanIntro();
    /// The welcome, the new-treasure notice and the first-visit unlock.
    void PlayIntro();
    /// Three crew sequences at once, for the song of the welcome.
    void LipFlapSequenceYoHoHo();
    void PlayClickable(ClickableObject* object);

    // The screen's objects and animations.
    void LoadClickables();
    void UnloadClickables();
    // The lip-sync table and its lines.
    void InitLipSynchData();
    void SeqLipSynch(bv::TileAnimation* animation, const std::string& clip);
    // Taps, reactions, idle behaviour and awards.
    /// Ends the coconut game: 3 doubloons, the coconuts gone, input back.
    void ResetCoconuts();
    /// The object's reaction for its state, the badge checks, the next state.
    void HandleClickable(ClickableObject* object);
    /// The instruments' reactions (type 5), counted once each.
    void CheckInstruments(ClickableObject* object);
    void InitializeIdleClickables(ClickableObject* object);
    void ResetIdleClickables(ClickableObject* object);
    void CheckAwardBadges(ClickableObject* object);
    /// The names the animations' sound cues may raise.
    void InitalizePlaySyncedAudioClickables();
    /// One sound cue of an animated clickable (event: the name's hash); the
    /// palm tree's "CoconutFall" also drops the coconuts. Returns "".
    std::string PlaySyncedAudioClickable(uint32_t event, ClickableObject* object);
    /// The exploration seconds of every visit, and achievement 9 from 300.
    void CheckAchievement();
    /// The hint's pick: one of the objects that are not characters (type 3),
    /// with equal chances; null when there is none (nothing is drawn then).
    static ClickableObject* DrawHintObject(const std::vector<ClickableObject*>& objects);

    // Read by the tests and the later screen logic.
    int GetScreen() const { return m_iScreen; }
    int GetEntryScreen() const { return m_iEntryScreen; }
    bvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    bvfw::Sequencer& GetSideSequencer() { return m_SideSequencer; }
    bv::Timer* GetInactivityTimer() const { return m_pInactivityTimer; }
    DubloonCounter& GetDubloonCounter() { return m_DubloonCounter; }
    bv::Camera& GetCamera();

    EXNavigation m_Navigation;
    EX1Dialogue m_EX1Dialogue;
    EX1Sfx m_EX1Sfx;
    EX2Dialogue m_EX2Dialogue;
    EX2Sfx m_EX2Sfx;
    EX3Dialogue m_EX3Dialogue;
    EX3Sfx m_EX3Sfx;
    EX4Dialogue m_EX4Dialogue;
    EX4Sfx m_EX4Sfx;
    EX5Dialogue m_EX5Dialogue;
    EX5Sfx m_EX5Sfx;
    bvfw::Sequencer m_Sequencer;
    bvfw::Sequencer m_SideSequencer;
    bv::Timer* m_pInactivityTimer;
    bv::RandomExhaustiveList<unsigned short> m_OneToThree;
    bv::RandomExhaustiveList<unsigned short> m_ZeroToThree;
    DubloonCounter m_DubloonCounter;
    bv::TileAnimation* m_pKivvetAnim;
    bv::TileAnimation* m_pTaviAnim;
    bv::TileAnimation* m_pQuinAnim;
    bv::TileAnimation* m_pTolloAnim;
    bv::TileAnimation* m_pTreasureRoomAnim;
    bv::TileAnimation* m_pTTHSignAnim;
    bv::TileAnimation* m_pBellAnim;
    bv::TileAnimation* m_pCrabAnim;
    bv::TileAnimation* m_pPointsAnim;
    bv::TileAnimation* m_pBackgroundAnim;
    bv::TileAnimation* m_pAmbientsAnim;
    bv::TileAnimation* m_pWipeAnim;
    bv::TileAnimation* m_pNumberAnim;
    bv::TileAnimation* m_pHighlightAnim;
    bv::TileAnimation* m_pLayoutAnim;
    uint32_t m_iStartTime;
    uint32_t m_iSavedTime;
    int32_t m_iCoconutsSliced;
    int32_t m_iScreen;
    int32_t m_iEntryScreen;
    int32_t m_iBottleScreen;
    uint32_t m_iInstrumentsPlayed;
    uint32_t m_iReminders;
    int32_t m_iCoconutTotal;
    uint8_t m_VisitedMask;
    bool m_bCoconutGame;
    bool m_bMonkeyBand;
    bool m_bHoopBusy;
    std::vector<ClickableObject*> m_Portals;
    std::vector<ClickableObject*> m_NavArrows;
    std::vector<ClickableObject*> m_AnimatedClickables;
    std::vector<ClickableObject*> m_Coconuts;
    std::vector<ClickableObject*> m_Dubloons;
    std::vector<std::string> m_SyncedAudioNames;
    std::map<std::string, std::vector<uint32_t>> m_LipSyncMap;

private:
    /// ClearSequencer for input that ends the scene (a pan, a portal, Home):
    /// m_Sequencer is emptied, kept steps too.
    void ClearSequencerForExit();
    /// Remove from the world engine and delete.
    void DropAnimation(bv::TileAnimation*& animation);
    void DropObjects(std::vector<ClickableObject*>& objects);
    /// The screen change to the right (true) or left.
    void ChangeScreen(bool right);
    /// The screen change once the pan has started: the bottle's screen,
    /// the clickables put away, then the select sound, the wait and the end.
    void FinishScreenChange();
    void PortalExit(ClickableObject* portal);
    void SliceCoconut(ClickableObject* coconut);

    // Pieces of the reactions.
    void SoundItem(const std::string& clip, bv::u32 category, bool noWait = false);
    void SoundItems(const std::vector<const std::string*>& clips);
    void SequenceItem(bv::TileAnimation* animation, const char* sequence);
    void StateAnimation(ClickableObject* object);
    void Rest(ClickableObject* object);
    /// Rest and idle behaviour back for every animated clickable but the one
    /// named (none: all of them).
    void CalmScreen(const std::string& except = std::string());
    /// Rest every animated clickable but the monkey, the EX2 parrot and the croc.
    void RestFreezeSet();
    /// The highlight ring at the layout point, played now.
    void HighlightAt(const char* point);
    ClickableObject* FindClickable(const char* name) const;
    /// The portal of that name is on the screen and visible.
    bool IsPortalShown(const char* name) const;
    void AppendCall(void (*function)(void*));
};

}  // namespace game
