#pragma once
// The question manager's own step: when it starts it moves the manager to a
// state (the manager's virtual SetState, which runs that state's handler)
// and is done in the same frame. The handler usually queues the next script
// behind the items still queued. Always kept: input that interrupts the
// script never loses a state change. The manager is borrowed.

#include "framework/QuestionManager.h"
#include "framework/SequencerItem.h"

namespace bvfw {

class ChangeStateSeqItem : public SequencerItem {
public:
    ChangeStateSeqItem(QuestionManager* manager, QuestionManager::eState state, bv::u32 id = 0);

    void Initialize() override;

private:
    QuestionManager* m_pManager;
    QuestionManager::eState m_state;
};

}  // namespace bvfw
