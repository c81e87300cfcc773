#pragma once
// Calls a bound method once, in its first Update, and is done in that frame.
// The function is normally a bvfw::ClassFunc instance and the object the
// instance whose method it calls (see ClassFunc.h); the object is borrowed.

#include "framework/SequencerItem.h"

namespace bvfw {

class ClassFuncSeqItem : public SequencerItem {
public:
    typedef void (*Function)(void* object);

    ClassFuncSeqItem(Function function, void* object, bv::u32 id = 0);

    bool Update(bv::u32 ms) override;
    /// Whether the item calls function on object.
    bool Calls(Function function, const void* object) const { return m_function == function && m_pObject == object; }

private:
    Function m_function;
    void* m_pObject;
};

}  // namespace bvfw
