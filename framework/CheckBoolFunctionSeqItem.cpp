/*
 * Each Update calls the function once; returning its negation keeps the item running until true.
 */
#include "framework/CheckBoolFunctionSeqItem.h"

namespace bvfw {

CheckBoolFunctionSeqItem::CheckBoolFunctionSeqItem(boost::function<bool()> function, bv::u32 id)
    : SequencerItem(id), m_function(function)
{
}

bool CheckBoolFunctionSeqItem::Update(bv::u32)
{
    return !m_function();
}

}  // namespace bvfw
