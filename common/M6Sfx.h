#pragma once
// The tap-training lesson's sound effects; the three twinkles also listed in
// the order the taps use them.

#include <string>
#include <vector>

namespace game {

struct M6Sfx {
    M6Sfx()
        : m_sScreenTransition("SFX_ScreenTransition.ogg"), m_sShimmer("SFX_Shimmer.ogg"),
          m_sTwinkle1("SFX_CountTwinkle01.ogg"), m_sTwinkle2("SFX_CountTwinkle02.ogg"),
          m_sTwinkle3("SFX_CountTwinkle03.ogg"), m_Twinkles{&m_sTwinkle1, &m_sTwinkle2, &m_sTwinkle3}
    {
    }
    M6Sfx(const M6Sfx&) = delete;
    M6Sfx& operator=(const M6Sfx&) = delete;

    std::string m_sScreenTransition;
    std::string m_sShimmer;
    std::string m_sTwinkle1;
    std::string m_sTwinkle2;
    std::string m_sTwinkle3;
    /// Points into this record.
    std::vector<const std::string*> m_Twinkles;
};

}  // namespace game
