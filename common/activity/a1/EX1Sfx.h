#pragma once
// The sound effects of exploration screen EX1.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX1Sfx {
public:
    EX1Sfx();
    EX1Sfx(const EX1Sfx&) = delete;
    EX1Sfx& operator=(const EX1Sfx&) = delete;

    typedef const std::string EX1Sfx::*NameMember;
    typedef const std::vector<const std::string*> EX1Sfx::*ListMember;
    static constexpr std::size_t kNumNames = 19;
    static constexpr std::size_t kNumLists = 11;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sHoop1;
    std::string m_sHoop2;
    std::string m_sFruitHighlight;
    std::string m_sFruitJuggle;
    std::string m_sFruitSmile;
    std::string m_sSillySfx01;
    std::string m_sSillySfx02;
    std::string m_sSillySfx03;
    std::string m_sSillySfx04;
    std::string m_sSillySfx05;
    std::string m_sVessaHappyBell;
    std::string m_sDefaultClick;
    std::string m_sDrawerOpen;
    std::string m_sDrawerClose;
    std::string m_sDrawer2Open;
    std::string m_sDrawer2Close;
    std::string m_sQuinBook;
    std::vector<const std::string*> m_SpareList;
    std::vector<const std::string*> m_HoopList1;
    std::vector<const std::string*> m_Hoop2List;
    std::vector<const std::string*> m_BasketList1;
    std::vector<const std::string*> m_SillySfx01List;
    std::vector<const std::string*> m_SillySfx02List;
    std::vector<const std::string*> m_SillySfx03List;
    std::vector<const std::string*> m_SillySfx04List;
    std::vector<const std::string*> m_SillySfx05List;
    std::vector<const std::string*> m_PictureList1;
    std::vector<const std::string*> m_ClickList;
    std::string m_sNestUp;
    std::string m_sNestDown;
};

}  // namespace game
