#pragma once
// The sound effects of exploration screen EX5.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX5Sfx {
public:
    EX5Sfx();
    EX5Sfx(const EX5Sfx&) = delete;
    EX5Sfx& operator=(const EX5Sfx&) = delete;

    typedef const std::string EX5Sfx::*NameMember;
    typedef const std::vector<const std::string*> EX5Sfx::*ListMember;
    static constexpr std::size_t kNumNames = 17;
    static constexpr std::size_t kNumLists = 8;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sSpare1;
    std::string m_sVessaHappyBell;
    std::string m_sVessaBellClick;
    std::string m_sSealSlide;
    std::string m_sShipwheelScaleUp;
    std::string m_sShipwheelScaleDown;
    std::string m_sSeagullUp;
    std::string m_sSeagullDive;
    std::string m_sSeagullWaterUp;
    std::string m_sSeagullBack;
    std::string m_sSeagullSquawk;
    std::string m_sSailUpDown;
    std::string m_sMopSwab;
    std::string m_sPortholeOpenClose;
    std::string m_sPortholeSquirt;
    std::string m_sWaterCannon;
    std::string m_sDefaultClick;
    std::vector<const std::string*> m_BellList1;
    std::vector<const std::string*> m_SlideList1;
    std::vector<const std::string*> m_ShipwheelList1;
    std::vector<const std::string*> m_ShipwheelList2;
    std::vector<const std::string*> m_SeagullList1;
    std::vector<const std::string*> m_SeagullList2;
    std::vector<const std::string*> m_SailList1;
    std::vector<const std::string*> m_ClickList;
};

}  // namespace game
