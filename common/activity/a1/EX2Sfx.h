#pragma once
// The sound effects of exploration screen EX2 (the band).
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX2Sfx {
public:
    EX2Sfx();
    EX2Sfx(const EX2Sfx&) = delete;
    EX2Sfx& operator=(const EX2Sfx&) = delete;

    typedef const std::string EX2Sfx::*NameMember;
    typedef const std::vector<const std::string*> EX2Sfx::*ListMember;
    static constexpr std::size_t kNumNames = 25;
    static constexpr std::size_t kNumLists = 22;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sDefaultClick;
    std::string m_sBongoLoop;
    std::string m_sBongoLoop_2;
    std::string m_sGuitarRiff01;
    std::string m_sGuitarRiff02;
    std::string m_sGuitarRiff03;
    std::string m_sAccordianRiff01;
    std::string m_sAccordianRiff02;
    std::string m_sAccordianRiff03;
    std::string m_sSpare1;
    std::string m_sSpare2;
    std::string m_sSpare3;
    std::string m_sCoconutsUp;
    std::string m_sCoconutsDown;
    std::string m_sWumzelCroc;
    std::string m_sMarimbaRiff01;
    std::string m_sMarimbaRiff02;
    std::string m_sMarimbaRiff03;
    std::string m_sCanariesRiff01;
    std::string m_sCanariesRiff02;
    std::string m_sCanariesRiff03;
    std::string m_sBeeSword;
    std::string m_sBeeCrossbones;
    std::string m_sBeeShip;
    std::string m_sDefaultClick_2;
    std::vector<const std::string*> m_FirstClickList;
    std::vector<const std::string*> m_MonkeyList1;
    std::vector<const std::string*> m_MonkeyList2;
    std::vector<const std::string*> m_GuitarList1;
    std::vector<const std::string*> m_GuitarList2;
    std::vector<const std::string*> m_GuitarList3;
    std::vector<const std::string*> m_AccordianList1;
    std::vector<const std::string*> m_AccordianList2;
    std::vector<const std::string*> m_AccordianList3;
    std::vector<const std::string*> m_CoconutsList1;
    std::vector<const std::string*> m_CoconutsList2;
    std::vector<const std::string*> m_CrocList1;
    std::vector<const std::string*> m_MarimbaList1;
    std::vector<const std::string*> m_MarimbaList2;
    std::vector<const std::string*> m_MarimbaList3;
    std::vector<const std::string*> m_CanariesList1;
    std::vector<const std::string*> m_CanariesList2;
    std::vector<const std::string*> m_CanariesList3;
    std::vector<const std::string*> m_BeehiveList1;
    std::vector<const std::string*> m_BeehiveList2;
    std::vector<const std::string*> m_BeehiveList3;
    std::vector<const std::string*> m_ClickList;
};

}  // namespace game
