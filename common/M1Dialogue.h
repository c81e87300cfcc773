#pragma once
// The main menu's clips: the instruction tour, hints, the chosen buttons'
// lines and the announcements of new treasure, badges and downloads.

#include <string>

namespace game {

struct M1Dialogue {
    enum {
        eTourAdventure, eTourTreasureRoom, eTourDedidEre, eTourBadge, eHint,
        eChoseAdventure, eChoseTreasureRoom, eChoseDedidEre, eChoseBadge,
        eNewTreasure, eNewBadges, eNewMods, eCount
    };
    std::string clips[eCount] = {"QTNA0010", "QTNA0011", "QTNA0008", "QTNA0009", "QTNA0007", "QTNA0016",
                                 "QTNA0017", "QTNA0018", "QTNA0035", "QTNA0015", "SFX_Bling.ogg", "QTNA0014"};
    const char* operator[](int i) const { return clips[i].c_str(); }
};

}  // namespace game
