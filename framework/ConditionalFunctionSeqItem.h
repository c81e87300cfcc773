#pragma once
// When it starts, asks the condition and calls the then-function or the
// else-function, once; done in that frame. WARNING: the condition and the
// function it chooses must not be empty; the other one may be.

#include "framework/SequencerItem.h"

#include <boost/function.hpp>

namespace bvfw {

class ConditionalFunctionSeqItem : public SequencerItem {
public:
    ConditionalFunctionSeqItem(boost::function<bool()> condition, boost::function<void()> ifTrue,
                               boost::function<void()> ifFalse, bv::u32 id = 0);

    void Initialize() override;

private:
    boost::function<bool()> m_condition;
    boost::function<void()> m_ifTrue;
    boost::function<void()> m_ifFalse;
};

}  // namespace bvfw
