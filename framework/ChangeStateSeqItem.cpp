#include "framework/ChangeStateSeqItem.h"

namespace bvfw {

ChangeStateSeqItem::ChangeStateSeqItem(QuestionManager* manager, QuestionManager::eState state, bv::u32 id)
    : SequencerItem(id), m_pManager(manager), m_state(state)
{
    // A queued change of question state is never cut short by input.
    m_bKept = true;
}

void ChangeStateSeqItem::Initialize()
{
    m_pManager->SetState(m_state);
}

}  // namespace bvfw
