/*
 * Calls the stored function on the stored object in the first Update, then reports the item
 * finished by returning false.
 */
#include "framework/ClassFuncSeqItem.h"

namespace bvfw {

ClassFuncSeqItem::ClassFuncSeqItem(Function function, void* object, bv::u32 id)
    : SequencerItem(id), m_function(function), m_pObject(object)
{
}

bool ClassFuncSeqItem::Update(bv::u32)
{
    m_function(m_pObject);
    return false;
}

}  // namespace bvfw
