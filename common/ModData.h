#pragma once
// One downloadable mod of the mods menu: what it is called, the package that
// brings it, its two voice lines, whether it can be switched off, its group
// (0 treasure hunt, 1 skins, 2 music, 3 teamwork) and its place in the
// group, plus the three animations the menu shows for it. Built without
// animations; the menu creates them once the list is complete. The record
// owns its animations, so it can be moved (into the menu's list) but never
// copied; the menu takes the animations out of its engine before the record
// dies.

#include "engine/foundation/Types.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}  // namespace bv

namespace game {

class ModData {
public:
    enum Group : bv::u16 { eTreasureHunt = 0, eSkins = 1, eMusic = 2, eTeamwork = 3 };

    ModData(const std::string& name, const std::string& downloadId, const std::string& lockedLine,
            const std::string& descriptionLine, bool hasOffSwitch, bv::u16 group, bv::u16 index);
    ModData(ModData&& other) noexcept;
    ~ModData();
    ModData(const ModData&) = delete;
    ModData& operator=(const ModData&) = delete;
    ModData& operator=(ModData&&) = delete;

    /// "M4_Mod", held on the sequence named after the mod.
    std::unique_ptr<bv::TileAnimation> m_pPicture;
    /// "M4_CheckCross": holds "Locked" while the mod is not available.
    std::unique_ptr<bv::TileAnimation> m_pCheck;
    std::unique_ptr<bv::TileAnimation> m_pCross;
    /// Also the picture's sequence, the background's point names and, for a
    /// skin, the text whose hash the save record keeps.
    std::string m_sName;
    std::string m_sDownloadId;
    std::string m_sLockedLine;
    std::string m_sDescriptionLine;
    bool m_bHasOffSwitch;
    bv::u16 m_uGroup;
    bv::u16 m_uIndex;
};

}  // namespace game
