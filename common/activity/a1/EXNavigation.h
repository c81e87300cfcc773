#pragma once
// What all five exploration screens share: the parrot's sounds, the portals'
// lines, the select and transition sounds, the bottle, hint and new-treasure
// lines.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EXNavigation {
public:
    EXNavigation();
    EXNavigation(const EXNavigation&) = delete;
    EXNavigation& operator=(const EXNavigation&) = delete;

    typedef const std::string EXNavigation::*NameMember;
    typedef const std::vector<const std::string*> EXNavigation::*ListMember;
    static constexpr std::size_t kNumNames = 26;
    static constexpr std::size_t kNumLists = 15;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sKivvetEnter;
    std::string m_sKivvetSignDown;
    std::string m_sKivvetSignUp;
    std::string m_sKivvetBigLoop;
    std::string m_sKivvetSmallLoop;
    std::string m_sKivvetOutIn;
    std::string m_sKivvetExit;
    std::string m_sKivvetFigure8;
    std::string m_sKivvetInactive;
    std::string m_sKivvetTwoPoints;
    std::string m_sRiduVarivVO;
    std::string m_sDiraDezaVO;
    std::string m_sZimbleValleyVO;
    std::string m_sTreasureRoomVO;
    std::string m_sTreasureHuntVO;
    std::string m_sNumberMysteryVO;
    std::string m_sTreasureChestVO;
    std::string m_sSelectSfx;
    std::string m_sTinklingDrop;
    std::string m_sBottleVO;
    std::string m_sTTHSignVO;
    std::string m_sBottleCork;
    std::string m_sScreenTransition;
    std::string m_sChestSpinUp;
    std::string m_sHintVO;
    std::string m_sNewTreasureVO;
    std::vector<const std::string*> m_EX1KivvetList;
    std::vector<const std::string*> m_EX2KivvetList;
    std::vector<const std::string*> m_EX3KivvetList;
    std::vector<const std::string*> m_EX4KivvetList;
    std::vector<const std::string*> m_EX5KivvetList;
    std::vector<const std::string*> m_RiduVarivList;
    std::vector<const std::string*> m_DiraDezaList;
    std::vector<const std::string*> m_ZimbleValleyList;
    std::vector<const std::string*> m_TreasureRoomList;
    std::vector<const std::string*> m_TreasureHuntList;
    std::vector<const std::string*> m_NumberMysteryList;
    std::vector<const std::string*> m_TreasureChestList;
    std::vector<const std::string*> m_ArrowList;
    std::vector<const std::string*> m_BottleList;
    std::vector<const std::string*> m_TTHSignList;
};

}  // namespace game
