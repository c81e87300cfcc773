// The rock-hopping scene on the real title and the placeholder content: the
// field a crossing shows (counting rocks included), taps judged rock by rock
// (hops, wrong rocks, the frog, crossed rocks, same-symbol rocks out of turn,
// two rocks under one tap), the character's hops and the next crossing's
// hand-over, the frog's hops, the steam and reminder countdowns in frame
// time, the stylus prompt, the villain's cues and a teardown in mid-hop.
// The question flow's intro is dropped: crossings are set up here through
// the field's own set-up operations, as the flow does.

#include "common/GameSaveGame.h"
#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Frog.h"
#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A2Character;
using game::A2Frog;
using game::A2GraphNode;
using game::A2Map;
using game::A2Rock;
using game::A2Scene;
namespace AP = game::AssetPrefixes;

constexpr bv::u32 kScene = 13;
constexpr int kSaveIndex = 1;
const char kUnlockLine[] = "=================unlock in character update=================";
const char kClick[] = "h_OROM_DefaultClickSfx_6";

bv::Vector2 XY(const bv::Vector3& p) { return bv::Vector2(p.x, p.y); }

class A2SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.frameMs = 100;
        return options;
    }

    A2Scene& Open(bv::u32 level, bv::u32 sublevel, unsigned seed = 1, bool dropIntro = true)
    {
        ActivityDriver& d = Driver();
        d.Start();
        // The saved pair, and the debug pair over it (1 keeps the saved value).
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(kSaveIndex, uint8_t(level));
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(kSaveIndex, uint8_t(sublevel));
        bv::Settings::s_pSettings->SetU32Value("DiraDeza Level", level);
        bv::Settings::s_pSettings->SetU32Value("DiraDeza SubLevel", sublevel);
        bv::GameHost::SetRandomSeed(seed);
        EXPECT_TRUE(d.Open(kScene));
        A2Scene* scene = d.SceneAs<A2Scene>();
        EXPECT_NE(scene, nullptr);
        // The field is driven by hand here: the intro and its set-up are
        // dropped and input is opened.
        game::A2QuestionManager& manager = scene->GetQuestionManager();
        if (!dropIntro)
            return *scene;
        manager.GetSequencer().Empty();
        manager.SetState(QuestionManager::eWaitForAnswer);
        d.Step();
        return *scene;
    }

    /// What a question set-up does to the field, without its script.
    static void SetUpCrossing(A2Scene& scene, AP::EAssetPrefixes answer, std::vector<AP::EAssetPrefixes> distractors)
    {
        A2Map& map = scene.GetMap();
        map.ClearDistractorList();
        for (AP::EAssetPrefixes d : distractors)
            map.AddDistractor(A2Map::GetAssetPrefix(d));
        map.SetCurrentCANamePrefix(A2Map::GetAssetPrefix(answer));
        map.DisplayDistractors();
        map.DisplayPath();
    }

    static std::vector<int> PathIds(A2Scene& scene)
    {
        std::vector<int> ids;
        for (const A2GraphNode* n : scene.GetMap().GetPath())
            ids.push_back(n->GetID());
        return ids;
    }

    static bool OnPath(A2Scene& scene, int id)
    {
        const std::vector<int> ids = PathIds(scene);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    static std::string Shows(A2Scene& scene, int rock) { return scene.GetMap().GetRock(rock)->GetAnimString(); }

    /// The frog to rock id (flag and place), hops off.
    static void PutFrog(A2Scene& scene, int id)
    {
        A2Frog* frog = scene.GetMap().GetFrog();
        frog->m_bActive = false;
        frog->SetTarget(scene.GetMap().GetGraph().GetNode(id));
        frog->SetPostJumpInfo();
    }

    /// Once the flow has opened input again, with the hop's feedback
    /// silenced so that the tap's own sounds find a free voice.
    bool TapRock(A2Scene& scene, int id)
    {
        Driver().StepUntil([&] { return !scene.IsInputLocked(); }, 300);
        bv::SoundManager::sm_pInstance->Stop(1);
        bv::SoundManager::sm_pInstance->Stop(10);
        Driver().Step();
        return Driver().TapAnimation(*scene.GetMap().GetRock(id)->GetTileAnim());
    }

    /// Runs the frog's hop animation to its end and lets the frog see it.
    static void EndFrogHop(A2Frog* frog)
    {
        for (int i = 0; i < 100 && !frog->GetTileAnimation()->IsAnimEnded(); ++i)
            frog->GetTileAnimation()->Update(100);
        frog->Update(0);
    }

    /// Steps until the character's hop has ended.
    bool Land(A2Scene& scene)
    {
        A2Character* c = scene.GetMap().GetCharacter();
        return Driver().StepUntil([&] { return !c->GetJumping(); }, 100) >= 0;
    }

    size_t Count(const std::string& name, bv::u32 category, size_t from = 0)
    {
        const auto& clips = Driver().Clips();
        size_t n = 0;
        for (size_t i = from; i < clips.size(); ++i)
            n += clips[i].name == name && clips[i].category == category;
        return n;
    }

    /// Debug lines that start with the text (the device keeps their newline).
    static size_t CountLines(const std::string& text)
    {
        size_t n = 0;
        for (const std::string& line : ActivityDriver::DebugLines())
            n += line.rfind(text, 0) == 0;
        return n;
    }

    static bv::u32 State(A2Scene& scene) { return scene.GetQuestionManager().GetState(); }
};

TEST_F(A2SceneTest, CountingCrossingHopsByDirectionAndHandsOverToTheHero)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(3, 2);
    A2Map& map = scene.GetMap();
    A2Character* hero = map.GetCharacter();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(scene.GetQuestionManager().GetLevel(), 3u);
    ASSERT_EQ(scene.GetQuestionManager().GetSublevel(), 2u);
    EXPECT_EQ(map.GetLevel(), 3);
    EXPECT_EQ(State(scene), QuestionManager::eWaitForAnswer);
    ASSERT_NE(map.GetFrog(), nullptr);
    EXPECT_EQ(map.GetFrog()->m_tHopInterval, bv::Fixed(3));

    // Nine down to four from the start rock to the goal, every other rock blank.
    SetUpCrossing(scene, AP::NumberPrefix(9), {AP::eIdle});
    const std::vector<int> path = PathIds(scene);
    ASSERT_EQ(path.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int id = path[size_t(5 - i)];
        SCOPED_TRACE(id);
        EXPECT_EQ(Shows(scene, id), "N" + std::to_string(9 - i) + "_Black");
        EXPECT_EQ(map.GetRock(id)->m_iNumber, 9 - i);
        EXPECT_EQ(map.GetRock(id)->GetTileAnim()->GetCurrentSequenceHash(),
                  bv::HashString(("N" + std::to_string(9 - i) + "_Black").c_str()));
    }
    for (int id = 0; id < 12; ++id)
        if (!OnPath(scene, id)) {
            EXPECT_EQ(Shows(scene, id), "Idle");
            EXPECT_EQ(map.GetRock(id)->m_iNumber, -1);
        }
    EXPECT_EQ(map.GetAnswerPrefixes().front(), "N9_");
    EXPECT_EQ(map.GetAnswerPrefixes().back(), "N4_");

    // The frog to a blank rock away from the start.
    int frogRock = -1;
    for (int id : {0, 1, 2, 6, 7, 10, 11})
        if (!OnPath(scene, id) && frogRock < 0)
            frogRock = id;
    ASSERT_GE(frogRock, 0);
    PutFrog(scene, frogRock);
    d.Step();

    // The first hop: the start rock turns green, the character hops "On".
    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackCa);
    EXPECT_EQ(Shows(scene, A2Map::kStartNode), "N9_Green");
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), A2Map::kStartNode);
    EXPECT_EQ(map.GetCompletedRocks().size(), 1u);
    EXPECT_EQ(hero->GetCurrentAnim(), "Quin_On");
    EXPECT_EQ(map.GetAnswerPrefixes().front(), "N8_");
    const size_t unlocksBefore = CountLines(kUnlockLine);
    ASSERT_TRUE(Land(scene));
    // The hop's end snaps the character onto its rock, idles and unlocks.
    EXPECT_EQ(CountLines(kUnlockLine), unlocksBefore + 1);
    EXPECT_EQ(XY(hero->GetPosition()), XY(map.GetRock(A2Map::kStartNode)->GetTileAnim()->GetPosition()));
    EXPECT_EQ(hero->GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString("Quin_Idle"));
    EXPECT_TRUE(hero->GetTileAnimation()->GetLoop());

    // A blank rock far away is a wrong answer (no fail jump in the first step).
    scene.GetQuestionManager().SetState(QuestionManager::eWaitForAnswer);
    int far = -1;
    for (int id : {0, 1, 2, 3, 6, 7, 10, 11})
        if (!OnPath(scene, id) && id != frogRock && far < 0)
            far = id;
    ASSERT_GE(far, 0);
    ASSERT_TRUE(TapRock(scene, far));
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackWa);
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), A2Map::kStartNode);

    // The rest of the path, each hop named by its direction.
    for (int step = 1; step < 6; ++step) {
        SCOPED_TRACE(step);
        const A2GraphNode* from = map.GetGraph().GetCurrentNode();
        const A2GraphNode* next = map.GetPath().back();
        const game::ENeighbours dir = from->GetNeighbourDirection(next);
        ASSERT_TRUE(dir == game::eUp || dir == game::eRight);
        ASSERT_TRUE(TapRock(scene, next->GetID()));
        EXPECT_EQ(hero->GetCurrentAnim(), dir == game::eUp ? "Quin_HopUp" : "Quin_HopRight");
        EXPECT_EQ(Shows(scene, next->GetID()), "N" + std::to_string(9 - step) + "_Green");
        // The goal's hop is cut short below: with no final-jump script, the
        // queued hand-over runs at once and clears the hop.
        if (step < 5) {
            ASSERT_TRUE(Land(scene));
            EXPECT_EQ(XY(hero->GetPosition()), XY(map.GetRock(next->GetID())->GetTileAnim()->GetPosition()));
        }
    }
    // The goal: the crossing is counted and the next one is being prepared.
    EXPECT_EQ(map.GetCrossing(), 1);

    // The queued hand-over: the heroine's done and hand-over lines, then the
    // hero walks in and stands at the start on a fresh path.
    ASSERT_GE(d.StepUntil([&] { return scene.GetQuestionManager().GetSequencer().IsEmpty(); }, 300), 0);
    EXPECT_STREQ(hero->GetCharPrefix(), "Tavi_");
    EXPECT_FALSE(map.IsCrossingDone());
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), -1);
    EXPECT_EQ(map.GetPath().size(), 6u);
    EXPECT_EQ(State(scene), QuestionManager::eWaitForAnswer);
    EXPECT_EQ(Count("QTQN0038", 1), 1u);
    EXPECT_EQ(Count("QTQN0034", 1), 1u);
    const auto& clips = d.Clips();
    const auto done = std::find_if(clips.begin(), clips.end(), [](const ActivityDriver::Clip& c) { return c.name == "QTQN0038"; });
    const auto over = std::find_if(clips.begin(), clips.end(), [](const ActivityDriver::Clip& c) { return c.name == "QTQN0034"; });
    EXPECT_LT(done - clips.begin(), over - clips.begin());
    EXPECT_EQ(hero->GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString("Tavi_Idle"));
    EXPECT_TRUE(hero->GetTileAnimation()->GetLoop());
    EXPECT_EQ(XY(hero->GetPosition()),
              XY(scene.GetBackground()->GetPoint(bv::HashString("CharStart"), -1, bv::AnimInfo::kCurrentSequence)));

    // Hop names: diagonals take the entry before, first and shore hops theirs.
    const struct {
        game::ENeighbours dir;
        bool first, land;
        const char* name;
    } hops[] = {
        {game::eUp, false, false, "Tavi_HopUp"},       {game::eUpRight, false, false, "Tavi_HopUp"},
        {game::eRight, false, false, "Tavi_HopRight"}, {game::eDownRight, false, false, "Tavi_HopRight"},
        {game::eDown, false, false, "Tavi_HopDown"},   {game::eDownLeft, false, false, "Tavi_HopDown"},
        {game::eLeft, false, false, "Tavi_HopLeft"},   {game::eUpLeft, false, false, "Tavi_HopLeft"},
        {game::eLeft, true, false, "Tavi_On"},         {game::eLeft, false, true, "Tavi_Off"},
    };
    for (const auto& h : hops) {
        SCOPED_TRACE(h.name);
        hero->SetFirstRock(h.first);
        hero->SetJumpToLand(h.land);
        hero->SetJumpDirection(h.dir);
        EXPECT_EQ(hero->GetCurrentAnim(), h.name);
        EXPECT_EQ(hero->GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString(h.name));
        EXPECT_FALSE(hero->GetTileAnimation()->GetLoop());
    }
    hero->SetFirstRock(false);
    hero->SetJumpToLand(false);

    // The hop onto the goal ends at the background's "Rock3", not on the rock.
    const bv::Vector3 rock3 =
        scene.GetBackground()->GetPoint(bv::HashString("Rock3"), -1, bv::AnimInfo::kCurrentSequence);
    map.GetRock(3)->GetTileAnim()->SetPosition(bv::Vector2(bv::Fixed(200), bv::Fixed(60)));
    hero->SetLastRock(true);
    hero->Jump(game::eUp, map.GetRock(3));
    ASSERT_TRUE(Land(scene));
    EXPECT_EQ(XY(hero->GetPosition()), XY(rock3));
    EXPECT_FALSE(hero->GetLastRock());

    // A hop that ends under a script's fail flag neither snaps nor unlocks.
    hero->SetFailSequence(true);
    const size_t unlocks = CountLines(kUnlockLine);
    hero->Jump(game::eRight, map.GetRock(9));
    // The hop starts from the rock the previous one aimed at.
    const bv::Vector3 before = hero->GetPosition();
    EXPECT_EQ(XY(before), XY(map.GetRock(3)->GetTileAnim()->GetPosition()));
    ASSERT_TRUE(Land(scene));
    EXPECT_EQ(CountLines(kUnlockLine), unlocks);
    EXPECT_EQ(XY(hero->GetPosition()), XY(before));
    EXPECT_EQ(hero->GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString("Tavi_HopRight"));
    hero->SetFailSequence(false);

    // The level-3 frog hops every 3.0 s of visible time: 3025 ms of frames.
    A2Frog* frog = map.GetFrog();
    frog->m_bActive = true;
    frog->m_tHopTimer = frog->m_tHopInterval;
    frog->Update(3024);
    EXPECT_FALSE(frog->IsJumping());
    frog->Update(1);
    EXPECT_TRUE(frog->IsJumping());
}

TEST_F(A2SceneTest, TapsAreJudgedRockByRockWithTheFrogCrossedRocksAndSameSymbols)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(2, 1);
    A2Map& map = scene.GetMap();
    A2Character* hero = map.GetCharacter();
    ASSERT_NE(map.GetFrog(), nullptr);
    SetUpCrossing(scene, AP::eTriangle, {AP::eCircle});
    for (int id = 0; id < 12; ++id)
        EXPECT_EQ(Shows(scene, id), OnPath(scene, id) ? "Triangle_Black" : "Circle_Black") << id;
    // Rocks off the path and away from the start.
    std::vector<int> spare;
    for (int id : {0, 1, 2, 3, 6, 7, 10, 11})
        if (!OnPath(scene, id))
            spare.push_back(id);
    ASSERT_GE(spare.size(), 2u);

    // Before the first hop, the frog on the start rock: any tap meets it.
    PutFrog(scene, A2Map::kStartNode);
    d.Step();
    ASSERT_TRUE(TapRock(scene, spare[0]));
    EXPECT_EQ(Count("QTQN0041", 10), 1u);
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), -1);
    EXPECT_FALSE(hero->GetJumping());
    EXPECT_EQ(State(scene), QuestionManager::eWaitForAnswer);

    // Any rock but the start before the first hop: a click and the hint line.
    PutFrog(scene, spare[0]);
    ASSERT_TRUE(TapRock(scene, A2Map::kGoalNode));
    EXPECT_EQ(Count(kClick, 10), 1u);
    EXPECT_EQ(Count("QTNA0138", 1), 1u);
    EXPECT_EQ(State(scene), QuestionManager::eWaitForAnswer);

    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackCa);
    ASSERT_TRUE(Land(scene));

    // The goal is no neighbour but shows the answer: click and hint line.
    ASSERT_TRUE(TapRock(scene, A2Map::kGoalNode));

    EXPECT_EQ(Count(kClick, 10), 2u);
    EXPECT_EQ(Count("QTNA0138", 1), 2u);
    // The rock under the character is crossed: a click only.
    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    EXPECT_EQ(Count(kClick, 10), 3u);
    EXPECT_EQ(Count("QTNA0138", 1), 2u);
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackCa);
    // A distractor far away: wrong.
    ASSERT_TRUE(TapRock(scene, spare[1]));
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackWa);

    // One hop on: the start rock is crossed and now a neighbour.
    const int p1 = map.GetPath().back()->GetID();
    ASSERT_TRUE(TapRock(scene, p1));
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackCa);
    ASSERT_TRUE(Land(scene));
    ASSERT_EQ(map.GetGraph().GetCurrentNodeID(), p1);
    // The frog on a crossed neighbour: a click only.
    PutFrog(scene, A2Map::kStartNode);
    ASSERT_TRUE(TapRock(scene, A2Map::kStartNode));
    EXPECT_EQ(Count(kClick, 10), 4u);
    EXPECT_EQ(Count("QTQN0041", 10), 1u);

    // A neighbour that is neither crossed nor on the path.
    const A2GraphNode* current = map.GetGraph().GetCurrentNode();
    int side = -1;
    for (int dir = 0; dir < 8 && side < 0; ++dir)
        if (const A2GraphNode* n = current->GetNeighbour(game::ENeighbours(dir)))
            if (!OnPath(scene, n->GetID()) && !map.IsCompletedRock(n))
                side = n->GetID();
    ASSERT_GE(side, 0);
    // With the frog on it: the heroine's frog line, nothing counted.
    PutFrog(scene, side);
    scene.GetQuestionManager().SetState(QuestionManager::eWaitForAnswer);
    ASSERT_TRUE(TapRock(scene, side));
    EXPECT_EQ(Count("QTQN0041", 10), 2u);
    EXPECT_EQ(State(scene), QuestionManager::eWaitForAnswer);
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), p1);
    // Without it: wrong.
    PutFrog(scene, A2Map::kStartNode);
    ASSERT_TRUE(TapRock(scene, side));
    EXPECT_EQ(State(scene), QuestionManager::eFeedbackWa);
    // Showing the answer but not next: a click and the hint line.
    map.GetRock(side)->SetAnimString("Triangle_Black");
    scene.GetQuestionManager().SetState(QuestionManager::eWaitForAnswer);
    const size_t clicks = Count(kClick, 10);
    ASSERT_TRUE(TapRock(scene, side));
    EXPECT_EQ(Count(kClick, 10), clicks + 1);
    EXPECT_EQ(State(scene), QuestionManager::eWaitForAnswer);
    map.GetRock(side)->SetAnimString("Circle_Black");

    // Two rocks under one tap are judged in index order: the next path rock
    // and a distractor moved onto it.
    const int next = map.GetPath().back()->GetID();
    int other = -1;
    for (int id : spare)
        if (id != side && !map.GetRock(id)->m_bFrog && other < 0)
            other = id;
    ASSERT_GE(other, 0);
    map.GetRock(other)->GetTileAnim()->SetPosition(XY(map.GetRock(next)->GetTileAnim()->GetPosition()));
    d.Step();
    scene.GetQuestionManager().SetState(QuestionManager::eWaitForAnswer);
    ASSERT_TRUE(TapRock(scene, next));
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), next);
    // The hop first leaves a wrong answer as the last word; the other way
    // round the hop has it.
    EXPECT_EQ(State(scene), next < other ? QuestionManager::eFeedbackWa : QuestionManager::eFeedbackCa);
}

TEST_F(A2SceneTest, CountdownsStylusPromptVillainCuesAndTheFrogRunInFrameTime)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(2, 1, 1, false);
    A2Map& map = scene.GetMap();
    A2Character* hero = map.GetCharacter();
    A2Frog* frog = map.GetFrog();
    ASSERT_NE(frog, nullptr);
    EXPECT_EQ(frog->m_tHopInterval, bv::Fixed(4.5));
    EXPECT_FALSE(frog->m_bActive);
    // The lava loops in category 10, the scene's own sound.
    EXPECT_TRUE(scene.GetLavaLoop()->IsPlaying());
    EXPECT_TRUE(scene.GetLavaLoop()->GetLoop());
    EXPECT_EQ(Count("SFX_LavaAmbientLoop", 10), 1u);

    // A touch during the intro: the heroine stands idle at her start point.
    ASSERT_EQ(State(scene), QuestionManager::eIntroduction);
    d.Tap(160, 220);
    EXPECT_EQ(hero->GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString("Quin_Idle"));
    EXPECT_TRUE(hero->GetTileAnimation()->GetLoop());
    EXPECT_TRUE(hero->GetTileAnimation()->IsVisible());
    EXPECT_EQ(XY(hero->GetPosition()),
              XY(scene.GetBackground()->GetPoint(bv::HashString("CharStart"), -1, bv::AnimInfo::kCurrentSequence)));

    // The first crossing's set-up plays out.
    ASSERT_GE(d.StepUntil([&] { return !scene.IsInputLocked(); }, 300), 0);

    // The D-pad earns the stylus prompt: locked, shown, spoken, hidden a
    // second later, unlocked; a press meanwhile is not seen.
    bv::TileAnimation* stylus = scene.GetStylus();
    const size_t locks = CountLines("Input locked"), unlocks = CountLines("Input unlocked");
    const size_t clips = d.Clips().size();
    d.Watch(stylus, "stylus");
    d.Press(ActivityDriver::kUp);
    ASSERT_GE(d.StepUntil([&] { return stylus->IsVisible(); }, 10), 0);
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_EQ(CountLines("Input locked"), locks + 1);
    d.Press(ActivityDriver::kDown);
    ASSERT_GE(d.StepUntil([&] { return scene.GetQuestionManager().GetSequencer().IsEmpty(); }, 200), 0);
    EXPECT_FALSE(stylus->IsVisible());
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(CountLines("Input locked"), locks + 1);
    EXPECT_EQ(CountLines("Input unlocked"), unlocks + 1);
    EXPECT_EQ(Count("QTNA0228", 1, clips), 1u);
    ASSERT_FALSE(d.Sequences().empty());
    EXPECT_EQ(d.Sequences().front().sequence, bv::HashString("Show"));
    d.UnwatchAll();

    // Steam: 5.0 s of unlocked frame time (5042 ms), then every 3.0 s
    // (3025 ms), always over one of the first eight rocks, in front of the
    // character when it stands below.
    bv::TileAnimation* steam = scene.GetSteam();
    scene.SteamTimer() = bv::Fixed(5);
    scene.Update(5041);
    EXPECT_FALSE(steam->IsVisible());
    scene.Update(1);
    EXPECT_TRUE(steam->IsVisible());
    std::set<int> over;
    for (int puff = 0; puff < 16; ++puff) {
        SCOPED_TRACE(puff);
        EXPECT_EQ(scene.SteamTimer(), bv::Fixed(3));
        EXPECT_EQ(steam->GetCurrentSequenceHash(), bv::HashString("Steam"));
        EXPECT_EQ(steam->GetPosition().z, bv::Fixed(6));
        int rock = -1;
        for (int id = 0; id < 12; ++id)
            if (XY(map.GetRock(id)->GetTileAnim()->GetPosition()) == XY(steam->GetPosition()))
                rock = id;
        EXPECT_GE(rock, 0);
        EXPECT_LT(rock, 8);
        over.insert(rock);
        steam->SetVisible(false);
        scene.Update(3024);
        EXPECT_FALSE(steam->IsVisible());
        scene.Update(1);
        EXPECT_TRUE(steam->IsVisible());
    }
    EXPECT_GE(over.size(), 5u);
    // Locked input stops both countdowns.
    scene.LockInput();
    const bv::Fixed steamLeft = scene.SteamTimer(), reminderLeft = scene.ReminderTimer();
    scene.Update(6000);
    EXPECT_EQ(scene.SteamTimer(), steamLeft);
    EXPECT_EQ(scene.ReminderTimer(), reminderLeft);
    scene.UnlockInput();
    // The round end's 1000.0 s: no more steam.
    steam->SetVisible(false);
    scene.SteamTimer() = bv::Fixed(1000);
    scene.Update(30000);
    EXPECT_FALSE(steam->IsVisible());

    // The reminder: 10.0 s (10083 ms) of unlocked time, then 30.0 s again;
    // a stylus release restarts it.
    scene.ReminderTimer() = bv::Fixed(10);
    scene.Update(10082);
    EXPECT_GT(scene.ReminderTimer(), bv::Fixed());
    scene.Update(1);
    EXPECT_EQ(scene.ReminderTimer(), bv::Fixed(30));
    scene.ReminderTimer() = bv::Fixed(1);
    scene.StylusUp(bv::Vector2(bv::Fixed(160), bv::Fixed(220)));
    EXPECT_EQ(scene.ReminderTimer(), bv::Fixed(30));

    // The villain's cues: effects in category 10, lines in category 1,
    // whichever series they come from.
    EXPECT_EQ(scene.PlayFeedback(bv::HashString("SFX_GrawSizzle")), "SFX_GrawSizzle");
    EXPECT_EQ(scene.PlayFeedback(bv::HashString("QTGW0012")), "QTGW0012");
    EXPECT_EQ(scene.PlayFeedback(bv::HashString("QTGW0014")), "");
    const size_t before = d.Clips().size();
    bv::TileAnimation* graw = scene.GetGraw();
    graw->SetVisible(true);
    graw->Play(bv::HashString("Ending"), 0);
    ASSERT_GE(d.StepUntil([&] { return graw->IsAnimEnded(); }, 100), 0);
    d.Step(2);
    EXPECT_EQ(Count("SFX_GrawSizzle", 10, before), 1u);
    for (const char* line : {"QTGW0010", "QTGW0011", "QTGW0012", "QTGW0013"})
        EXPECT_EQ(Count(line, 1, before), 1u) << line;

    // The frog: a hop after 4.5 s of visible frame time (4538 ms).
    PutFrog(scene, 0);
    frog->m_bActive = true;
    frog->m_tHopTimer = frog->m_tHopInterval;
    frog->Update(4537);
    EXPECT_FALSE(frog->IsJumping());
    frog->Update(1);
    ASSERT_TRUE(frog->IsJumping());
    EXPECT_EQ(frog->m_tHopTimer, frog->m_tHopInterval);
    // Hidden, it does not count down.
    EndFrogHop(frog);
    ASSERT_FALSE(frog->IsJumping());
    frog->GetTileAnimation()->SetVisible(false);
    frog->m_tHopTimer = bv::Fixed(1);
    frog->Update(5000);
    EXPECT_EQ(frog->m_tHopTimer, bv::Fixed(1));
    frog->GetTileAnimation()->SetVisible(true);

    // Hops go straight, never onto the character's rock, and the rock flag
    // moves as the hop starts.
    map.GetGraph().SetCurrentNode(5);
    int refused = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        SCOPED_TRACE(attempt);
        // Called by hand while a hop runs, a refusal answers true (the hop
        // under way): the node tells.
        const A2GraphNode* from = frog->GetNode();
        frog->Jump();
        const A2GraphNode* to = frog->GetNode();
        if (to == from) {
            ++refused;
            continue;
        }
        const int dir = from->GetNeighbourDirection(to);
        EXPECT_TRUE(dir == 0 || dir == 2 || dir == 4 || dir == 6) << dir;
        EXPECT_NE(to->GetID(), 5);
        int flags = 0;
        for (int id = 0; id < 12; ++id)
            flags += map.GetRock(id)->m_bFrog;
        EXPECT_EQ(flags, 1);
        EXPECT_TRUE(map.GetRock(to->GetID())->m_bFrog);
    }
    EXPECT_GT(refused, 0);
    // A refused hop is tried again in the next frame: the timer stays run out.
    int retries = 0;
    for (int trial = 0; trial < 20; ++trial) {
        PutFrog(scene, 4);
        frog->m_bActive = true;
        EndFrogHop(frog);
        ASSERT_FALSE(frog->IsJumping());
        frog->m_tHopTimer = bv::Fixed();
        int frames = 0;
        while (!frog->IsJumping() && frames < 100) {
            frog->Update(1);
            if (!frog->IsJumping()) {
                EXPECT_LE(frog->m_tHopTimer, bv::Fixed());
            }
            ++frames;
        }
        ASSERT_TRUE(frog->IsJumping());
        EXPECT_NE(frog->GetNode()->GetID(), 5);
        retries += frames > 1;
    }
    EXPECT_GT(retries, 0);

    // Deleting the scene while the frog hops and the lava loops is clean.
    map.GetGraph().SetCurrentNode(-1);
    ASSERT_TRUE(frog->Jump());
    d.Exit();
}

TEST_F(A2SceneTest, LevelOneHasNoFrogNoSteamAndEndsTheRoundBehindTheLastHop)
{
    ActivityDriver& d = Driver();
    A2Scene& scene = Open(1, 1);
    A2Map& map = scene.GetMap();
    EXPECT_EQ(map.GetFrog(), nullptr);
    scene.SteamTimer() = bv::Fixed();
    scene.Update(100);
    EXPECT_FALSE(scene.GetSteam()->IsVisible());

    // No distractor at all: the rocks stay as they are, with one line.
    const size_t lines = CountLines("A2: no distractors");
    map.ClearDistractorList();
    map.DisplayDistractors();
    EXPECT_EQ(CountLines("A2: no distractors"), lines + 1);
    for (int id = 0; id < 12; ++id)
        EXPECT_EQ(map.GetRock(id)->GetTileAnim()->GetCurrentSequenceHash(), bv::HashString("Idle")) << id;

    SetUpCrossing(scene, AP::eTriangle, {AP::eIdle});
    d.Step();
    for (int hop = 0; hop < 6; ++hop) {
        SCOPED_TRACE(map.GetPath().size());
        ASSERT_TRUE(TapRock(scene, map.GetPath().back()->GetID()));
        if (!map.GetPath().empty()) {
            ASSERT_TRUE(Land(scene));
        }
    }
    EXPECT_TRUE(map.IsCrossingDone());
    EXPECT_EQ(map.GetCrossing(), 1);
    // The round end was queued behind the (final-jump) script.
    ASSERT_GE(d.StepUntil([&] { return State(scene) == QuestionManager::eRoundComplete; }, 20), 0);
    // Taps are ignored once the crossing is done, even with input open.
    scene.UnlockInput();
    const int node = map.GetGraph().GetCurrentNodeID();
    ASSERT_TRUE(d.TapAnimation(*map.GetRock(0)->GetTileAnim()));
    EXPECT_EQ(State(scene), QuestionManager::eRoundComplete);
    EXPECT_EQ(map.GetGraph().GetCurrentNodeID(), node);
}

}  // namespace
