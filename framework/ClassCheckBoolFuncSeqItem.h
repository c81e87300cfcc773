#pragma once
// Polls a bound method returning bool every frame: with until-true it runs
// until the function answers true, else while it answers true; it is done in
// the frame of the deciding answer. The function is normally a
// bvfw::ClassReturnFunc instance; the object is borrowed.

#include "framework/SequencerItem.h"

namespace bvfw {

class ClassCheckBoolFuncSeqItem : public SequencerItem {
public:
    typedef bool (*Function)(void* object);

    ClassCheckBoolFuncSeqItem(Function function, void* object, bv::u32 id, bool untilTrue);

    bool Update(bv::u32 ms) override;

private:
    Function m_function;
    void* m_pObject;
    bool m_bUntilTrue;
};

}  // namespace bvfw
