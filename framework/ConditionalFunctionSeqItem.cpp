/*
 * Picks and runs one of two stored functions when the item starts, evaluating the stored condition
 * exactly once.
 */
#include "framework/ConditionalFunctionSeqItem.h"

namespace bvfw {

ConditionalFunctionSeqItem::ConditionalFunctionSeqItem(boost::function<bool()> condition,
                                                       boost::function<void()> ifTrue,
                                                       boost::function<void()> ifFalse, bv::u32 id)
    : SequencerItem(id), m_condition(condition), m_ifTrue(ifTrue), m_ifFalse(ifFalse)
{
}

void ConditionalFunctionSeqItem::Initialize()
{
    // Only the chosen function is invoked, so an empty function on the other branch is never
    // touched.
    if (m_condition())
        m_ifTrue();
    else
        m_ifFalse();
}

}  // namespace bvfw
