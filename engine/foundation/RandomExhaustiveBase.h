#pragma once
// Home of the process-wide switch that turns shuffling off for every
// RandomExhaustiveList (for repeatable runs and automation).

namespace bv {

class RandomExhaustiveBase {
public:
    /// While true, Finalize shuffles no list. False at start.
    static bool ms_disableAllShuffling;

    /// Sets ms_disableAllShuffling to !enabled.
    static void SetAllShufflingEnabled(bool enabled);

    virtual ~RandomExhaustiveBase();
};

}  // namespace bv
