#pragma once
// Chooses one of two items when it starts, by asking the condition, and runs
// the chosen one in an inner sequencer from that same frame; done in the
// frame the chosen item is. Owns both items: the one not chosen is deleted at
// start; both are deleted with this item when it never started or the chosen
// one is null (then it is done at its first Update). WARNING: the condition
// must not be empty.

#include "framework/Sequencer.h"
#include "framework/SequencerItem.h"

#include <boost/function.hpp>

namespace bvfw {

class ConditionallySequenceSeqItem : public SequencerItem {
public:
    /// Takes ownership of both items; either may be null.
    ConditionallySequenceSeqItem(boost::function<bool()> condition, SequencerItem* ifTrue, SequencerItem* ifFalse,
                                 bv::u32 id = 0);
    /// Deletes the items not handed over; the inner sequencer then terminates
    /// and deletes a chosen item that still runs.
    ~ConditionallySequenceSeqItem() override;

    void Initialize() override;
    bool Update(bv::u32 ms) override;

private:
    boost::function<bool()> m_condition;
    SequencerItem* m_pIfTrue;
    SequencerItem* m_pIfFalse;
    Sequencer m_sequencer;
    bool m_bHandedOver;
};

}  // namespace bvfw
