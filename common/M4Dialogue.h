#pragma once
// The mods menu's voice lines: the introduction when nothing is available,
// the follow-up of a locked line, the how-to and on / off lines, the mods'
// descriptions (with their "en-gb" variants) and their locked lines. The mod
// table takes its lines from here by index.

#include <string>

namespace game {

struct M4Dialogue {
    enum {
        eNoneAvailable, eAfterLocked, eHowTo, eSwitchedOn, eSwitchedOff,
        eAboutTreasureHunt, eAboutCaptainGraw, eAboutKivvet, eAboutWumzelCroc, eAboutMusic, eAboutMusicGb,
        eAboutTeamwork, eUnused1,
        eHowToGb, eAboutCaptainGrawGb, eAboutKivvetGb, eAboutWumzelCrocGb,
        eLockedTreasureHunt, eLockedCaptainGraw, eLockedKivvet, eLockedWumzelCroc, eLockedMusic, eLockedTeamwork,
        eUnused2, eCount
    };
    std::string clips[eCount] = {
        "QTNA0019", "QTNA0020", "QTNA0024", "QTNA0026", "QTNA0027",
        "QTNA0021", "QTNA0022", "QTNA0028", "QTNA0030", "QTNA0032", "QTNA0033", "QTNA0034", "",
        "QTNA0025", "QTNA0023", "QTNA0029", "QTNA0031",
        "QTNA0101", "QTNA0102", "QTNA0103", "QTNA0104", "QTNA0105", "QTNA0106", "",
    };
    const std::string& operator[](int i) const { return clips[i]; }
};

}  // namespace game
