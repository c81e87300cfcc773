/*
 * Calls the stored function once, from Initialize, when the sequencer starts this item.
 */
#include "framework/FunctionSeqItem.h"

namespace bvfw {

FunctionSeqItem::FunctionSeqItem(boost::function<void()> function, bv::u32 id)
    : SequencerItem(id), m_function(function)
{
}

void FunctionSeqItem::Initialize()
{
    m_function();
}

}  // namespace bvfw
