#pragma once
// Fades the screen as a step of a script: starts a fade-in or fade-out of
// bvfw::ScreenTransition::sm_pInstance (which must exist) and runs until the
// transition reports it complete.

#include "framework/SequencerItem.h"

namespace bvfw {

class FaderSeqItem : public SequencerItem {
public:
    /// fadeIn: from black to clear; else to black. 0 ms: at once.
    FaderSeqItem(bv::u16 durationMs, bv::u32 id, bool fadeIn);

    void Initialize() override;
    bool Update(bv::u32 ms) override;

private:
    bv::u16 m_duration;
    bool m_bFadeIn;
};

}  // namespace bvfw
