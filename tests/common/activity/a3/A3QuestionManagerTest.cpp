// The bubble question flow in the real scene on the placeholder title: taps
// judged by look or, for the position question, by place in the list; taps
// while lines play ignored; the earlier of two overlapping bubbles taking
// the tap; when the question lines are said again; what a right answer says
// and in which order; the praise variants; the bonus opening and its silent
// pops; the awards of a passed sub-level; and which pair the logging ids
// and awards follow when the debug settings pick the questions.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a3/A3QuestionManager.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a3/BubbleObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/story/BubbleAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A3QuestionManager;
using game::A3Scene;

constexpr bv::u32 kBubbleScene = 14;
constexpr int kSaveIndex = 2;
constexpr bv::u32 kNone = 0xFFFFFFFFu;

const char* const kCorrectSfx = "h_OROM_CorrectAnswerSfx_6";
const char* const kWrongSfx = "PEL_WrongAnswerSfx";
const std::set<std::string> kPraise = {"QTTL0030", "QTTL0022", "QTTL0031", "QTTL0029"};
const std::set<std::string> kTryAgain = {"QTTL0035", "QTTL0032", "QTTL0033", "QTTL0034"};

/// A seed whose first rand() % 2 is the given value, so that the next
/// one-in-two chance of the flow goes the chosen way.
unsigned SeedForCoin(unsigned side)
{
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (unsigned(std::rand()) % 2 == side)
            return seed;
    }
}

class A3QuestionManagerTest : public bvtest::ActivityTest {
protected:
    // Long frames keep the runs short; nothing here depends on the frame rate.
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.frameMs = 100;
        return options;
    }

    /// Opens the bubble scene with the manager's pair from the save record
    /// and, when debugLevel is not 0, the questions' pair from the debug
    /// settings.
    A3Scene& OpenAt(bv::u32 level, bv::u32 sublevel, bv::u32 debugLevel = 0, bv::u32 debugSublevel = 1)
    {
        ActivityDriver& d = Driver();
        d.Start();
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(kSaveIndex, uint8_t(level));
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(kSaveIndex, uint8_t(sublevel));
        bv::Settings::s_pSettings->SetU32Value("ZimbleVally Level", debugLevel);
        bv::Settings::s_pSettings->SetU32Value("ZimbleVally SubLevel", debugSublevel);
        bv::GameHost::SetRandomSeed(1);
        EXPECT_TRUE(d.Open(kBubbleScene));
        m_scene = d.SceneAs<A3Scene>();
        EXPECT_NE(m_scene, nullptr);
        return *m_scene;
    }

    A3QuestionManager& Manager() { return m_scene->GetQuestionManager(); }

    /// The scene is still the current one (compared, never read).
    bool Alive() { return Driver().Scene() == m_scene; }

    bool Answerable()
    {
        if (!Alive())
            return true;
        return Manager().GetState() == QuestionManager::eWaitForAnswer && Manager().GetSequencer().IsEmpty();
    }

    /// Steps until a tap would be judged.
    bool WaitUntilAnswerable()
    {
        const bool settled = Driver().StepUntil([&] { return Answerable(); }, 3000) >= 0;
        if (!Alive()) {
            for (const std::string& line : ActivityDriver::DebugLines())
                ADD_FAILURE() << line;
            for (auto reason : Driver().DoneReasons())
                ADD_FAILURE() << "the scene ended with reason " << int(reason);
            return false;
        }
        return settled;
    }

    /// The list index of the bubble a right tap needs.
    bv::u32 RightBubble() { return bvtest::RightBubble(*m_scene); }

    bv::u32 WrongBubble()
    {
        const bv::u32 right = RightBubble();
        for (bv::u32 i = 0; i < m_scene->GetBubbleCount(); ++i)
            if (i != right)
                return i;
        return kNone;
    }

    /// Taps the bubble's background; false when it is off the screen.
    bool Tap(bv::u32 index)
    {
        if (index >= m_scene->GetBubbleCount())
            return false;
        return Driver().TapAnimation(*m_scene->GetObject(index)->GetBackground());
    }

    /// Answers the current question once it can be answered, right or wrong;
    /// the coin, when given, decides the one-in-two line that follows.
    void Answer(bool right, int coin = -1)
    {
        ASSERT_TRUE(WaitUntilAnswerable());
        const bv::u32 index = right ? RightBubble() : WrongBubble();
        ASSERT_NE(index, kNone);
        if (coin >= 0)
            bv::GameHost::SetRandomSeed(SeedForCoin(unsigned(coin)));
        ASSERT_TRUE(Tap(index));
        ASSERT_NE(Manager().GetState(), QuestionManager::eWaitForAnswer);
    }

    std::vector<std::string> Heard() { return Driver().ClipNames(); }

    static int Count(const std::vector<std::string>& clips, const std::string& name)
    {
        return int(std::count(clips.begin(), clips.end(), name));
    }

    std::vector<device::ActivityLogRecord> Answers()
    {
        std::vector<device::ActivityLogRecord> out;
        for (const device::ActivityLogRecord& r : ActivityDriver::LogRecords())
            if (r.kind == "CorrectAnswer" || r.kind == "WrongAnswer")
                out.push_back(r);
        return out;
    }

    A3Scene* m_scene = nullptr;
};


/// The clips heard from index from on.
std::string PlainNumberOf(bv::u32 n)
{
    return "QTNA0" + std::to_string(165 + n);
}

std::vector<std::string> Since(const std::vector<std::string>& clips, size_t from)
{
    return std::vector<std::string>(clips.begin() + std::ptrdiff_t(std::min(from, clips.size())), clips.end());
}

// Level 1 sub-level 1 says the same lines every time: on the first question,
// after a wrong answer, and not otherwise. A tap while they play is ignored.
TEST_F(A3QuestionManagerTest, FixedKindJudgedByLookSaysItsLinesOnlyWhenNeeded)
{
    OpenAt(1, 1);
    ASSERT_GT(Driver().StepUntil([&] {
        return Manager().GetState() == QuestionManager::eWaitForAnswer && !Manager().GetSequencer().IsEmpty();
    }), 0);
    ASSERT_TRUE(Tap(RightBubble()));
    EXPECT_EQ(Manager().GetState(), QuestionManager::eWaitForAnswer) << "a tap during the lines counts";
    EXPECT_EQ(Manager().GetCaCount(), 0u);

    Answer(true);
    EXPECT_EQ(Manager().GetState(), QuestionManager::eFeedbackComplete);
    EXPECT_EQ(Manager().GetCaCount(), 1u);
    EXPECT_EQ(Count(Heard(), "QTNA0141"), 1);
    EXPECT_EQ(Count(Heard(), "QTNA0142"), 1);

    size_t mark = Heard().size();
    Answer(false);
    EXPECT_EQ(Count(Since(Heard(), mark), "QTNA0141"), 0) << "lines said again after a right answer";
    EXPECT_EQ(Manager().GetWaCount(), 1u);
    EXPECT_EQ(Manager().GetCaCount(), 1u);

    mark = Heard().size();
    Answer(true);
    const std::vector<std::string> third = Since(Heard(), mark);
    EXPECT_EQ(Count(third, "QTNA0141"), 1) << "lines not said after a wrong answer";
    ASSERT_GT(Driver().StepUntil([&] { return Count(Heard(), kCorrectSfx) == 2; }), 0);

    // Right answers on: the lines come back once, after the villain's visit
    // (after the fifth or sixth question).
    mark = Heard().size();
    for (int question = 3; question < 8; ++question)
        Answer(true);
    EXPECT_EQ(Count(Since(Heard(), mark), "QTNA0141"), 1);

    const std::vector<device::ActivityLogRecord> answers = Answers();
    ASSERT_EQ(answers.size(), 8u);
    const char* kinds[] = {"CorrectAnswer", "WrongAnswer", "CorrectAnswer"};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].kind, kinds[std::min<size_t>(i, 2)]);
        EXPECT_EQ(answers[i].Number("questionId"), 2);
        EXPECT_EQ(answers[i].Text("firstText"), "");
    }
    // The framework's own counting stays out: one answer, one count.
    EXPECT_EQ(Manager().GetAnswerCount(), 0u);
}

// The position question: the place in the list decides, whatever the look;
// of two overlapping bubbles the earlier in the list takes the tap.
TEST_F(A3QuestionManagerTest, PositionQuestionJudgesByIndexAndEarlierBubbleWins)
{
    OpenAt(2, 3);
    const game::A3TypeData defaultLook = {game::A3Types::Blank, game::A3Types::Size2, game::A3Types::Blue};
    int wrongByLook = 0;
    int right = 0;
    for (int question = 0; question < 4 && (wrongByLook == 0 || right == 0); ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(WaitUntilAnswerable());
        const bv::u32 named = m_scene->GetQuestionData().m_iNumber;
        bv::u32 lookAlike = kNone;
        for (bv::u32 i = 0; i < m_scene->GetBubbleCount(); ++i)
            if (i != named && m_scene->GetObject(i)->GetDescription() == defaultLook)
                lookAlike = i;
        const bv::u32 ca = Manager().GetCaCount();
        if (lookAlike != kNone) {
            ASSERT_TRUE(Tap(lookAlike));
            EXPECT_EQ(Manager().GetCaCount(), ca);
            EXPECT_EQ(Manager().GetTappedBubble(), lookAlike);
            ++wrongByLook;
        } else {
            ASSERT_TRUE(Tap(named));
            EXPECT_EQ(Manager().GetCaCount(), ca + 1);
            ++right;
        }
    }
    EXPECT_GT(wrongByLook + right, 0);

    ASSERT_TRUE(WaitUntilAnswerable());
    ASSERT_GE(m_scene->GetBubbleCount(), 2u);
    bv::TileAnimation* first = m_scene->GetObject(0)->GetBackground();
    bv::TileAnimation* second = m_scene->GetObject(1)->GetBackground();
    // Both drawn where the second stands; the tap at its centre hits both.
    first->SetPosition(second->GetPosition());
    Driver().Step();
    first->SetPosition(second->GetPosition());
    ASSERT_TRUE(Driver().TapAnimation(*second));
    EXPECT_EQ(Manager().GetTappedBubble(), 0u);
}

// A right answer to a question that names a number says the number first,
// then (by the coin) praise, then the right-answer sound; a sum names none.
TEST_F(A3QuestionManagerTest, NumberLineComesBeforePraiseOnlyWhereTheQuestionNamesANumber)
{
    OpenAt(2, 4);
    ASSERT_TRUE(WaitUntilAnswerable());
    const std::string number = PlainNumberOf(m_scene->GetQuestionData().m_iNumber);
    size_t mark = Heard().size();
    Answer(true, 1);
    ASSERT_GT(Driver().StepUntil([&] { return Count(Heard(), kCorrectSfx) == 1; }), 0);
    std::vector<std::string> said = Since(Heard(), mark);
    said.erase(std::remove_if(said.begin(), said.end(), [](const std::string& c) { return c.rfind("SFX_", 0) == 0; }),
               said.end());
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], number);
    EXPECT_EQ(kPraise.count(said[1]), 1u) << said[1];
    EXPECT_EQ(said[2], kCorrectSfx);

    OpenAt(3, 4);
    ASSERT_TRUE(WaitUntilAnswerable());
    mark = Heard().size();
    Answer(true, 0);
    ASSERT_GT(Driver().StepUntil([&] { return Count(Since(Heard(), mark), kCorrectSfx) == 1; }), 0);
    said = Since(Heard(), mark);
    said.erase(std::remove_if(said.begin(), said.end(), [](const std::string& c) { return c.rfind("SFX_", 0) == 0; }),
               said.end());
    EXPECT_EQ(said, (std::vector<std::string>{kCorrectSfx}));
}

// A whole visit at level 1 sub-level 3, whose question changes every time:
// the lines on every question; praise variants once each per run of four;
// no try-again line on the tenth question; the bonus opening, then pops
// that the manager neither sounds, counts nor logs.
TEST_F(A3QuestionManagerTest, WholeVisitPraiseRunsTenthQuestionAndBonusOpening)
{
    OpenAt(1, 3);
    std::vector<std::string> praise;
    for (bv::u32 question = 0; question < 10; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(WaitUntilAnswerable());
        ASSERT_EQ(m_scene->GetQuestionCounter(), question);
        const size_t mark = Heard().size();
        const bool right = question < 8;
        // The last two: wrong, with the coin on the try-again side.
        Answer(right, 1);
        // Tollo's lines start once the answer sound has ended.
        ASSERT_GE(Driver().StepUntil([&] { return Manager().GetSequencer().IsEmpty(); }), 0);
        EXPECT_EQ(Count(Since(Heard(), mark), right ? kCorrectSfx : kWrongSfx), 1);
        const std::vector<std::string> said = Since(Heard(), mark);
        if (right) {
            for (const std::string& c : said)
                if (kPraise.count(c) != 0)
                    praise.push_back(c);
        } else {
            int tryAgain = 0;
            for (const std::string& c : said)
                tryAgain += int(kTryAgain.count(c));
            EXPECT_EQ(tryAgain, question == 9 ? 0 : 1);
        }
    }
    ASSERT_EQ(praise.size(), 8u);
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(std::set<std::string>(praise.begin() + 4 * run, praise.begin() + 4 * run + 4).size(), 4u);
    EXPECT_TRUE(std::equal(praise.begin(), praise.begin() + 4, praise.begin() + 4)) << "the order changed";
    // Every question said its lines.
    EXPECT_EQ(Count(Heard(), "QTNA0141"), 10);

    // The bonus round opens with the narrator and Tollo, who points, leans
    // back and idles.
    const bv::TileAnimation* tollo = m_scene->GetTollo();
    Driver().Watch(tollo, "Tollo");
    ASSERT_GT(Driver().StepUntil([&] { return m_scene->IsBonusRound(); }, 3000), 0);
    const size_t bonusMark = Driver().Clips().size();
    const bv::u32 ca = Manager().GetCaCount();
    const size_t logged = Answers().size();
    ASSERT_TRUE(WaitUntilAnswerable());
    std::vector<ActivityDriver::Clip> opening;
    for (size_t i = bonusMark; i < Driver().Clips().size(); ++i)
        if (Driver().Clips()[i].name.rfind("QT", 0) == 0)
            opening.push_back(Driver().Clips()[i]);
    ASSERT_GE(opening.size(), 2u);
    EXPECT_EQ(opening[0], (ActivityDriver::Clip{"QTNA0152", 2}));
    EXPECT_EQ(opening[1], (ActivityDriver::Clip{"QTTL0028", 4}));
    std::vector<bv::u32> moves;
    for (const ActivityDriver::Played& p : Driver().Sequences())
        if (p.label == "Tollo")
            moves.push_back(p.sequence);
    const std::vector<bv::u32> expected = {bv::HashString("Point"), bv::HashString("LeanBack"), bv::HashString("Idle")};
    ASSERT_GE(moves.size(), 3u);
    EXPECT_TRUE(std::search(moves.begin(), moves.end(), expected.begin(), expected.end()) != moves.end());
    Driver().Unwatch(tollo);

    const size_t mark = Heard().size();
    for (int pop = 0; pop < 2; ++pop) {
        ASSERT_TRUE(WaitUntilAnswerable());
        bv::u32 index = kNone;
        for (bv::u32 i = 0; i < m_scene->GetBubbleCount() && index == kNone; ++i)
            if (m_scene->GetObject(i)->IsActive() && m_scene->GetObject(i)->GetBackground()->IsVisible())
                index = i;
        ASSERT_NE(index, kNone);
        ASSERT_TRUE(Tap(index));
        EXPECT_EQ(Manager().GetState(), QuestionManager::eWaitForAnswer);
        EXPECT_FALSE(m_scene->GetObject(index)->IsActive());
    }
    Driver().Step(3);
    const std::vector<std::string> bonus = Since(Heard(), mark);
    EXPECT_EQ(Count(bonus, kCorrectSfx), 0);
    for (const std::string& c : bonus)
        EXPECT_EQ(c.rfind("QT", 0), std::string::npos) << c;
    EXPECT_EQ(Manager().GetCaCount(), ca);
    EXPECT_EQ(Answers().size(), logged);
}

// Passing a sub-level gives the activity's awards by the pair passed; the
// debug settings pick the questions but not the ids or the awards.
TEST_F(A3QuestionManagerTest, AwardsAndIdsFollowTheManagersPair)
{
    const struct {
        bv::u32 level, sublevel;
        std::vector<uint32_t> achievements;
        bool badge;
    } rows[] = {
        {2, 3, {17}, false}, {2, 6, {18}, false}, {3, 4, {19}, false}, {3, 5, {20}, true}, {1, 1, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + ", " + std::to_string(row.sublevel));
        // The questions come from level 1 sub-level 2 whatever the saved pair.
        OpenAt(row.level, row.sublevel, 1, 2);
        ASSERT_EQ(m_scene->GetLevel(), 1u);
        A3QuestionManager& manager = Manager();
        ASSERT_EQ(manager.GetLevel(), row.level);
        const std::vector<uint32_t> before = ActivityDriver::AchievementsLogged();
        const bool badgeBefore = ActivityDriver::BadgeEarned(game::GameBadge::eBadge24);

        // Refused by the base rule: too few rounds.
        manager.SetCaCount(5);
        manager.SetWaCount(0);
        manager.SetRoundCount(1);
        EXPECT_FALSE(manager.SublevelUp());
        EXPECT_EQ(ActivityDriver::AchievementsLogged(), before);

        manager.SetCaCount(5);
        manager.SetWaCount(0);
        manager.SetRoundCount(2);
        EXPECT_TRUE(manager.SublevelUp());
        std::vector<uint32_t> after = ActivityDriver::AchievementsLogged();
        after.erase(after.begin(), after.begin() + std::ptrdiff_t(before.size()));
        EXPECT_EQ(after, row.achievements);
        EXPECT_EQ(ActivityDriver::BadgeEarned(game::GameBadge::eBadge24), badgeBefore || row.badge);
        if (row.badge) {
            EXPECT_FALSE(badgeBefore);
        }
    }

    // Ids: the manager's (3, 5) is 31; the question answered is a (1, 2) one.
    OpenAt(3, 5, 1, 2);
    ASSERT_TRUE(WaitUntilAnswerable());
    Driver().Press(ActivityDriver::kHint);
    Answer(true);
    std::vector<device::ActivityLogRecord> hints = ActivityDriver::LogRecords("HintRequest");
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().Number("questionId"), 31);
    const std::vector<device::ActivityLogRecord> answers = Answers();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().kind, "CorrectAnswer");
    EXPECT_EQ(answers.back().Number("questionId"), 16);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(kSaveIndex), 3u);
}

}  // namespace
