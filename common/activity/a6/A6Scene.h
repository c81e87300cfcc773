#pragma once
// Activity 6, the treasure room (scene 18; place 6 in the save record's
// activity arrays): the 31 collectibles, the 30 treasures the clue hunt hands
// out in catalogue order and the teamwork trophy, on four background pages
// side by side, one on screen at a time. Two arrows or the D-pad scroll to
// the neighbouring page (wrapping round). A found collectible shows its own
// picture and, tapped, a pop-up of the treasure and its name; one not yet
// found shows its locked picture and, tapped, one fixed line. The newest
// treasure sparkles while the save record's new-treasure flag is set; the
// flag is cleared when the room is destroyed. Reminders point at the back
// button after a spell of idleness. The room asks and awards nothing.
//
// Made by the title's scene factory for scene 18 and deleted when the scene
// manager leaves it. All voice-over is queued on the question manager's
// sequencer. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a6/A6Dialogue.h"
#include "common/activity/a6/A6QuestionManager.h"
#include "common/activity/a6/A6Sfx.h"
#include "common/activity/a6/ObjectInfo.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class TreasurePiece;

class A6Scene : public GameActivityScene {
public:
    static constexpr bv::u32 kPieceCount = 31;
    static constexpr bv::u32 kPageCount = 4;
    /// The catalogue index of the teamwork trophy; the treasures come before.
    static constexpr bv::u32 kTrophy = 30;

    struct CatalogueRow {
        const char* name;
        bv::s32 page;
    };
    /// By catalogue index: the order in which the clue hunt hands them out.
    static const CatalogueRow s_Catalogue[kPieceCount];

    explicit A6Scene(bool firstVisit);
    /// Empties the sequence first (its items call the scene), stops every
    /// sound, clears the new-treasure flag, then takes each animation out of
    /// the engine before deleting it.
    ~A6Scene() override;

    /// Nothing but the pop-up's closing while paused.
    void Update(bv::u32 dt) override;
    /// Left or right scrolls when at rest; no click, no idle reset.
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void StylusDown(bv::Vector2 position) override;
    void PressedHint() override;

    /// The entry by the catalogue and the save record (read now); stores the
    /// record's treasure index in the scene.
    ObjectInfo GetObjectInfo(bv::u32 index);
    /// The catalogue's rule: treasures 0 to 29 are found up to the treasure
    /// index (signed: -1 finds none), the trophy by its own flag. An index
    /// past the catalogue gives an empty name, locked.
    static ObjectInfo Catalogue(bv::u32 index, bv::s32 treasureIndex, bool trophy);
    /// The line of the save record's doubloon count.
    std::string GetVoFromDoubloonAmount() const;
    std::string GetHundredNumberVo(bv::u32 h) const;
    /// 0 to 30.
    TreasurePiece* GetTreasurePiece(bv::u32 index) { return m_pPieces[index].get(); }

    const A6Dialogue& GetDialogue() const { return m_Dialogue; }
    A6QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    bv::s32 GetCurrentPage() const { return m_iCurrentPage; }
    bool IsScrolling() const { return m_bScrolling; }
    /// The treasure's pop-up; a tap while it shows only closes it.
    const bv::TileAnimation* GetPopUp() const { return m_pPopUp.get(); }

protected:
    /// The tests read and set the room's state through it.
    friend struct A6SceneInspector;

    void LoadAnims() {}
    void UnloadAnims() {}

    void StartScroll(bool left);
    void ScrollStep(bv::u32 dt);
    /// Moves the page and its pieces to x, at the pages' y.
    void PlacePage(bv::s32 page, bv::Fixed x);
    void MovePage(bv::s32 page, bv::Fixed step);
    /// The back-button reminder.
    void Reminder();
    void UpdateSparkle();
    void QueueVo(const std::string& clip);

    // Script items.
    void HideHighlight();
    void BackButtonActive();


    A6Dialogue m_Dialogue;
    A6Sfx m_Sfx;
    A6QuestionManager m_QuestionManager;
    std::unique_ptr<TreasurePiece> m_pPieces[kPieceCount];
    std::unique_ptr<bv::TileAnimation> m_pPages[kPageCount];
    std::unique_ptr<bv::TileAnimation> m_pArrows;
    std::unique_ptr<bv::TileAnimation> m_pPopUp;
    std::unique_ptr<bv::TileAnimation> m_pHighlight;
    std::unique_ptr<bv::TileAnimation> m_pSparkle;
    bv::s32 m_iCurrentPage;
    /// Pixels per second; only the integer part is used.
    bv::Fixed m_ScrollSpeed;
    bool m_bScrolling;
    bv::s32 m_iOtherPage;
    bv::s32 m_iTreasureIndex;
    /// Milliseconds towards the next reminder.
    bv::u32 m_iIdleTime;
    bv::u32 m_iScreenWidth;
    bv::Fixed m_PageY;
};

}  // namespace game
