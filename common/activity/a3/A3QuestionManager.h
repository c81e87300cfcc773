#pragma once
// The question flow of the bubble-popping activity (activity id 14): it asks
// each question by playing its lines, takes one tap per question, judges the
// tapped bubble against the scene's current question, plays and logs the
// feedback, and hands back to the scene, which floats the bubbles away and
// builds the next one. It also opens the bonus round and gives the
// activity's awards when a sub-level is passed.
//
// Owned by its A3Scene, which updates it every frame and calls it back; the
// scene reaches the question-asked flag, the tapped index, the answer-line
// orders and the manager's sequencer through the accessors below. Game
// thread only.

#include "common/GameQuestionManager.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/Sequencer.h"

namespace game {

class A3Scene;

class A3QuestionManager : public GameQuestionManager {
public:
    /// The scene is borrowed; it owns this manager.
    explicit A3QuestionManager(A3Scene* scene);
    ~A3QuestionManager() override;

    void Setup() override;
    void ProcessAnswer() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void FeedbackComplete() override;
    /// The base rule, then the awards of the pair passed.
    bool SublevelUp() override;
    /// 14.
    bv::u32 GetActivityId() override;

    /// Taken only in WaitForAnswer with an empty sequencer: the first active,
    /// visible bubble hit in list order becomes the tapped one.
    void StylusDown(bv::Vector2 position);
    /// The question id of the manager's own level and sub-level; 0 outside
    /// the table.
    bv::u32 GetQuestionLoggingID();

    // What the scene uses.
    bvfw::Sequencer& GetSequencer() { return m_sequencer; }
    bool GetQuestionAsked() const { return m_bQuestionAsked; }
    void SetQuestionAsked(bool asked) { m_bQuestionAsked = asked; }
    /// Index in the scene's bubble list.
    bv::u32 GetTappedBubble() const { return m_iTappedBubble; }
    /// Advances the right-answer cursor, then reads the choice (0 to 3) at
    /// the cursor mod 4 of its order: the first line uses position 1.
    bv::u32 NextCaVoChoice() { return NextChoice(m_CaVoOrder, m_iCaVoCount); }
    /// The same for the wrong-answer lines.
    bv::u32 NextWaVoChoice() { return NextChoice(m_WaVoOrder, m_iWaVoCount); }

protected:
    /// 0, 1, 2, 3, shuffled once at construction.
    bv::RandomExhaustiveList<unsigned short> m_CaVoOrder;
    bv::RandomExhaustiveList<unsigned short> m_WaVoOrder;
    bv::s32 m_iCaVoCount;
    bv::s32 m_iWaVoCount;
    bv::u32 m_iTappedBubble;
    A3Scene* m_pScene;
    /// The lines of a fixed question kind have been said; cleared by a wrong
    /// answer and by the villain's visit.
    bool m_bQuestionAsked;

private:
    static bv::u32 NextChoice(bv::RandomExhaustiveList<unsigned short>& order, bv::s32& cursor)
    {
        cursor = bv::s32(bv::u32(cursor) + 1u);
        const bv::u32 position = bv::u32(cursor) % 4u;
        // An order is always four long; a short one yields no line.
        return position < order.items.size() ? order.items[position] : 0xFFFFFFFFu;
    }
};

}  // namespace game
