#pragma once
// Stepping a sequencer in tests.

#include "framework/Sequencer.h"

namespace bvtest {

/// Updates with ms until the queue is empty; the calls taken (at most 1000,
/// so a fault cannot loop).
inline int FramesToEmpty(bvfw::Sequencer& s, bv::u32 ms)
{
    int frames = 0;
    while (!s.IsEmpty() && frames < 1000) {
        s.Update(ms);
        ++frames;
    }
    return frames;
}

}  // namespace bvtest
