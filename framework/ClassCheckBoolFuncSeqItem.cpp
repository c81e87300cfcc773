/*
 * Each Update calls the bound function once on the borrowed object.
 */
#include "framework/ClassCheckBoolFuncSeqItem.h"

namespace bvfw {

ClassCheckBoolFuncSeqItem::ClassCheckBoolFuncSeqItem(Function function, void* object, bv::u32 id, bool untilTrue)
    : SequencerItem(id), m_function(function), m_pObject(object), m_bUntilTrue(untilTrue)
{
}

bool ClassCheckBoolFuncSeqItem::Update(bv::u32)
{
    const bool answer = m_function(m_pObject);
    // True keeps the item running: until-true negates the answer.
    return m_bUntilTrue ? !answer : answer;
}

}  // namespace bvfw
