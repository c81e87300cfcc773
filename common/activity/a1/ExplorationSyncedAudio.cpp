/*
 * Turns the clip records' cue entries into plain names and pairs each with a treatment.
 * AppendNames and sm_Treatments share one order, so the nth name pushed goes with the nth
 * treatment. Both arrays are sized kNumNames, so an entry added to one must go into the other at
 * the same place.
 */
#include "common/activity/a1/ExplorationSyncedAudio.h"

namespace game {

namespace {

typedef ExplorationSyncedAudio S;

// Strips one trailing .ogg, so Abc.ogg gives Abc; a name shorter than four characters or without
// the suffix is returned unchanged.
std::string Name(const std::string& entry)
{
    const std::size_t n = entry.size();
    return n >= 4 && entry.compare(n - 4, 4, ".ogg") == 0 ? entry.substr(0, n - 4) : entry;
}

}  // namespace

// 43 values: 10 for the parrot, 17 for EX1, 6 for EX2 and EX3, 4 for EX4 and 6 for EX5, matching
// AppendNames entry for entry.
const ExplorationSyncedAudio::eTreatment ExplorationSyncedAudio::sm_Treatments[kNumNames] = {
    // The parrot.
    S::eEffect, S::eLine, S::eEffect, S::eLine, S::eLine, S::eEffect, S::eEffect, S::eLine, S::eLine, S::eLine,
    // EX1.
    S::eLine, S::eLine, S::eLine, S::eEffect, S::eEffect, S::eEffect, S::eEffect, S::eEffect, S::eEffect,
    S::eHeroineScene1, S::eHeroineScene2, S::eLine, S::eLine, S::eLine, S::eLine, S::eLine, S::eLine,
    // EX2 and EX3.
    S::eBand, S::eLine, S::eLine, S::eLine, S::eLine, S::eLine,
    // EX4.
    S::eEffect, S::eEffect, S::eLine, S::eEffect,
    // EX5.
    S::eLine, S::eCannon, S::eLine, S::eEffect, S::eEffect, S::eEffect,
};

void ExplorationSyncedAudio::AppendNames(std::vector<std::string>& names, const EXNavigation& nav,
                                         const EX1Dialogue& ex1, const EX1Sfx& ex1Sfx, const EX2Sfx& ex2Sfx,
                                         const EX3Dialogue& ex3, const EX3Sfx& ex3Sfx, const EX4Sfx& ex4Sfx,
                                         const EX5Sfx& ex5Sfx)
{
    const std::string* const entries[kNumNames] = {
        &nav.m_sKivvetEnter,      &nav.m_sKivvetSignDown,   &nav.m_sKivvetSignUp,      &nav.m_sKivvetBigLoop,
        &nav.m_sKivvetSmallLoop,  &nav.m_sKivvetOutIn,      &nav.m_sKivvetExit,        &nav.m_sKivvetFigure8,
        &nav.m_sKivvetInactive,   &nav.m_sKivvetTwoPoints,  &ex1.m_sQTTL0010,          &ex1.m_sQTTL0011,
        &ex1.m_sQTTL0012,         &ex1Sfx.m_sNestDown,      &ex1Sfx.m_sDrawerClose,    &ex1Sfx.m_sDrawer2Close,
        &ex1Sfx.m_sFruitHighlight, &ex1Sfx.m_sFruitJuggle,  &ex1Sfx.m_sFruitSmile,     &ex1.m_sQTQN0021,
        &ex1.m_sQTQN0022,         &ex1.m_sQTTL0013,         &ex1Sfx.m_sSillySfx01,     &ex1Sfx.m_sSillySfx02,
        &ex1Sfx.m_sSillySfx03,    &ex1Sfx.m_sSillySfx04,    &ex1Sfx.m_sSillySfx05,     &ex2Sfx.m_sBongoLoop,
        &ex3.m_sQTGW0001,         &ex3.m_sQTGW0002,         &ex3Sfx.m_sMonkeyChatter_2, &ex3Sfx.m_sMonkeyChatter,
        &ex3Sfx.m_sBarrelRustle,  &ex4Sfx.m_sGrawCroc,      &ex4Sfx.m_sBeachballBack,  &ex4Sfx.m_sMonkeyTreeShake,
        &nav.m_sTinklingDrop,     &ex5Sfx.m_sVessaHappyBell, &ex5Sfx.m_sWaterCannon,   &ex5Sfx.m_sPortholeOpenClose,
        &ex5Sfx.m_sSeagullDive,   &ex5Sfx.m_sSeagullWaterUp, &ex5Sfx.m_sSeagullBack,
    };
    // Appends after whatever names already holds, so a caller matching treatments by position must
    // start from an empty vector or offset by the earlier size.
    for (const std::string* entry : entries)
        names.push_back(Name(*entry));
}

}  // namespace game
