#pragma once
// Calls a function object every frame and runs until it answers true; done
// in the frame it does. WARNING: the function must not be empty.

#include "framework/SequencerItem.h"

#include <boost/function.hpp>

namespace bvfw {

class CheckBoolFunctionSeqItem : public SequencerItem {
public:
    explicit CheckBoolFunctionSeqItem(boost::function<bool()> function, bv::u32 id = 0);

    bool Update(bv::u32 ms) override;

private:
    boost::function<bool()> m_function;
};

}  // namespace bvfw
