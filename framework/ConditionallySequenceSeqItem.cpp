/*
 * Defers the choice between two owned items until start, then drives the chosen one through a
 * private Sequencer until that sequencer is empty.
 */
#include "framework/ConditionallySequenceSeqItem.h"

namespace bvfw {

ConditionallySequenceSeqItem::ConditionallySequenceSeqItem(boost::function<bool()> condition, SequencerItem* ifTrue,
                                                           SequencerItem* ifFalse, bv::u32 id)
    : SequencerItem(id), m_condition(condition), m_pIfTrue(ifTrue), m_pIfFalse(ifFalse), m_bHandedOver(false)
{
}

ConditionallySequenceSeqItem::~ConditionallySequenceSeqItem()
{
    // After a handover the chosen item belongs to m_sequencer and the other one is already null,
    // so deleting here would free the chosen item a second time.
    if (!m_bHandedOver) {
        delete m_pIfTrue;
        delete m_pIfFalse;
    }
    // m_sequencer, destroyed next, terminates and deletes a chosen item.
}

void ConditionallySequenceSeqItem::Initialize()
{
    const bool answer = m_condition();
    SequencerItem*& chosen = answer ? m_pIfTrue : m_pIfFalse;
    SequencerItem*& other = answer ? m_pIfFalse : m_pIfTrue;
    // A null choice hands nothing over: m_bHandedOver stays false, the destructor deletes the
    // other item, and Update sees an empty sequencer.
    if (chosen == nullptr)
        return;
    m_bHandedOver = true;
    m_sequencer.AppendItem(chosen);
    // Nulled so no later path deletes it again.
    delete other;
    other = nullptr;
}

bool ConditionallySequenceSeqItem::Update(bv::u32 ms)
{
    m_sequencer.Update(ms);
    return !m_sequencer.IsEmpty();
}

}  // namespace bvfw
