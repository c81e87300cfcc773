#pragma once
// The sound effects of exploration screen EX3.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX3Sfx {
public:
    EX3Sfx();
    EX3Sfx(const EX3Sfx&) = delete;
    EX3Sfx& operator=(const EX3Sfx&) = delete;

    typedef const std::string EX3Sfx::*NameMember;
    typedef const std::vector<const std::string*> EX3Sfx::*ListMember;
    static constexpr std::size_t kNumNames = 11;
    static constexpr std::size_t kNumLists = 7;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTTV0022;
    std::string m_sClamCastanets;
    std::string m_sClamLaa;
    std::string m_sMonkeyChatter;
    std::string m_sShellSquirt;
    std::string m_sShellUp;
    std::string m_sShellDown;
    std::string m_sBarrelRustle;
    std::string m_sMonkeyChatter_2;
    std::string m_sScreenTransition;
    std::string m_sDefaultClick;
    std::vector<const std::string*> m_QTTV0022List;
    std::vector<const std::string*> m_ClamList1;
    std::vector<const std::string*> m_ClamList2;
    std::vector<const std::string*> m_BarrelList3;
    std::vector<const std::string*> m_TriangleShellList1;
    std::vector<const std::string*> m_ScreenTransitionList;
    std::vector<const std::string*> m_ClickList;
};

}  // namespace game
