/*
 * Holds one string member per clip name, each defaulting to its clip identifier, plus ready-made
 * collections that hand those names out. kNames lets code walk all 72 names through member
 * pointers without naming each. The praise lists are drawn from one line at a time, while the
 * three vectors are indexed directly by crew member, crossing or number.
 */
#pragma once
// The rock-hopping activity's voice-over clip names and the lists drawn from
// them. Filled by the constructor and never changed afterwards; the scene and
// the question manager each build their own. List entries point at this
// record's own members, so it is neither copied nor moved.

#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"

#include <string>
#include <vector>

namespace game {

class A2Dialogue {
public:
    /// Number of clip names the record holds.
    static constexpr bv::u32 kNameCount = 72;
    /// Every name member, in declaration order.
    static const std::string A2Dialogue::* const kNames[kNameCount];

    A2Dialogue();
    ~A2Dialogue();
    // A copy would keep pointers into the source record, so copying is removed. Because a copy
    // constructor is declared, no implicit move constructor exists either.
    A2Dialogue(const A2Dialogue&) = delete;
    A2Dialogue& operator=(const A2Dialogue&) = delete;

    // These values are the identifiers handed to the sound code. The lists and vectors below point
    // at these strings rather than copying them, so changing a value here changes what every list
    // plays.
    std::string m_sStylusPrompt = "QTNA0228";
    std::string m_sIntro1 = "QTQN0031";
    std::string m_sIntro2 = "QTQN0032";
    std::string m_sIntro3 = "QTQN0033";
    std::string m_sTriangleQuestion = "QTNA0131";
    std::string m_sCircleQuestion = "QTNA0132";
    std::string m_sSquareQuestion = "QTNA0133";
    std::string m_sNumberLeadIn = "QTNA0134";
    std::string m_sCountLeadIn = "QTNA0135";
    std::string m_sCountUpQuestion = "QTNA0136";
    std::string m_sCountDownQuestion = "QTNA0137";
    std::string m_sWrongRockLine = "QTNA0138";
    std::string m_sSpareNarration = "QTNA0140";
    std::string m_sHint = "QTNA0139";
    // Each number has its own member with its own identifier. Adding a number therefore means
    // adding a member, an entry in kNames with kNameCount raised, and an entry in m_NumberVOs.
    std::string m_sNumber1 = "QTNA0166";
    std::string m_sNumber2 = "QTNA0167";
    std::string m_sNumber3 = "QTNA0168";
    std::string m_sNumber4 = "QTNA0169";
    std::string m_sNumber5 = "QTNA0170";
    std::string m_sNumber6 = "QTNA0171";
    std::string m_sNumber7 = "QTNA0172";
    std::string m_sNumber8 = "QTNA0173";
    std::string m_sNumber9 = "QTNA0174";
    std::string m_sNumber10 = "QTNA0175";
    std::string m_sNumber11 = "QTNA0176";
    std::string m_sNumber12 = "QTNA0177";
    std::string m_sNumber13 = "QTNA0178";
    std::string m_sNumber14 = "QTNA0179";
    std::string m_sNumber15 = "QTNA0180";
    std::string m_sNumber16 = "QTNA0181";
    std::string m_sNumber17 = "QTNA0182";
    std::string m_sNumber18 = "QTNA0183";
    std::string m_sNumber19 = "QTNA0184";
    std::string m_sNumber20 = "QTNA0185";
    std::string m_sNumber21 = "QTNA0351";
    std::string m_sNumber22 = "QTNA0352";
    std::string m_sNumber23 = "QTNA0353";
    std::string m_sNumber24 = "QTNA0354";
    std::string m_sNumber25 = "QTNA0355";
    std::string m_sNumber26 = "QTNA0356";
    std::string m_sNumber27 = "QTNA0357";
    std::string m_sNumber28 = "QTNA0358";
    std::string m_sNumber29 = "QTNA0359";
    std::string m_sNumber30 = "QTNA0360";
    std::string m_sQuinPraise1 = "QTQN0035";
    std::string m_sQuinPraise2 = "QTQN0036";
    std::string m_sQuinPraise3 = "QTQN0037";
    std::string m_sTaviPraise1 = "QTTV0035";
    std::string m_sTaviPraise2 = "QTTV0036";
    std::string m_sTaviPraise3 = "QTTV0037";
    std::string m_sTolloPraise1 = "QTTL0019";
    std::string m_sTolloPraise2 = "QTTL0020";
    std::string m_sTolloPraise3 = "QTTL0021";
    std::string m_sQuinWrong1 = "QTQN0039";
    std::string m_sQuinWrong2 = "QTQN0040";
    std::string m_sTaviWrong1 = "QTTV0039";
    std::string m_sTaviWrong2 = "QTTV0040";
    std::string m_sTolloWrong1 = "QTTL0023";
    std::string m_sTolloWrong2 = "QTTL0024";
    std::string m_sTolloWrong3 = "QTTL0024a";
    std::string m_sQuinFrog = "QTQN0041";
    std::string m_sTaviFrog = "QTTV0041";
    std::string m_sTolloFrog = "QTTL0025";
    std::string m_sQuinHandOver = "QTQN0034";
    std::string m_sTaviHandOver = "QTTV0034";
    std::string m_sQuinDone = "QTQN0038";
    std::string m_sTaviDone = "QTTV0038";
    std::string m_sTolloDone = "QTTL0022";
    std::string m_sGrawLine1 = "QTGW0010";
    std::string m_sGrawLine2 = "QTGW0011";
    std::string m_sGrawLine3 = "QTGW0012";
    std::string m_sGrawLine4 = "QTGW0013";

    // Filled by FillInOrder in the constructor with three entries each, and handed out starting
    // from the first line.
    bv::RandomExhaustiveList<const std::string*> m_QuinPraise;
    bv::RandomExhaustiveList<const std::string*> m_TaviPraise;
    bv::RandomExhaustiveList<const std::string*> m_TolloPraise;
    /// 0-1 Quin, 2-3 Tavi, 4-6 Tollo.
    std::vector<const std::string*> m_WrongAnswerVOs;
    /// Entry k is crossing k.
    std::vector<const std::string*> m_CrossingDoneVOs;
    /// Entry n - 1 is number n.
    std::vector<const std::string*> m_NumberVOs;
};

}  // namespace game
