#pragma once
// The question flow of the tangram activity (activity id 15): a tap on an
// outlined ship group opens its puzzle; pieces are picked up, dragged and
// dropped; each drop into an area is judged, fed back, logged and counted
// once per area; hints escalate with the wrong drops. It also gives the
// activity's awards when a sub-level is passed.
//
// Owned by its A4Scene, which hands it every stylus event and runs its
// sequencer; the manager works on the scene's groups, areas and pieces and
// calls the scene back. Game thread only.

#include "common/GameQuestionManager.h"
#include "common/activity/a4/A4Dialogue.h"
#include "common/activity/a4/A4Types.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/Sequencer.h"

#include <string>

namespace game {

class A4Scene;

class A4QuestionManager : public GameQuestionManager {
public:
    /// The held and judged piece when there is none.
    static constexpr bv::u32 kNoPiece = 12;

    /// The scene is borrowed; it owns this manager.
    explicit A4QuestionManager(A4Scene* scene);
    ~A4QuestionManager() override;

    /// Queues the map's set-up and the opening line.
    void Setup() override;
    void ProcessAnswer() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void FeedbackComplete() override;
    /// The base rule, then the awards of the pair passed.
    bool SublevelUp() override;
    /// 15.
    bv::u32 GetActivityId() override;

    void StylusDown(bv::Vector2 p);
    void StylusUp(bv::Vector2 p);
    void StylusHeld(bv::Vector2 p);
    /// By level and sub-level; 0 outside the table.
    bv::u32 GetQuestionLoggingID();
    static std::string GetObjectVoByType(A4Types::A4Type type);
    /// The hero loops "Idle" again.
    void TaviIdle();

    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    void SetOpenAreas(bv::u32 count) { m_iOpenAreas = count; }
    bv::u32 GetOpenAreas() const { return m_iOpenAreas; }
    bool IsSelecting() const { return m_bSelecting; }
    void SetSelecting(bool selecting) { m_bSelecting = selecting; }
    bv::u32 GetHeldPiece() const { return m_iHeldPiece; }
    bv::u32 GetMissCount() const { return m_iMissCount; }
    bv::u32 GetWrongCount() const { return m_iWrongCount; }
    bv::u32 GetJudgedArea() const { return m_iJudgedArea; }
    const bv::RandomExhaustiveList<unsigned short>& GetPraiseOrder() const { return m_PraiseOrder; }

private:
    /// Is p in the rectangle "Hotspot0" of the animation's current frame, edges included.
    static bool InHotspot(const bv::TileAnimation& animation, bv::Vector2 p);
    void Queue(const std::string& clip, bv::u32 category, bool noWait);

    bv::RandomExhaustiveList<unsigned short> m_PraiseOrder;
    bv::u32 m_iPraiseCount;
    bv::u32 m_iMissCount;
    bv::u32 m_iOpenAreas;
    bv::u32 m_iWrongCount;
    bv::u32 m_iHeldPiece;
    bv::u32 m_iJudgedArea;
    bv::u32 m_iJudgedPiece;
    bool m_bSelecting;
    bv::Vector2 m_DragOffset;
    bv::Vector2 m_StartPosition;
    A4Scene* m_pScene;
    A4Dialogue m_Dialogue;
};

}  // namespace game
