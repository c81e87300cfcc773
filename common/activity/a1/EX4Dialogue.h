#pragma once
// The spoken lines of exploration screen EX4. m_CountList holds the coconut
// game's counts: entry (n - 1) * 3 + (v - 1) is count n (1 to 6) in voice v
// (1 hero, 2 heroine, 3 third crew member).
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX4Dialogue {
public:
    EX4Dialogue();
    EX4Dialogue(const EX4Dialogue&) = delete;
    EX4Dialogue& operator=(const EX4Dialogue&) = delete;

    typedef const std::string EX4Dialogue::*NameMember;
    typedef const std::vector<const std::string*> EX4Dialogue::*ListMember;
    static constexpr std::size_t kNumNames = 31;
    static constexpr std::size_t kNumLists = 8;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTGW0003;
    std::string m_sQTGW0004;
    std::string m_sQTGW0005;
    std::string m_sQTGW0006;
    std::string m_sQTTV0029;
    std::string m_sQTTV0027;
    std::string m_sQTTV0028;
    std::string m_sQTQN0026;
    std::string m_sQTQN0027;
    std::string m_sTaviCount1;
    std::string m_sTaviCount2;
    std::string m_sTaviCount3;
    std::string m_sTaviCount4;
    std::string m_sTaviCount5;
    std::string m_sTaviCount6;
    std::string m_sQuinCount1;
    std::string m_sQuinCount2;
    std::string m_sQuinCount3;
    std::string m_sQuinCount4;
    std::string m_sQuinCount5;
    std::string m_sQuinCount6;
    std::string m_sTolloCount1;
    std::string m_sTolloCount2;
    std::string m_sTolloCount3;
    std::string m_sTolloCount4;
    std::string m_sTolloCount5;
    std::string m_sTolloCount6;
    std::string m_sQTTV0029_2;
    std::string m_sQTNA0114;
    std::string m_sQTTV0029_3;
    std::string m_sQTNA0114_2;
    std::vector<const std::string*> m_GrawList1;
    std::vector<const std::string*> m_GrawList2;
    std::vector<const std::string*> m_QTTV0029List;
    std::vector<const std::string*> m_QTTV0027List;
    std::vector<const std::string*> m_QTTV0028List;
    std::vector<const std::string*> m_StarfishList2;
    std::vector<const std::string*> m_CountList;
    std::vector<const std::string*> m_QTTV0029List_2;
};

}  // namespace game
