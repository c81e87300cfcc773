#pragma once
// Child-like input for the desktop host, as a headless script: taps in odd
// places (a share of them on the placeholder title's menu buttons and
// exploration portals, so runs get past the menus), drags that wander and
// leave the screen, single and chorded buttons, suspend and resume at random
// moments, Home now and then. Everything follows from the seed through the
// class's own generator, so a script is written again byte for byte.

#include <cstdint>
#include <string>

namespace bvmonkey {

class MonkeyScript {
public:
    /// Shares of the actions, per thousand; together 1000.
    static constexpr uint32_t kTapShare = 700;
    static constexpr uint32_t kDragShare = 100;
    static constexpr uint32_t kButtonShare = 165;
    static constexpr uint32_t kSuspendShare = 30;
    static constexpr uint32_t kHomeShare = 5;
    /// Of the taps, per thousand, those aimed at a known button or portal: a
    /// third at the adventure button, a third at the seed's favourite way into
    /// the activities, a third at any of them.
    static constexpr uint32_t kAimedTapShare = 450;
    /// Frames between the end of one action and the start of the next.
    static constexpr uint32_t kMinGap = 2;
    static constexpr uint32_t kMaxGap = 24;

    struct Counts {
        uint32_t taps = 0;
        uint32_t drags = 0;
        uint32_t buttons = 0;
        uint32_t suspends = 0;
        uint32_t homes = 0;
        uint32_t Actions() const { return taps + drags + buttons + suspends + homes; }
    };

    /// stream tells apart scripts of one seed (a restarted title's next run).
    MonkeyScript(uint32_t seed, uint32_t stream);

    /// The script for frames [0, frames): one event per line, every action
    /// finished (stylus up, buttons released, title resumed) before the end.
    std::string Write(uint32_t frames);
    /// What the last Write produced.
    const Counts& GetCounts() const { return m_counts; }

private:
    uint32_t Next();
    /// Uniform in [0, n); 0 for n 0.
    uint32_t Below(uint32_t n);
    uint32_t Between(uint32_t lo, uint32_t hi) { return lo + Below(hi - lo + 1); }

    uint32_t Tap(std::string& out, uint32_t frame);
    uint32_t Drag(std::string& out, uint32_t frame);
    uint32_t Buttons(std::string& out, uint32_t frame);
    uint32_t SuspendResume(std::string& out, uint32_t frame);
    uint32_t Home(std::string& out, uint32_t frame);

    uint64_t m_state;
    uint32_t m_focus;
    Counts m_counts;
};

}  // namespace bvmonkey
