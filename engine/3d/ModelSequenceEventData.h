#pragma once
// Events 0 (a sequence starts) and 1 (a cross-fade has ended) of a
// bv::ModelInstance. The second word of the base record is 0.

#include "engine/3d/Sequence.h"
#include "engine/foundation/EventData.h"

namespace bv {

struct ModelSequenceEventData : EventData {
    /// Event 0: the sequence being faded out, or null. Event 1: the sequence
    /// that faded out, or null.
    const Sequence* fading;
    /// The sequence now playing.
    const Sequence* sequence;
};

}  // namespace bv
