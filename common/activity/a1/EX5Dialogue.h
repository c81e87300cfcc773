#pragma once
// The spoken lines of exploration screen EX5.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX5Dialogue {
public:
    EX5Dialogue();
    EX5Dialogue(const EX5Dialogue&) = delete;
    EX5Dialogue& operator=(const EX5Dialogue&) = delete;

    typedef const std::string EX5Dialogue::*NameMember;
    typedef const std::vector<const std::string*> EX5Dialogue::*ListMember;
    static constexpr std::size_t kNumNames = 13;
    static constexpr std::size_t kNumLists = 10;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTTV0031;
    std::string m_sQTTV0032;
    std::string m_sQTQN0029;
    std::string m_sQTQN0030;
    std::string m_sQTTL0016;
    std::string m_sQTTL0017;
    std::string m_sQTTV0033;
    std::string m_sQTGW0007;
    std::string m_sQTGW0018;
    std::string m_sQTGW0025;
    std::string m_sQTGW0024;
    std::string m_sQTTL0018;
    std::string m_sQTGW0009;
    std::vector<const std::string*> m_TaviList1;
    std::vector<const std::string*> m_TaviList2;
    std::vector<const std::string*> m_QuinList1;
    std::vector<const std::string*> m_QuinList2;
    std::vector<const std::string*> m_TolloList1;
    std::vector<const std::string*> m_TolloList2;
    std::vector<const std::string*> m_QTTV0033List;
    std::vector<const std::string*> m_WaterCannonList1;
    std::vector<const std::string*> m_MopList1;
    std::vector<const std::string*> m_PortholeList1;
};

}  // namespace game
