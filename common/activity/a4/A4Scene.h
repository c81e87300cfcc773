#pragma once
// Activity 4, the tangram ship (scene 15; place 3 in the save record's
// activity arrays). A map of the ship shows some of its thirteen groups as
// outlines; a tap on one opens its puzzle as an overlay with a tray of
// pieces (the ones that fill it and two distractors), which the child drags
// into place. A solved puzzle turns the outline into the finished part; after
// the last one the hero celebrates, the villain's ship passes in an outro and
// the scene ends.
//
// Made by the title's scene factory for scene 15 and deleted when the scene
// manager leaves it. The scene owns its question manager, which handles the
// taps, drags and drops and calls back PuzzleSelected, PuzzleSolved,
// LoadAnims, MoveObject, CorrectPlacement, WrongAnswerCheck, ShowAnswer and
// HighlightPuzzle. The scene never reports itself paused. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a4/A4Dialogue.h"
#include "common/activity/a4/A4PA.h"
#include "common/activity/a4/A4QuestionManager.h"
#include "common/activity/a4/A4Types.h"
#include "common/activity/a4/TangramPuzzleData.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/sound/StreamingSound.h"

#include <memory>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}

namespace game {

class PAGroup;
class PlaceableArea;
class TangramObject;

class A4Scene : public GameActivityScene {
public:
    /// Modes: built, map, puzzle open, outro.
    static constexpr bv::u32 kModeBuilt = 0;
    static constexpr bv::u32 kModeMap = 1;
    static constexpr bv::u32 kModePuzzle = 2;
    static constexpr bv::u32 kModeOutro = 3;

    explicit A4Scene(bool firstVisit);
    /// Empties the manager's script first (its items point into the scene),
    /// stops every sound and the music, then takes each animation out of the
    /// engine before deleting it.
    ~A4Scene() override;

    /// One frame of dt milliseconds.
    void Update(bv::u32 dt) override;
    /// Does nothing: the scene keeps running while the title pauses it.
    void Pause() override;
    /// In a puzzle, ends a drag the pause cut short with a drop at (0, 0).
    void Resume() override;
    void StylusDown(bv::Vector2 p) override;
    void StylusUp(bv::Vector2 p) override;
    void StylusHeld(bv::Vector2 p) override;
    void PressedHint() override;

    /// Sets up the map: every chosen group shows its outline.
    void LoadAnims();
    /// Deletes the pieces and the ship groups; empties every area.
    void UnloadAnims();
    /// Opens the puzzle of a group type.
    void PuzzleSelected(bv::u32 groupType);
    /// Closes the open puzzle: the group's part is finished.
    void PuzzleSolved();
    void PuzzleComplete() { m_bOutro = true; }
    /// Builds the outro.
    void LoadGrawAnim();

    /// Piece i of the open puzzle.
    TangramObject* GetObject(bv::u32 i) { return m_Objects[i].get(); }
    bv::u32 GetObjectCount() const { return bv::u32(m_Objects.size()); }
    /// Area at list position i (not an area number).
    PlaceableArea* GetPlaceableArea(bv::u32 i) { return m_Areas[i].get(); }
    bv::u32 GetAreaCount() const { return bv::u32(m_Areas.size()); }
    PAGroup* GetGroup(bv::u32 i) { return m_Groups[i].get(); }
    bv::u32 GetGroupCount() const { return bv::u32(m_Groups.size()); }

    /// Dragging: in front (depth 0) at alpha 0.75; else depth 1.0, opaque.
    void MoveObject(bv::u32 i, bv::Vector2 p, bool dragging);
    /// Every piece to the x of the tray's "Object_0".
    void AlignObjects();
    void HighlightObject(bv::u32 i);
    void UnHighlightObject(bv::u32 i);
    void HighlightArea(bv::u32 i);
    void UnHighlightArea(bv::u32 i);
    /// After a right drop into area i.
    void CorrectPlacement(bv::u32 i);
    /// True when an unfilled area accepts the type of piece i.
    bool WrongAnswerCheck(bv::u32 i);
    /// Shows the child the first open area and a piece that fits it.
    void ShowAnswer();
    /// Highlights the first unsolved group; nothing when none is left.
    void HighlightPuzzle();
    /// A piece type for a distractor at that level.
    bv::u32 GetDistractorObject(bv::u32 level);
    /// A new area (not yet in the list), empty, in the engine.
    PlaceableArea* GetNewPlaceableArea(A4PA::A4PAName area);
    /// A sound callback of the villain in the outro.
    void PlayFeedback(bv::u32 eventHash);

    std::string GetNameFromType(bv::u32 type) const;
    std::string GetPaName(bv::u32 area) const;
    /// Type 37 reads differently in the puzzle mode.
    std::string GetGroupTypeName(bv::u32 type) const;
    std::string GetGroupName(bv::u32 group) const;
    std::string GetSFXFromGroupName(bv::u32 group) const;

    void GetInfoFromLevel() {}
    void LevelUp();
    A4PAGroups::A4PAGROUPNAME GetGroupFromGroupType(A4PAGroups::A4PAGROUPTYPE type) const;
    void PlayVessaBell();

    // Read and set by the question manager.
    bv::u32 GetMode() const { return m_iMode; }
    void SetSelectedGroup(bv::u32 group) { m_iSelectedGroup = group; }
    bv::u32 GetSelectedGroup() const { return m_iSelectedGroup; }
    bool GetFirstMissHint() const { return m_bFirstMissHint; }
    void SetFirstMissHint(bool on) { m_bFirstMissHint = on; }
    bool IsBackButtonTriggered();
    bv::TileAnimation* GetTray() const { return m_pTray.get(); }
    /// Null once the outro has begun.
    bv::TileAnimation* GetTavi() const { return m_pTavi.get(); }

    // For tests and tools that follow the activity.
    A4QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    const TangramPuzzleData& GetPuzzleData() const { return m_PuzzleData; }
    bv::u32 GetLevel() const { return m_iLevel; }
    bv::u32 GetSublevel() const { return m_iSublevel; }
    bv::u32 GetPuzzlesLeft() const { return m_iPuzzlesLeft; }
    bv::u32 GetPieceCount() const { return m_iPieceCount; }
    bv::u32 GetHintPresses() const { return m_iHintPresses; }
    bv::u32 GetIdleTime() const { return m_iIdleTime; }
    bool IsOutro() const { return m_bOutro; }
    bv::TileAnimation* GetOverlay() const { return m_pOverlay.get(); }
    bv::TileAnimation* GetCannonComplete() const { return m_pCannonComplete.get(); }
    bv::TileAnimation* GetOutroGraw() const { return m_pOutroGraw.get(); }
    bv::TileAnimation* GetStylusPrompt() const { return m_pStylus.get(); }

private:
    /// The tests close a puzzle without solving it through it.
    friend struct A4SceneInspector;

    void QueueVo(const std::string& clip, bool noWait);
    void DeletePiecesAndAreas();
    void UpdateOutro();
    /// The point of the animation's current frame.
    static bv::Vector2 PointOf(const bv::TileAnimation& animation, const char* name);

    A4Dialogue m_Dialogue;
    A4QuestionManager m_QuestionManager;
    bv::u32 m_iLevel;
    bv::u32 m_iSublevel;
    TangramPuzzleData m_PuzzleData;
    std::vector<std::unique_ptr<PAGroup>> m_Groups;
    std::vector<std::unique_ptr<TangramObject>> m_Objects;
    std::vector<std::unique_ptr<PlaceableArea>> m_Areas;
    std::unique_ptr<bv::TileAnimation> m_pCannonComplete;
    std::unique_ptr<bv::TileAnimation> m_pStylus;
    std::unique_ptr<bv::TileAnimation> m_pOverlay;
    std::unique_ptr<bv::TileAnimation> m_pTray;
    std::unique_ptr<bv::TileAnimation> m_pOutroGraw;
    std::unique_ptr<bv::TileAnimation> m_pOutroGrimsail;
    std::unique_ptr<bv::TileAnimation> m_pOutroSwells;
    std::unique_ptr<bv::TileAnimation> m_pTavi;
    std::unique_ptr<bv::TileAnimation> m_pOutroTavi;
    std::unique_ptr<bv::TileAnimation> m_pOutroVessa;
    std::unique_ptr<bv::TileAnimation> m_pOutroClouds;
    std::unique_ptr<bv::TileAnimation> m_pOutroFrontSwells;
    std::unique_ptr<bv::TileAnimation> m_pOutroForeground;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<bv::TileAnimation> m_pAmbients;
    bool m_bOutro;
    bool m_bFirstMissHint;
    bv::StreamingSound m_ShipWake;
    bv::u32 m_iPieceCount;
    bv::u32 m_iPuzzlesLeft;
    bv::u32 m_iSelectedGroup;
    bv::u32 m_iAreaCount;
    bv::u32 m_iHintPresses;
    bv::u32 m_iIdleTime;
    bv::u32 m_iMode;
};

}  // namespace game
