#pragma once
// The spoken lines of exploration screen EX3, the welcome among them.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX3Dialogue {
public:
    EX3Dialogue();
    EX3Dialogue(const EX3Dialogue&) = delete;
    EX3Dialogue& operator=(const EX3Dialogue&) = delete;

    typedef const std::string EX3Dialogue::*NameMember;
    typedef const std::vector<const std::string*> EX3Dialogue::*ListMember;
    static constexpr std::size_t kNumNames = 22;
    static constexpr std::size_t kNumLists = 15;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTTV0016;
    std::string m_sQTTV0017;
    std::string m_sQTTV0018;
    std::string m_sQTTV0083;
    std::string m_sQTTV0085;
    std::string m_sQTUN0001;
    std::string m_sQTTV0020;
    std::string m_sQTTV0021;
    std::string m_sQTQN0013;
    std::string m_sQTQN0014;
    std::string m_sQTTL0005;
    std::string m_sQTTL0006;
    std::string m_sQTNA0108;
    std::string m_sQTNA0109;
    std::string m_sQTNA0110;
    std::string m_sQTNA0111;
    std::string m_sQTTV0022;
    std::string m_sQTGW0001;
    std::string m_sQTGW0002;
    std::string m_sQTQN0015;
    std::string m_sQTNA1010;
    std::string m_sQTNA1030;
    std::vector<const std::string*> m_WelcomeList;
    std::vector<const std::string*> m_TaviList1;
    std::vector<const std::string*> m_TaviList2;
    std::vector<const std::string*> m_QuinList1;
    std::vector<const std::string*> m_QuinList2;
    std::vector<const std::string*> m_TolloList1;
    std::vector<const std::string*> m_TolloList2;
    std::vector<const std::string*> m_QTNA0108List;
    std::vector<const std::string*> m_QTNA0109List;
    std::vector<const std::string*> m_QTNA0110List;
    std::vector<const std::string*> m_QTNA0111List;
    std::vector<const std::string*> m_QTTV0022List;
    std::vector<const std::string*> m_BarrelList1;
    std::vector<const std::string*> m_BarrelList2;
    std::vector<const std::string*> m_TriangleShellList2;
};

}  // namespace game
