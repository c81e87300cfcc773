#pragma once
// A named timing sampler the framework's title wraps around each step of its
// frame. Samples are taken on the game host's clock in batches of 20; the
// owner reads rate, last and average directly.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Types.h"

#include <string>

namespace bv {

class Profiler {
public:
    static constexpr u32 kBatch = 20;

    explicit Profiler(const char* name)
        : m_start(0), m_end(0), m_rate(0), m_last(0), m_accumulated(0), m_average(0), m_count(0), m_name(name)
    {
    }
    virtual ~Profiler() {}

    void Start()
    {
        ++m_count;
        m_start = GameHost::HostMilliseconds();
    }

    void End()
    {
        m_end = GameHost::HostMilliseconds();
        m_last = m_end - m_start;
        m_accumulated += m_last;
        if (m_count == kBatch) {
            m_rate = m_accumulated == 0 ? 0u : u32((Fixed(kBatch * 1000u) / Fixed(m_accumulated)).ToInt());
            m_average = m_accumulated / m_count;
            m_accumulated = 0;
            m_count = 0;
        }
    }

    /// Milliseconds at the last Start / End.
    u32 m_start;
    u32 m_end;
    /// Samples per second over the last batch of 20.
    u32 m_rate;
    /// Duration of the last sample, ms.
    u32 m_last;
    u32 m_accumulated;
    /// Mean of the last batch, ms.
    u32 m_average;
    u32 m_count;
    std::string m_name;
};

}  // namespace bv
