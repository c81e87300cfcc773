#pragma once
// The spoken lines of exploration screen EX1.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX1Dialogue {
public:
    EX1Dialogue();
    EX1Dialogue(const EX1Dialogue&) = delete;
    EX1Dialogue& operator=(const EX1Dialogue&) = delete;

    typedef const std::string EX1Dialogue::*NameMember;
    typedef const std::vector<const std::string*> EX1Dialogue::*ListMember;
    static constexpr std::size_t kNumNames = 21;
    static constexpr std::size_t kNumLists = 18;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTTV0024;
    std::string m_sQTTV0018;
    std::string m_sQTQN0018;
    std::string m_sQTQN0019;
    std::string m_sQTQN0020;
    std::string m_sQTTL0010;
    std::string m_sQTTL0011;
    std::string m_sQTTL0012;
    std::string m_sQTNA0111;
    std::string m_sQTTV0025;
    std::string m_sQTQN0021;
    std::string m_sQTQN0022;
    std::string m_sQTTL0013;
    std::string m_sQTTL0013a;
    std::string m_sSpare1;
    std::string m_sQTQN0023;
    std::string m_sQTTL0014;
    std::string m_sSpare2;
    std::string m_sQTTV0026;
    std::string m_sQTQN0024;
    std::string m_sQTQN0025;
    std::vector<const std::string*> m_TaviList1;
    std::vector<const std::string*> m_TaviList2;
    std::vector<const std::string*> m_QuinList1;
    std::vector<const std::string*> m_QuinList2;
    std::vector<const std::string*> m_QTQN0020List;
    std::vector<const std::string*> m_TolloList1;
    std::vector<const std::string*> m_TolloList2;
    std::vector<const std::string*> m_TolloList3;
    std::vector<const std::string*> m_HoopList2;
    std::vector<const std::string*> m_BarrelList1;
    std::vector<const std::string*> m_BarrelList2;
    std::vector<const std::string*> m_BarrelList3;
    std::vector<const std::string*> m_SpareList1;
    std::vector<const std::string*> m_BasketList2;
    std::vector<const std::string*> m_BasketList3;
    std::vector<const std::string*> m_SpareList2;
    std::vector<const std::string*> m_PictureList2;
    std::vector<const std::string*> m_BookList1;
};

}  // namespace game
