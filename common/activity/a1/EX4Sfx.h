#pragma once
// The sound effects of exploration screen EX4.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX4Sfx {
public:
    EX4Sfx();
    EX4Sfx(const EX4Sfx&) = delete;
    EX4Sfx& operator=(const EX4Sfx&) = delete;

    typedef const std::string EX4Sfx::*NameMember;
    typedef const std::vector<const std::string*> EX4Sfx::*ListMember;
    static constexpr std::size_t kNumNames = 23;
    static constexpr std::size_t kNumLists = 17;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTTV0022;
    std::string m_sCrabScratch;
    std::string m_sSandcastleFlag;
    std::string m_sSandcastleBridgeOpen;
    std::string m_sCrabScuttleCastle;
    std::string m_sStonesStack;
    std::string m_sStonesFall;
    std::string m_sBigBelch;
    std::string m_sBiggerBelch;
    std::string m_sBubbleBelch;
    std::string m_sBeachballOff;
    std::string m_sBeachballBack;
    std::string m_sStarfishCartwheel;
    std::string m_sStarfishUp;
    std::string m_sStarfishDown;
    std::string m_sConch;
    std::string m_sConchJazz;
    std::string m_sConchHonks;
    std::string m_sSmallCrabScuttle;
    std::string m_sBoatWobble;
    std::string m_sGrawCroc;
    std::string m_sMonkeyTreeShake;
    std::string m_sDefaultClick;
    std::vector<const std::string*> m_QTTV0022List;
    std::vector<const std::string*> m_CrabList1;
    std::vector<const std::string*> m_SandcastleList1;
    std::vector<const std::string*> m_SandcastleList2;
    std::vector<const std::string*> m_SandcastleList3;
    std::vector<const std::string*> m_StonesList1;
    std::vector<const std::string*> m_StonesList2;
    std::vector<const std::string*> m_MountainList1;
    std::vector<const std::string*> m_MountainList2;
    std::vector<const std::string*> m_MountainList3;
    std::vector<const std::string*> m_BeachBallList1;
    std::vector<const std::string*> m_StarfishList1;
    std::vector<const std::string*> m_ConchShellList1;
    std::vector<const std::string*> m_ConchShellList2;
    std::vector<const std::string*> m_ConchShellList3;
    std::vector<const std::string*> m_SmallShellList1;
    std::vector<const std::string*> m_ClickList;
};

}  // namespace game
