#pragma once
// Calls a function object once, when it starts, and is done in that frame.
// WARNING: the function must not be empty (boost::bad_function_call).

#include "framework/SequencerItem.h"

#include <boost/function.hpp>

namespace bvfw {

class FunctionSeqItem : public SequencerItem {
public:
    explicit FunctionSeqItem(boost::function<void()> function, bv::u32 id = 0);

    void Initialize() override;

private:
    boost::function<void()> m_function;
};

}  // namespace bvfw
