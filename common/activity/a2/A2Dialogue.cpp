/*
 * Builds the clip-name record's lookup tables: a member-pointer table over every name string, plus
 * the vectors and praise lists whose entries point at this object's own string members. The
 * constructor's initialiser lists fill the wrong-answer, crossing-done and number vectors, then
 * the body runs FillInOrder on the three praise lists. Every entry is an address inside this
 * object, so the record must stay where it was built for as long as anything draws from it.
 */
#include "common/activity/a2/A2Dialogue.h"

#include <initializer_list>

namespace game {

// Entries must follow the header's declaration order. The array has kNameCount (72) slots, so an
// extra entry fails to compile, while a missing one leaves a null member pointer in the last slot.
const std::string A2Dialogue::* const A2Dialogue::kNames[kNameCount] = {
    &A2Dialogue::m_sStylusPrompt,
    &A2Dialogue::m_sIntro1,
    &A2Dialogue::m_sIntro2,
    &A2Dialogue::m_sIntro3,
    &A2Dialogue::m_sTriangleQuestion,
    &A2Dialogue::m_sCircleQuestion,
    &A2Dialogue::m_sSquareQuestion,
    &A2Dialogue::m_sNumberLeadIn,
    &A2Dialogue::m_sCountLeadIn,
    &A2Dialogue::m_sCountUpQuestion,
    &A2Dialogue::m_sCountDownQuestion,
    &A2Dialogue::m_sWrongRockLine,
    &A2Dialogue::m_sSpareNarration,
    &A2Dialogue::m_sHint,
    &A2Dialogue::m_sNumber1,
    &A2Dialogue::m_sNumber2,
    &A2Dialogue::m_sNumber3,
    &A2Dialogue::m_sNumber4,
    &A2Dialogue::m_sNumber5,
    &A2Dialogue::m_sNumber6,
    &A2Dialogue::m_sNumber7,
    &A2Dialogue::m_sNumber8,
    &A2Dialogue::m_sNumber9,
    &A2Dialogue::m_sNumber10,
    &A2Dialogue::m_sNumber11,
    &A2Dialogue::m_sNumber12,
    &A2Dialogue::m_sNumber13,
    &A2Dialogue::m_sNumber14,
    &A2Dialogue::m_sNumber15,
    &A2Dialogue::m_sNumber16,
    &A2Dialogue::m_sNumber17,
    &A2Dialogue::m_sNumber18,
    &A2Dialogue::m_sNumber19,
    &A2Dialogue::m_sNumber20,
    &A2Dialogue::m_sNumber21,
    &A2Dialogue::m_sNumber22,
    &A2Dialogue::m_sNumber23,
    &A2Dialogue::m_sNumber24,
    &A2Dialogue::m_sNumber25,
    &A2Dialogue::m_sNumber26,
    &A2Dialogue::m_sNumber27,
    &A2Dialogue::m_sNumber28,
    &A2Dialogue::m_sNumber29,
    &A2Dialogue::m_sNumber30,
    &A2Dialogue::m_sQuinPraise1,
    &A2Dialogue::m_sQuinPraise2,
    &A2Dialogue::m_sQuinPraise3,
    &A2Dialogue::m_sTaviPraise1,
    &A2Dialogue::m_sTaviPraise2,
    &A2Dialogue::m_sTaviPraise3,
    &A2Dialogue::m_sTolloPraise1,
    &A2Dialogue::m_sTolloPraise2,
    &A2Dialogue::m_sTolloPraise3,
    &A2Dialogue::m_sQuinWrong1,
    &A2Dialogue::m_sQuinWrong2,
    &A2Dialogue::m_sTaviWrong1,
    &A2Dialogue::m_sTaviWrong2,
    &A2Dialogue::m_sTolloWrong1,
    &A2Dialogue::m_sTolloWrong2,
    &A2Dialogue::m_sTolloWrong3,
    &A2Dialogue::m_sQuinFrog,
    &A2Dialogue::m_sTaviFrog,
    &A2Dialogue::m_sTolloFrog,
    &A2Dialogue::m_sQuinHandOver,
    &A2Dialogue::m_sTaviHandOver,
    &A2Dialogue::m_sQuinDone,
    &A2Dialogue::m_sTaviDone,
    &A2Dialogue::m_sTolloDone,
    &A2Dialogue::m_sGrawLine1,
    &A2Dialogue::m_sGrawLine2,
    &A2Dialogue::m_sGrawLine3,
    &A2Dialogue::m_sGrawLine4,
};

namespace {

// Praise comes in table order: the list keeps its shuffle flag but starts on
// the first item without being shuffled, and cycles from there.
void FillInOrder(bv::RandomExhaustiveList<const std::string*>& list, std::initializer_list<const std::string*> lines)
{
    for (const std::string* line : lines)
        list.Add(line);
    list.shuffle = true;
    // With cursor and drawn at 0 and ready set, the first draw takes entry 0, here the first
    // praise line given in the call.
    list.cursor = 0;
    list.drawn = 0;
    list.ready = true;
}

}  // namespace

// The vectors hold 7, 3 and 30 pointers to string members. Those members are declared before the
// vectors, so their default initialisers have already run when these addresses are taken.
A2Dialogue::A2Dialogue()
    : m_WrongAnswerVOs{&m_sQuinWrong1, &m_sQuinWrong2, &m_sTaviWrong1,  &m_sTaviWrong2,
                       &m_sTolloWrong1, &m_sTolloWrong2, &m_sTolloWrong3},
      m_CrossingDoneVOs{&m_sQuinDone, &m_sTaviDone, &m_sTolloDone},
      m_NumberVOs{&m_sNumber1,  &m_sNumber2,  &m_sNumber3,  &m_sNumber4,  &m_sNumber5,  &m_sNumber6,
                  &m_sNumber7,  &m_sNumber8,  &m_sNumber9,  &m_sNumber10, &m_sNumber11, &m_sNumber12,
                  &m_sNumber13, &m_sNumber14, &m_sNumber15, &m_sNumber16, &m_sNumber17, &m_sNumber18,
                  &m_sNumber19, &m_sNumber20, &m_sNumber21, &m_sNumber22, &m_sNumber23, &m_sNumber24,
                  &m_sNumber25, &m_sNumber26, &m_sNumber27, &m_sNumber28, &m_sNumber29, &m_sNumber30}
{
    // Each crossing crew member gets its own three-line praise list, filled in the order written
    // here.
    FillInOrder(m_QuinPraise, {&m_sQuinPraise1, &m_sQuinPraise2, &m_sQuinPraise3});
    FillInOrder(m_TaviPraise, {&m_sTaviPraise1, &m_sTaviPraise2, &m_sTaviPraise3});
    FillInOrder(m_TolloPraise, {&m_sTolloPraise1, &m_sTolloPraise2, &m_sTolloPraise3});
}

// Members go in reverse order: the lists before the names they point at.
A2Dialogue::~A2Dialogue() = default;

}  // namespace game
