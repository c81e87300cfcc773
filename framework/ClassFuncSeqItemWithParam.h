#pragma once
// Calls a bound method with a stored argument once, in its first Update, and
// is done in that frame. The function is normally a bvfw::ClassFuncWithParam
// instance over the same P; the object is borrowed, the argument copied.

#include "framework/SequencerItem.h"

namespace bvfw {

template <class P>
class ClassFuncSeqItemWithParam : public SequencerItem {
public:
    typedef void (*Function)(void* object, P value);

    ClassFuncSeqItemWithParam(Function function, void* object, P value, bv::u32 id = 0)
        : SequencerItem(id), m_function(function), m_pObject(object), m_param(value)
    {
    }

    bool Update(bv::u32) override
    {
        m_function(m_pObject, m_param);
        return false;
    }

private:
    Function m_function;
    void* m_pObject;
    P m_param;
};

}  // namespace bvfw
