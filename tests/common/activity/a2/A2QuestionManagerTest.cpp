// The rock-hopping question flow on the real title and placeholder content:
// the question table of every level pair, a level-1 round from the intro to
// the villain's ending and the scene's end, the wrong-answer cycle with the
// fail jump, the hints, the debug level pair kept inside the table, and
// taps that cut a script short without losing what it still owed.

#include "common/GameSaveGame.h"
#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Frog.h"
#include "common/activity/a2/A2GraphNode.h"
#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2QuestionManager.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

BV_ACTIVITY_STATIC_RESET(A2PraiseToggle) { game::A2QuestionManager::ResetPraiseToggle(); }

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A2Map;
using game::A2QuestionManager;
using game::A2Scene;

constexpr bv::u32 kScene = 13;
constexpr int kSaveIndex = 1;

class A2QuestionManagerTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.frameMs = 100;
        return options;
    }

    A2Scene& Open(bv::u32 level, bv::u32 sublevel, bv::u32 debugLevel, bv::u32 debugSublevel, unsigned seed = 1)
    {
        ActivityDriver& d = Driver();
        d.Start();
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(kSaveIndex, uint8_t(level));
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(kSaveIndex, uint8_t(sublevel));
        bv::Settings::s_pSettings->SetU32Value("DiraDeza Level", debugLevel);
        bv::Settings::s_pSettings->SetU32Value("DiraDeza SubLevel", debugSublevel);
        bv::GameHost::SetRandomSeed(seed);
        EXPECT_TRUE(d.Open(kScene));
        A2Scene* scene = d.SceneAs<A2Scene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    bool Unlocked(A2Scene& scene) { return Driver().StepUntil([&] { return !scene.IsInputLocked(); }, 400) >= 0; }

    /// Taps rock id once input is open, with the last feedback silenced so
    /// the tap's own sounds find a free voice.
    bool TapRock(A2Scene& scene, int id)
    {
        if (!Unlocked(scene))
            return false;
        bv::SoundManager::sm_pInstance->Stop(1);
        bv::SoundManager::sm_pInstance->Stop(10);
        Driver().Step();
        return Driver().TapAnimation(*scene.GetMap().GetRock(id)->GetTileAnim());
    }

    bool Land(A2Scene& scene)
    {
        game::A2Character* c = scene.GetMap().GetCharacter();
        return Driver().StepUntil([&] { return !c->GetJumping(); }, 100) >= 0;
    }

    /// Index of the first clip from `from` on with that name and category; -1 if none.
    long Find(const std::string& name, bv::u32 category, size_t from = 0)
    {
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            if (clips[i].name == name && clips[i].category == category)
                return long(i);
        return -1;
    }

    long Played(const std::string& label, const char* sequence, size_t from = 0)
    {
        const auto& played = Driver().Sequences();
        for (size_t i = from; i < played.size(); ++i)
            if (played[i].label == label && played[i].sequence == bv::HashString(sequence))
                return long(i);
        return -1;
    }

    /// A straight neighbour of the character's rock off the path.
    static int StraightWrongRock(A2Map& map)
    {
        const game::A2GraphNode* current = map.GetGraph().GetCurrentNode();
        for (game::ENeighbours dir : {game::eUp, game::eRight, game::eDown, game::eLeft}) {
            const game::A2GraphNode* n = current->GetNeighbour(dir);
            if (n == nullptr || map.IsCompletedRock(n))
                continue;
            const auto& path = map.GetPath();
            if (std::find(path.begin(), path.end(), n) == path.end())
                return n->GetID();
        }
        return -1;
    }
};

struct Row {
    bv::u32 level, sublevel;
    const char* path;
    std::vector<std::string> distractors;
    const char* question;
    int loggingId;
};

TEST_F(A2QuestionManagerTest, EveryLevelPairSetsItsPathDistractorsQuestionAndLoggingId)
{
    A2Scene& scene = Open(1, 1, 1, 1);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    const std::vector<std::string> numbers1to3 = {"Circle_Black", "Triangle_Black", "Square_Black"};
    const std::vector<std::string> letters = {"A_Black", "B_Black", "C_Black"};
    const std::vector<std::string> twenties = {"N20_Black", "N21_Black", "N22_Black", "N23_Black", "N24_Black",
                                               "N25_Black", "N26_Black", "N27_Black", "N28_Black", "N29_Black"};
    // Fixed draws: GetRandomU32 is seeded per row, so the drawn rows are
    // checked by range below and by value through the question clip here.
    const std::vector<Row> rows = {
        {1, 1, "Triangle_", {"Idle"}, "QTNA0131", 1},
        {1, 2, "Triangle_", {"Square_Black", "Circle_Black"}, "QTNA0131", 4},
        {1, 3, "Circle_", {"Square_Black", "Triangle_Black"}, "QTNA0132", 5},
        {1, 4, "Square_", {"Circle_Black", "Triangle_Black"}, "QTNA0133", 6},
        {1, 5, "N3_", numbers1to3, "QTNA0168", 7},
        {2, 1, nullptr, numbers1to3, nullptr, 8},
        {2, 2, nullptr, letters, nullptr, 9},
        {2, 3, nullptr, letters, nullptr, 10},
        {2, 4, nullptr, {}, nullptr, 11},
        {3, 1, nullptr, {"Idle"}, "QTNA0136", 12},
        {3, 2, nullptr, {"Idle"}, "QTNA0137", 13},
        {3, 3, nullptr, twenties, "QTNA0136", 14},
        {3, 4, nullptr, twenties, "QTNA0137", 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.level << "," << row.sublevel);
        m.SetLevel(row.level);
        m.SetSublevel(row.sublevel);
        EXPECT_EQ(m.GetQuestionLoggingID(), row.loggingId);
        bvfw::ClassFuncSeqItem::Function setup = A2QuestionManager::QuestionSetup(row.level, row.sublevel);
        ASSERT_NE(setup, nullptr);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            bv::GameHost::SetRandomSeed(seed);
            map.ClearDistractorList();
            setup(&m);
            const std::string path = map.GetCurrentCANamePrefix();
            ASSERT_NE(m.GetQuestionVO(), nullptr);
            const std::string question = *m.GetQuestionVO();
            if (row.path != nullptr) {
                EXPECT_EQ(path, row.path);
            }
            if (row.question != nullptr) {
                EXPECT_EQ(question, row.question);
            }
            if (row.level == 2 && row.sublevel == 4) {
                // The other eight of one to nine, ascending.
                std::vector<std::string> want;
                for (int n = 1; n <= 9; ++n)
                    if ("N" + std::to_string(n) + "_" != path)
                        want.push_back("N" + std::to_string(n) + "_Black");
                EXPECT_EQ(map.GetDistractors(), want);
            } else {
                EXPECT_EQ(map.GetDistractors(), row.distractors);
            }
            if (path.size() < 2 || path[0] != 'N')
                continue;
            const int n = std::stoi(path.substr(1));
            const int lo[3][4] = {{0, 0, 0, 0}, {1, 1, 4, 1}, {1, 6, 10, 16}};
            const int hi[3][4] = {{0, 0, 0, 0}, {3, 3, 9, 9}, {4, 9, 13, 19}};
            if (row.level >= 2) {
                EXPECT_GE(n, lo[row.level - 1][row.sublevel - 1]);
                EXPECT_LE(n, hi[row.level - 1][row.sublevel - 1]);
            }
            // Levels 1 and 2 name the number; its line is the question.
            if (row.level <= 2) {
                EXPECT_EQ(question, *scene.GetDialogue().m_NumberVOs[size_t(n - 1)]);
            }
        }
    }
    for (auto pair : {std::make_pair(1u, 6u), std::make_pair(2u, 5u), std::make_pair(4u, 1u), std::make_pair(3u, 0u)}) {
        m.SetLevel(pair.first);
        m.SetSublevel(pair.second);
        EXPECT_EQ(m.GetQuestionLoggingID(), 0);
        EXPECT_EQ(A2QuestionManager::QuestionSetup(pair.first, pair.second), nullptr);
    }
}

TEST_F(A2QuestionManagerTest, LevelOneRoundFromTheIntroToTheVillainsEnding)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 1, 1);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    game::A2Character* hero = map.GetCharacter();
    d.Watch(hero->GetTileAnimation(), "hero");
    ASSERT_EQ(m.GetState(), QuestionManager::eIntroduction);

    // The intro plays out, then the set-up asks the question and opens input.
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_EQ(m.GetState(), QuestionManager::eWaitForAnswer);
    const long i1 = Find("QTQN0031", 1), i2 = Find("QTQN0032", 1), i3 = Find("QTQN0033", 1);
    const long q = Find("QTNA0131", 1);
    ASSERT_GE(i1, 0);
    EXPECT_LT(i1, i2);
    EXPECT_LT(i2, i3);
    EXPECT_LT(i3, q);
    // No lead-in before a shape question.
    EXPECT_EQ(Find("QTNA0134", 1), -1);
    EXPECT_GE(Played("hero", "Quin_LeanBack"), 0);
    EXPECT_LT(Played("hero", "Quin_LeanBack"), Played("hero", "Quin_TwoArms"));
    EXPECT_FALSE(m.GetIntroAnim().IsVisible());
    for (int id = 0; id < 12; ++id) {
        const bool onPath = std::find_if(map.GetPath().begin(), map.GetPath().end(), [&](const game::A2GraphNode* n) {
                                return n->GetID() == id;
                            }) != map.GetPath().end();
        EXPECT_EQ(map.GetRock(id)->GetAnimString(), onPath ? "Triangle_Black" : "Idle") << id;
    }

    for (int hop = 0; hop < 6; ++hop) {
        SCOPED_TRACE(hop);
        ASSERT_TRUE(TapRock(scene, map.GetPath().back()->GetID()));
        EXPECT_EQ(m.GetCaRun(), bv::u32(hop + 1));
        if (!map.GetPath().empty()) {
            ASSERT_TRUE(Land(scene));
        }
    }
    // A crossing without a wrong tap.
    EXPECT_TRUE(ActivityDriver::BadgeEarned(20));

    // The villain comes on for his ending before the scene ends.
    ASSERT_GE(d.StepUntil([&] { return scene.GetGraw()->IsVisible(); }, 400), 0);
    EXPECT_EQ(scene.GetGraw()->GetCurrentSequenceHash(), bv::HashString("Ending"));
    EXPECT_FALSE(hero->GetTileAnimation()->IsVisible());
    EXPECT_TRUE(d.DoneReasons().empty());
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 400), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eExitReason(2));
    const long off = Played("hero", "Quin_Off");
    ASSERT_GE(off, 0);
    EXPECT_LT(off, Played("hero", "Quin_Exit"));
    EXPECT_GE(Find("h_OROM_CorrectAnswerSfx_6", 12), 0);
    EXPECT_GE(Find("QTQN0038", 1), 0);
    // Six of six right: one sub-level up, stored.
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(kSaveIndex), 1);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(kSaveIndex), 2);
    // Praise on alternate hops: the first, third and fifth.
    size_t praise = 0;
    for (const auto& c : d.Clips())
        praise += c.category == 1 && (c.name == "QTQN0035" || c.name == "QTQN0036" || c.name == "QTQN0037");
    EXPECT_LE(praise, 3u);
    EXPECT_GE(praise, 1u);
}

TEST_F(A2QuestionManagerTest, WrongCycleFailJumpQuestionAgainThenHighlightAndHints)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 1, 1, 3);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    game::A2Character* hero = map.GetCharacter();
    // A touch during the intro's second line cuts it short.
    ASSERT_GE(d.StepUntil([&] { return Find("QTQN0032", 1) >= 0; }, 200), 0);
    d.Tap(160, 220);
    EXPECT_FALSE(m.GetIntroAnim().IsVisible());
    EXPECT_FALSE(m.GetCUBackgroundAnim().IsVisible());
    EXPECT_EQ(m.GetState(), QuestionManager::eSetupQuestion);
    EXPECT_EQ(hero->GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString("Quin_Idle"));
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_EQ(m.GetState(), QuestionManager::eWaitForAnswer);

    // Hints: the first replays the question, a second press meanwhile does
    // nothing, the next highlights the next rock.
    const size_t clips0 = d.Clips().size();
    bv::SoundManager::sm_pInstance->Stop(1);
    d.Step();
    scene.PressedHint();
    EXPECT_TRUE(m.GetHintPlaying());
    scene.PressedHint();
    EXPECT_EQ(m.GetHintCount(), 1);
    ASSERT_GE(d.StepUntil([&] { return !m.GetHintPlaying(); }, 200), 0);
    EXPECT_GE(Find("QTNA0131", 1, clips0), 0);
    scene.PressedHint();
    EXPECT_EQ(m.GetHintCount(), 2);
    EXPECT_TRUE(scene.GetHighlight()->IsVisible());
    EXPECT_GE(Find("SFX_PixieDust", 10, clips0), 0);
    ASSERT_GE(d.StepUntil([&] { return !m.GetHintPlaying(); }, 200), 0);
    EXPECT_GE(Find("QTNA0139", 1, clips0), 0);

    // The first hop hides the highlight and resets the hint count.
    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    EXPECT_EQ(m.GetHintCount(), 0);
    ASSERT_TRUE(Land(scene));
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_FALSE(scene.GetHighlight()->IsVisible());

    const int wrong = StraightWrongRock(map);
    ASSERT_GE(wrong, 0);
    const int here = map.GetGraph().GetCurrentNodeID();
    const bv::u32 waCount = m.GetWaCount();
    d.Watch(map.GetRock(wrong)->GetTileAnim(), "rock");

    // First wrong tap: wrong sound, a heroine line, the fail jump there and back.
    size_t from = d.Clips().size();
    ASSERT_TRUE(TapRock(scene, wrong));
    EXPECT_EQ(m.GetWaStep(), 1);
    EXPECT_GE(Find("PEL_WrongAnswerSfx", 10, from), 0);
    EXPECT_TRUE(Find("QTQN0039", 1, from) >= 0 || Find("QTQN0040", 1, from) >= 0);
    EXPECT_TRUE(scene.IsInputLocked());
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_GE(Played("rock", "Wobble"), 0);
    EXPECT_EQ(map.GetRock(wrong)->GetTileAnim()->GetCurrentSequenceHash(), bv::HashString("Idle"));
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), here);
    EXPECT_FALSE(hero->GetFailSequence());
    EXPECT_EQ(m.GetWaCount(), waCount + 1);

    // Second: the question again.
    from = d.Clips().size();
    ASSERT_TRUE(TapRock(scene, wrong));
    EXPECT_EQ(m.GetWaStep(), 2);
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_GE(Find("QTNA0131", 1, from), 0);

    // Third: pixie dust, the highlight on the next rock and the hint line.
    from = d.Clips().size();
    ASSERT_TRUE(TapRock(scene, wrong));
    EXPECT_EQ(m.GetWaStep(), 0);
    EXPECT_GE(Find("SFX_PixieDust", 10, from), 0);
    EXPECT_TRUE(scene.GetHighlight()->IsVisible());
    const bv::Vector3 next = map.GetRock(map.GetPath().back()->GetID())->GetTileAnim()->GetPosition();
    EXPECT_EQ(scene.GetHighlight()->GetPosition().x, next.x);
    EXPECT_EQ(scene.GetHighlight()->GetPosition().y, next.y);
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_GE(Find("QTNA0139", 1, from), 0);
    // Only the first wrong tap of the hop counted.
    EXPECT_EQ(m.GetWaCount(), waCount + 1);
}

TEST_F(A2QuestionManagerTest, DebugPairOnlyInsideTheTableAndCraftedSavesAreClamped)
{
    ActivityDriver& d = Driver();
    // Debug level 2 over a saved (1, 5): the pair (2, 5) does not exist.
    A2Scene& scene = Open(1, 5, 2, 1);
    A2QuestionManager& m = scene.GetQuestionManager();
    EXPECT_EQ(m.GetLevel(), 2u);
    EXPECT_EQ(m.GetSublevel(), 4u);
    ASSERT_TRUE(Unlocked(scene));
    ASSERT_NE(m.GetQuestionVO(), nullptr);
    EXPECT_EQ(scene.GetMap().GetPath().size(), 6u);
    // Level 2: the number lead-in before the question.
    const long lead = Find("QTNA0134", 1);
    ASSERT_GE(lead, 0);
    EXPECT_GE(Find(*m.GetQuestionVO(), 1, size_t(lead)), 0);

    // The level rules judge each round by itself: from (1, 3), first taps
    // wrong on 0 to 3 of the six hops.
    struct Rule {
        bv::u32 wrong, level, sublevel;
    };
    for (const Rule& rule : {Rule{0, 1, 4}, Rule{1, 1, 4}, Rule{2, 1, 3}, Rule{3, 1, 2}}) {
        SCOPED_TRACE(rule.wrong);
        m.GetSequencer().Empty();
        m.SetLevel(1);
        m.SetSublevel(3);
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(kSaveIndex, 1);
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(kSaveIndex, 3);
        m.SetCaCount(6 - rule.wrong);
        m.SetWaCount(rule.wrong);
        m.SetRoundCount(2);
        m.SetState(QuestionManager::eRoundComplete);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(kSaveIndex), rule.level);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(kSaveIndex), rule.sublevel);
    }
    m.GetSequencer().Empty();

    // Fast track, though nothing calls it: one step either way, stored, and
    // nothing past either end.
    struct Track {
        bool up;
        bv::u32 level, sublevel, wantLevel, wantSublevel;
    };
    for (const Track& t : {Track{true, 1, 5, 2, 1}, Track{true, 2, 2, 2, 3}, Track{true, 3, 4, 3, 4},
                           Track{false, 2, 1, 1, 5}, Track{false, 3, 3, 3, 2}, Track{false, 1, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << t.up << " " << t.level << "," << t.sublevel);
        m.SetLevel(t.level);
        m.SetSublevel(t.sublevel);
        m.SetRoundCount(2);
        if (t.up)
            m.FastTrackUp();
        else
            m.FastTrackDown();
        EXPECT_EQ(m.GetLevel(), t.wantLevel);
        EXPECT_EQ(m.GetSublevel(), t.wantSublevel);
        EXPECT_EQ(m.GetRoundCount(), 0u);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityLevel(kSaveIndex), t.wantLevel);
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(kSaveIndex), t.wantSublevel);
    }
    m.SetRoundCount(2);
    m.SetCaRun(4);
    m.CheckForFastTrack();
    EXPECT_EQ(m.GetFastTrack(), 1);
    m.SetCaRun(0);
    m.SetWaRun(4);
    m.CheckForFastTrack();
    EXPECT_EQ(m.GetFastTrack(), -1);

    // Crafted records with level byte 0: a valid pair, already as the record
    // is read (levels and sub-levels count from 1) or by the activity's
    // table (sub-levels past level 1's last), so no line.
    struct Crafted {
        uint8_t sublevel;
        bv::u32 wantSublevel;
    };
    for (const Crafted& c : {Crafted{0, 1}, Crafted{9, 5}}) {
        SCOPED_TRACE(int(c.sublevel));
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(kSaveIndex, 0);
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(kSaveIndex, c.sublevel);
        bv::Settings::s_pSettings->SetU32Value("DiraDeza Level", 7);
        bv::Settings::s_pSettings->SetU32Value("DiraDeza SubLevel", 0);
        size_t lines = 0;
        for (const std::string& line : ActivityDriver::DebugLines())
            lines += line.find("outside the table") != std::string::npos;
        {
            A2QuestionManager probe(&scene);
            EXPECT_EQ(probe.GetLevel(), 1u);
            EXPECT_EQ(probe.GetSublevel(), c.wantSublevel);
            EXPECT_NE(A2QuestionManager::QuestionSetup(probe.GetLevel(), probe.GetSublevel()), nullptr);
        }
        size_t after = 0;
        for (const std::string& line : ActivityDriver::DebugLines())
            after += line.find("outside the table") != std::string::npos;
        EXPECT_EQ(after, lines);
    }
    (void)d;
}

TEST_F(A2QuestionManagerTest, LevelTwoFrogFrightDiagonalWrongTapNumberOnceAndTheReminder)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 2, 1, 7);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    game::A2Character* hero = map.GetCharacter();
    game::A2Frog* frog = map.GetFrog();
    ASSERT_NE(frog, nullptr);
    ASSERT_TRUE(Unlocked(scene));
    const std::string question = *m.GetQuestionVO();

    // The reminder: the question again after ten seconds of open input.
    bv::SoundManager::sm_pInstance->Stop(1);
    d.Step();
    size_t from = d.Clips().size();
    d.StepMs(10200);
    EXPECT_GE(Find("QTNA0134", 1, from), 0);
    EXPECT_GE(d.StepUntil([&] { return Find(question, 1, from) >= 0; }, 100), 0);
    ASSERT_TRUE(Unlocked(scene));

    // The frog on the start rock frightens the heroine; nothing is judged.
    frog->m_bActive = false;
    frog->SetTarget(map.GetGraph().GetNode(A2Map::kStartNode));
    frog->SetPostJumpInfo();
    d.Watch(hero->GetTileAnimation(), "hero");
    const QuestionManager::eState state = m.GetState();
    ASSERT_TRUE(TapRock(scene, 0));
    EXPECT_TRUE(scene.IsInputLocked());
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_GE(Played("hero", "Quin_Frog"), 0);
    EXPECT_EQ(m.GetState(), state);
    EXPECT_EQ(m.GetWaCount() + m.GetCaCount(), 0u);

    // Off the path again: the first hop names the number, later ones do not.
    for (int id = 0; id < 12; ++id) {
        const game::A2GraphNode* n = map.GetGraph().GetNode(id);
        const auto& path = map.GetPath();
        if (std::find(path.begin(), path.end(), n) == path.end() && id != A2Map::kStartNode) {
            frog->SetTarget(map.GetGraph().GetNode(id));
            frog->SetPostJumpInfo();
            break;
        }
    }
    from = d.Clips().size();
    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    EXPECT_GE(Find(question, 10, from), 0);
    EXPECT_TRUE(m.GetNumberSpoken());
    ASSERT_TRUE(Land(scene));
    if (map.GetRock(map.GetPath().back()->GetID())->m_bFrog) {
        frog->SetTarget(map.GetGraph().GetNode(A2Map::kStartNode));
        frog->SetPostJumpInfo();
    }
    from = d.Clips().size();
    ASSERT_TRUE(TapRock(scene, map.GetPath().back()->GetID()));
    EXPECT_EQ(Find(question, 10, from), -1);
    ASSERT_TRUE(Land(scene));

    // A diagonal wrong neighbour: the wrong-answer feedback only, no jump.
    const game::A2GraphNode* current = map.GetGraph().GetCurrentNode();
    int diagonal = -1;
    for (game::ENeighbours dir : {game::eUpRight, game::eDownRight, game::eDownLeft, game::eUpLeft}) {
        const game::A2GraphNode* n = current->GetNeighbour(dir);
        const auto& path = map.GetPath();
        if (n != nullptr && !map.IsCompletedRock(n) && std::find(path.begin(), path.end(), n) == path.end() &&
            !map.GetRock(n->GetID())->m_bFrog) {
            diagonal = n->GetID();
            break;
        }
    }
    ASSERT_GE(diagonal, 0);
    {
        d.Watch(map.GetRock(diagonal)->GetTileAnim(), "rock");
        const int here = map.GetGraph().GetCurrentNodeID();
        ASSERT_TRUE(TapRock(scene, diagonal));
        EXPECT_EQ(m.GetWaStep(), 1);
        EXPECT_FALSE(hero->GetFailSequence());
        ASSERT_TRUE(Unlocked(scene));
        EXPECT_EQ(Played("rock", "Wobble"), -1);
        EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), here);
    }
}

TEST_F(A2QuestionManagerTest, LevelThreeCrossesThreeTimesCountingEveryHop)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 3, 4, 5);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    game::A2Character* hero = map.GetCharacter();
    ASSERT_EQ(m.GetLevel(), 3u);
    ASSERT_EQ(m.GetSublevel(), 4u);
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_GE(Find("QTNA0135", 1), 0);
    EXPECT_LT(Find("QTNA0135", 1), Find("QTNA0137", 1));
    const char* const prefixes[3] = {"Quin_", "Tavi_", "Tollo_"};
    const char* const done[2] = {"QTQN0038", "QTTV0038"};
    const char* const handOver[2] = {"QTQN0034", "QTTV0034"};
    const auto& numbers = scene.GetDialogue().m_NumberVOs;
    for (int crossing = 0; crossing < 3; ++crossing) {
        SCOPED_TRACE(crossing);
        ASSERT_TRUE(Unlocked(scene));
        EXPECT_STREQ(hero->GetCharPrefix(), prefixes[crossing]);
        for (int hop = 0; hop < 6; ++hop) {
            SCOPED_TRACE(hop);
            // The frog keeps off the path.
            game::A2Frog* frog = map.GetFrog();
            frog->m_bActive = false;
            const int target = map.GetPath().back()->GetID();
            for (int id = 0; id < 12 && map.GetRock(target)->m_bFrog; ++id) {
                const game::A2GraphNode* n = map.GetGraph().GetNode(id);
                const auto& path = map.GetPath();
                if (std::find(path.begin(), path.end(), n) == path.end() && !map.IsCompletedRock(n)) {
                    frog->SetTarget(map.GetGraph().GetNode(id));
                    frog->SetPostJumpInfo();
                }
            }
            const int number = map.GetRock(target)->m_iNumber;
            ASSERT_GE(number, 1);
            const size_t from = d.Clips().size();
            ASSERT_TRUE(TapRock(scene, target));
            EXPECT_GE(Find(*numbers[size_t(number - 1)], 10, from), 0);
            if (crossing == 2 && hop == 5) {
                // The round end starts at once, saying the last number.
                EXPECT_EQ(m.GetState(), QuestionManager::eRoundComplete);
                EXPECT_GE(Find(*numbers[size_t(number - 1)], 1, from), 0);
            } else if (!map.GetPath().empty()) {
                ASSERT_TRUE(Land(scene));
            }
        }
        if (crossing < 2) {
            ASSERT_GE(d.StepUntil([&] { return Find(handOver[crossing], 1) >= 0; }, 400), 0);
            EXPECT_LT(Find(done[crossing], 1), Find(handOver[crossing], 1));
        }
    }
    EXPECT_TRUE(ActivityDriver::BadgeEarned(21));
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
    EXPECT_GE(Find("QTTL0022", 1), 0);
}


/// Input that cuts a script short: what the cut script still owed (the
/// hint's reset, the highlight's and the stylus prompt's hide, the intro's
/// cut-short, a closed input until the next crossing is set up) survives.
class A2InterruptTest : public A2QuestionManagerTest {
protected:
    /// Input open, the last clips silenced, so that a hint has a free voice.
    void Quiet(A2Scene& scene)
    {
        ASSERT_TRUE(Unlocked(scene));
        bv::SoundManager::sm_pInstance->Stop(1);
        bv::SoundManager::sm_pInstance->Stop(10);
        Driver().Step();
    }

    /// Puts the frog on rock id, hops off.
    static void PutFrog(A2Map& map, int id)
    {
        game::A2Frog* frog = map.GetFrog();
        frog->m_bActive = false;
        frog->SetTarget(map.GetGraph().GetNode(id));
        frog->SetPostJumpInfo();
    }

    /// A rock that is neither on the path, nor crossed, nor next to the
    /// character's rock, nor under the frog.
    static int FarWrongRock(A2Map& map)
    {
        const game::A2GraphNode* current = map.GetGraph().GetCurrentNode();
        for (int id = 0; id < 12; ++id) {
            const game::A2GraphNode* n = map.GetGraph().GetNode(id);
            const auto& path = map.GetPath();
            if (n != current && !current->IsNeighbour(n) && !map.IsCompletedRock(n) && !map.GetRock(id)->m_bFrog &&
                std::find(path.begin(), path.end(), n) == path.end())
                return id;
        }
        return -1;
    }

    /// The frog kept off the next rock of the path.
    static void FrogOffNextRock(A2Map& map)
    {
        if (map.GetFrog() == nullptr)
            return;
        map.GetFrog()->m_bActive = false;
        const int target = map.GetPath().back()->GetID();
        for (int id = 0; id < 12 && map.GetRock(target)->m_bFrog; ++id) {
            const game::A2GraphNode* n = map.GetGraph().GetNode(id);
            const auto& path = map.GetPath();
            if (std::find(path.begin(), path.end(), n) == path.end() && !map.IsCompletedRock(n))
                PutFrog(map, id);
        }
    }
};

/// The frog sits on the start rock before the first hop (the fright), or on
/// a straight neighbour of the character's rock (the fail jump).
class A2FrogTapDuringAHintTest : public A2InterruptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(A2FrogTapDuringAHintTest, LeavesLaterHintsWorking)
{
    const bool beforeFirstHop = GetParam();
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 2, 1, 7);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    game::A2Character* hero = map.GetCharacter();
    ASSERT_NE(map.GetFrog(), nullptr);
    ASSERT_TRUE(Unlocked(scene));
    int frogRock = A2Map::kStartNode;
    if (!beforeFirstHop) {
        FrogOffNextRock(map);
        ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
        ASSERT_TRUE(Land(scene));
        frogRock = StraightWrongRock(map);
        ASSERT_GE(frogRock, 0);
    }
    PutFrog(map, frogRock);
    Quiet(scene);

    // The hint queues its reset behind its question; the tap on the frog
    // comes before it is reached.
    scene.PressedHint();
    ASSERT_TRUE(m.GetHintPlaying());
    const int hints = m.GetHintCount();
    ASSERT_TRUE(d.TapAnimation(*map.GetRock(frogRock)->GetTileAnim()));
    EXPECT_TRUE(scene.IsInputLocked());
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_FALSE(hero->GetFailSequence());
    // A frog tap is no answer: the hint's state stays.
    EXPECT_EQ(m.GetState(), QuestionManager::ePlayHint);

    // The next press is a hint again, not just a click.
    EXPECT_FALSE(m.GetHintPlaying());
    Quiet(scene);
    scene.PressedHint();
    EXPECT_EQ(m.GetHintCount(), hints + 1);
    EXPECT_TRUE(m.GetHintPlaying());
}

INSTANTIATE_TEST_SUITE_P(FrightAndFailJump, A2FrogTapDuringAHintTest, ::testing::Bool());

TEST_F(A2InterruptTest, AHintDuringTheIntroLeavesTheTouchThatCutsItShort)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 1, 1, 3);
    A2QuestionManager& m = scene.GetQuestionManager();
    ASSERT_GE(d.StepUntil([&] { return Find("QTQN0032", 1) >= 0; }, 200), 0);
    // No question is asked yet: the hint leaves the intro's state alone.
    scene.PressedHint();
    EXPECT_EQ(m.GetState(), QuestionManager::eIntroduction);
    EXPECT_FALSE(m.GetHintPlaying());
    d.Tap(160, 220);
    EXPECT_FALSE(m.GetIntroAnim().IsVisible());
    EXPECT_EQ(m.GetState(), QuestionManager::eSetupQuestion);
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_EQ(m.GetState(), QuestionManager::eWaitForAnswer);
    // The set-up ran once: its question was asked once.
    size_t asked = 0;
    for (const auto& c : d.Clips())
        asked += c.name == "QTNA0131" && c.category == 1;
    EXPECT_EQ(asked, 1u);
}

TEST_F(A2InterruptTest, AWrongTapAfterAHopStillHidesTheHintsHighlight)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 1, 1, 3);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    ASSERT_TRUE(Land(scene));

    // Two hints: the question, then the next rock lit with the hint line.
    Quiet(scene);
    scene.PressedHint();
    ASSERT_GE(d.StepUntil([&] { return !m.GetHintPlaying(); }, 200), 0);
    Quiet(scene);
    scene.PressedHint();
    ASSERT_TRUE(scene.GetHighlight()->IsVisible());

    // The lit rock is hopped onto while the hint line still plays: the hide
    // waits behind the line when the hop ends and opens input.
    ASSERT_TRUE(d.TapAnimation(*map.GetRock(map.GetPath().back()->GetID())->GetTileAnim()));
    ASSERT_TRUE(Land(scene));
    ASSERT_TRUE(Unlocked(scene));
    ASSERT_TRUE(scene.GetHighlight()->IsVisible());
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(1));

    const int wrong = FarWrongRock(map);
    ASSERT_GE(wrong, 0);
    ASSERT_TRUE(d.TapAnimation(*map.GetRock(wrong)->GetTileAnim()));
    EXPECT_EQ(m.GetState(), QuestionManager::eFeedbackWa);
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_FALSE(scene.GetHighlight()->IsVisible());
    EXPECT_EQ(scene.GetHighlight()->GetCurrentSequenceHash(), bv::HashString("Idle"));
}

TEST_F(A2InterruptTest, AWrongTapDuringTheStylusPromptStillHidesTheStylus)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 1, 1, 3);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();

    // A hint's question holds the queue; the D-pad's prompt waits behind it.
    Quiet(scene);
    scene.PressedHint();
    d.Press(ActivityDriver::kUp);
    ASSERT_FALSE(scene.GetStylus()->IsVisible());
    // The question cut off: the prompt's lock is next. The first hop comes
    // in that frame, so its end opens input while the prompt shows.
    bv::SoundManager::sm_pInstance->Stop(1);
    ASSERT_GE(d.StepUntil([&] { return !m.GetHintPlaying(); }, 20), 0);
    ASSERT_FALSE(scene.IsInputLocked());
    ASSERT_TRUE(d.TapAnimation(*map.GetRock(A2Map::kStartNode)->GetTileAnim()));
    ASSERT_TRUE(Land(scene));
    ASSERT_TRUE(Unlocked(scene));
    ASSERT_TRUE(scene.GetStylus()->IsVisible());

    const int wrong = FarWrongRock(map);
    ASSERT_GE(wrong, 0);
    ASSERT_TRUE(d.TapAnimation(*map.GetRock(wrong)->GetTileAnim()));
    EXPECT_EQ(m.GetState(), QuestionManager::eFeedbackWa);
    ASSERT_TRUE(Unlocked(scene));
    EXPECT_FALSE(scene.GetStylus()->IsVisible());
}

TEST_F(A2InterruptTest, TheLastHopOfACrossingKeepsInputClosedUntilTheNextSetUp)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1, 2, 1, 5);
    A2QuestionManager& m = scene.GetQuestionManager();
    A2Map& map = scene.GetMap();
    game::A2Character* hero = map.GetCharacter();
    ASSERT_TRUE(Unlocked(scene));
    for (int hop = 0; hop < 6; ++hop) {
        SCOPED_TRACE(hop);
        FrogOffNextRock(map);
        ASSERT_TRUE(TapRock(scene, map.GetPath().back()->GetID()));
        if (!map.GetPath().empty()) {
            ASSERT_TRUE(Land(scene));
        }
    }
    ASSERT_TRUE(map.IsCrossingDone());
    // Frame by frame: the first frame with open input belongs to the next
    // crossing, set up and asked.
    ASSERT_GE(d.StepUntil([&] { return !scene.IsInputLocked(); }, 600), 0);
    EXPECT_EQ(m.GetState(), QuestionManager::eWaitForAnswer);
    EXPECT_STREQ(hero->GetCharPrefix(), "Tavi_");
    EXPECT_FALSE(map.IsCrossingDone());
    EXPECT_GE(Find("QTQN0034", 1), 0);
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), -1);
}

}  // namespace
