#include "device/DeviceControl.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionPool.h"
#include "framework/Arena.h"
#include "framework/WallAgent.h"
#include "tests/framework/WorldFixture.h"

#include <gtest/gtest.h>

using bv::Fixed;
using bvfw::Arena;
using bvtest::LevelAgent;
using bvtest::make_level;

namespace {

class WorldSceneTest : public bvtest::WorldTest {
protected:
    /// Moves the view so that its left edge is at x.
    void ViewLeftAt(int x)
    {
        scene->view.GetCamera().SnapToPosition(bv::Vector3(Fixed(x + 160), Fixed(120), Fixed()));
    }
};

TEST_F(WorldSceneTest, ElementIdsAreTheHashesOfTheirNames)
{
    const struct {
        const char* name;
        bv::u32 id;
    } ids[] = {{"Arena", bvfw::WorldScene::kArena},
               {"Path", bvfw::WorldScene::kPath},
               {"Global", bvfw::WorldScene::kGlobal},
               {"StringTable", bvfw::WorldScene::kStringTable},
               {"dir", bvfw::PlatformerCharacter::kActionDir},
               {"guard", bvfw::PlatformerCharacter::kActionGuard},
               {"SoundFX", bvfw::PlatformerCharacter::kSoundFX},
               {"StateMarkers", bvfw::PlatformerCharacter::kStateMarkers},
               {"passthroughPlatform", bvfw::PlatformerCharacter::kPassthroughPool}};
    for (const auto& e : ids) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(bvtest::djb2(e.name), e.id);
    }
    EXPECT_EQ(bvtest::djb2("Arena"), 215447628u);
}

TEST_F(WorldSceneTest, OneArenaHasNoNextArena)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(-20, 400)}))));
    s.InitCurrentArenas();
    ASSERT_NE(s.GetCurrentArena(), nullptr);
    EXPECT_EQ(s.GetNextArena(), nullptr);
    EXPECT_EQ(s.GetCameraArena(), s.GetCurrentArena());
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(400));
    ViewLeftAt(5000);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
    EXPECT_EQ(s.transitions, 0);
    s.GotoNextArena();
    EXPECT_EQ(s.nextLevelCalls, 1);
}

TEST_F(WorldSceneTest, ThreeArenasMoveOnWhenTheViewPassesTheCurrentOne)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(0, 400), ArenaElement(400, 800), ArenaElement(800, 1200)}))));
    s.InitCurrentArenas();
    Arena* a0 = s.GetArena(0);
    Arena* a1 = s.GetArena(1);
    Arena* a2 = s.GetArena(2);
    EXPECT_EQ(s.GetCurrentArena(), a0);
    EXPECT_EQ(s.GetNextArena(), a1);
    EXPECT_TRUE(a0->IsLoaded() && a1->IsLoaded() && !a2->IsLoaded());
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(800));
    EXPECT_TRUE(s.agents.ContainsAgent(a0) && s.agents.ContainsAgent(a1));

    ViewLeftAt(399);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArena(), a0);
    // The right limit is arena 0's own again until it is done (it has no agents,
    // but it has not been updated yet).
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(400));

    ViewLeftAt(400);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArenaIndex(), 1);
    EXPECT_EQ(s.GetCurrentArena(), a1);
    EXPECT_EQ(s.GetCameraArena(), a1);
    EXPECT_EQ(s.GetNextArena(), a2);
    EXPECT_TRUE(a2->IsLoaded());
    EXPECT_FALSE(a0->IsLoaded());
    EXPECT_EQ(s.transitions, 1);
    EXPECT_EQ(s.GetCameraLimitLeft(), Fixed(400));
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(800));
    EXPECT_FALSE(s.agents.ContainsAgent(a0));
    EXPECT_TRUE(s.agents.ContainsAgent(a2));
    // A request moves on wherever the view is.
    ViewLeftAt(0);
    s.GotoNextArena();
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArena(), a2);
    EXPECT_EQ(s.GetNextArena(), nullptr);
    s.GotoNextArena();
    EXPECT_EQ(s.nextLevelCalls, 1);
}

TEST_F(WorldSceneTest, ADoneArenaOpensTheNextArenasRightLimit)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(0, 400), ArenaElement(400, 800), ArenaElement(800, 1200)}))));
    s.InitCurrentArenas();
    s.agents.Update(16);
    ASSERT_TRUE(s.GetArena(0)->IsDone());
    ViewLeftAt(0);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(800));
    EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
}

TEST_F(WorldSceneTest, ArenaKeysFollowArenaOrderWhateverComesBetween)
{
    auto& s = MakeScene();
    bvtest::LevelArena global;
    global.agents = {LevelAgent{"Probe"}};
    const std::string text =
        make_level({{"StringTable", bvtest::string_table_body({"zero", "one"})},
                    ArenaElement(0, 100),
                    {"Global", arena_body(global)},
                    {"Path", bvtest::path_body(3)},
                    ArenaElement(100, 200),
                    {"Path", bvtest::path_body(2)},
                    {"Unknown", "word"},
                    ArenaElement(200, 300)});
    ASSERT_TRUE(s.LoadLevel(WriteLevel(text)));
    ASSERT_EQ(s.GetArenaCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetArena(i)->GetLeft(), 100 * i);
        EXPECT_EQ(s.GetArena(i)->GetArenaIndex(), i);
        EXPECT_EQ(s.FindArenaIndex(s.GetArena(i)), i);
    }
    // The second "Path" replaces the first.
    EXPECT_EQ(s.GetPathCount(), 2u);
    EXPECT_EQ(s.GetPath(1).GetArcLength(), Fixed(10));
    EXPECT_EQ(s.GetStringById(1), "one");
    EXPECT_EQ(s.GetStringById(2), "");
    ASSERT_NE(s.GetGlobalArena(), nullptr);
    EXPECT_EQ(s.GetGlobalArena()->GetArenaIndex(), -1);
    EXPECT_TRUE(s.GetGlobalArena()->IsLoaded());
    EXPECT_TRUE(s.agents.ContainsAgent(s.GetGlobalArena()));
    EXPECT_EQ(s.FindArenaIndex(s.GetGlobalArena()), -1);
}

TEST_F(WorldSceneTest, IndexPastTheArenasIsResetAndOnlyInitRaisesANegativeLeft)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(-50, 400), ArenaElement(-30, 800)}))));
    s.SetCurrentArenaIndex(2);
    s.InitCurrentArenas();
    EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
    EXPECT_EQ(s.GetCameraLimitLeft(), Fixed());
    ViewLeftAt(0);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCameraLimitLeft(), Fixed(-50));
    s.GotoNextArena();
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCameraLimitLeft(), Fixed(-30));
}

TEST_F(WorldSceneTest, GameLockDecidesWhoUpdates)
{
    auto& s = MakeScene();
    const auto holder = [](bv::u32 h) { return bvfw::LockHolder::eLockHolder(h); };
    s.Update(16);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 1u);
    EXPECT_EQ(s.GetStopWatch().GetElapsed(), 16u);
    s.AcquireGameLock(holder(3));
    s.AcquireGameLock(holder(2));
    EXPECT_EQ(s.GetLockHolder(), holder(3));
    s.Update(16);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 1u);
    s.ReleaseGameLock(holder(2));
    EXPECT_EQ(s.GetLockHolder(), holder(3));
    EXPECT_FALSE(s.HasPermissionToUpdate(holder(2)));
    s.ReleaseGameLock(holder(3));
    s.AcquireGameLock(holder(2));
    s.Update(20);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 2u);
    EXPECT_EQ(s.GetStopWatch().GetElapsed(), 36u);
}

TEST_F(WorldSceneTest, LoadingTwiceDoesNothingAndAnUnreadableFileLoadsNothing)
{
    auto& s = MakeScene();
    EXPECT_FALSE(s.LoadLevel(tree_->Title("Levels/missing.txt")));
    EXPECT_FALSE(s.IsLevelLoaded());
    const std::string path = WriteLevel(make_level({ArenaElement(0, 100)}));
    ASSERT_TRUE(s.LoadLevel(path));
    EXPECT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(0, 1), ArenaElement(1, 2)}), "other.txt")));
    EXPECT_EQ(s.GetArenaCount(), 1u);
    s.InitCurrentArenas();
    s.UnloadLevel();
    EXPECT_FALSE(s.IsLevelLoaded());
    EXPECT_EQ(s.GetArenaCount(), 0u);
    EXPECT_EQ(s.agents.GetAgentCount(), 0u);
    // Nothing to do without arenas.
    s.InitCurrentArenas();
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArena(), nullptr);
}

TEST_F(WorldSceneTest, ForegroundOnlyWhenBothTileFilesExist)
{
    const struct {
        const char* what;
        bool til;
        bool tex;
        bool loaded;
    } cases[] = {{"none", false, false, false}, {"index only", true, false, false},
                 {"texture only", false, true, false}, {"both", true, true, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "L" + std::to_string(n++);
        if (c.til)
            bvtest::TempDir::WriteFile(tree_->Title("Levels/" + name + "_FG.til"), "x");
        if (c.tex)
            bvtest::TempDir::WriteFile(tree_->Title("Levels/" + name + "_FG-tiled.tex"), "x");
        auto& s = MakeScene();
        s.LoadBackgrounds(name);
        EXPECT_EQ(s.IsForegroundLoaded(), c.loaded);
    }
}

TEST_F(WorldSceneTest, HotKeysOnlyWithCheats)
{
    bv::Input::Create(1);
    auto& s = MakeScene(true);
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(0, 400), ArenaElement(400, 800)}))));
    s.InitCurrentArenas();
    bv::Controller* c = bv::Input::s_pInput->GetController(0);
    const auto press = [&](bv::u32 held, bv::u32 triggered) {
        c->held = held;
        c->triggered = triggered;
        return s.HandleInput(s.view);
    };
    for (bool cheats : {false, true}) {
        SCOPED_TRACE(cheats);
        device::SetCheatsEnabled(cheats);
        const bool drawBefore = s.physicsEngine->m_bDraw;
        EXPECT_EQ(press(0x40, 0x2), cheats);
        EXPECT_EQ(s.physicsEngine->m_bDraw, cheats ? !drawBefore : drawBefore);
        const int levels = s.nextLevelCalls;
        EXPECT_EQ(press(0x40, 0x4), cheats);
        EXPECT_EQ(s.nextLevelCalls, levels + (cheats ? 1 : 0));
    }
    // Left shoulder and left: the next arena is requested.
    EXPECT_TRUE(press(0x40, 0x8));
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArenaIndex(), 1);
    // The free camera moves by 5 per held direction, with or without cheats.
    device::SetCheatsEnabled(false);
    s.view.GetCamera().SnapToPosition(bv::Vector3(Fixed(100), Fixed(100), Fixed()));
    EXPECT_FALSE(press(0x80 | 0x2 | 0x4, 0));
    EXPECT_TRUE(s.IsFreeCameraOn());
    EXPECT_EQ(s.view.GetCamera().m_position, bv::Vector3(Fixed(105), Fixed(105), Fixed()));
    EXPECT_FALSE(press(0, 0));
    EXPECT_FALSE(s.IsFreeCameraOn());
}

TEST_F(WorldSceneTest, ReloadingWithACharacterAgainstAWallIsSafe)
{
    auto& s = MakeScene(true);
    bv::CollisionPool* bodies = s.poolMap->AddDefinition("bodies", 0xFFFFFFFFu, false);
    bv::CollisionPool* walls = s.poolMap->AddDefinition("walls", 0xFFFFFFFFu, false);
    s.physicsEngine->ProcessAllocation();
    bodies->interactsWith(*walls, bv::InteractionType::eResolveAndNotify);
    // The scene's own barrier, a wall, stays in its pool across levels.
    walls->addHull(const_cast<bv::RectangleHull*>(&s.GetArenaBarrier(0)));
    const LevelAgent guard("Guard", 2, -10);
    const std::string path = WriteLevel(make_level({ArenaElement(0, 400, {guard})}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(s.LoadLevel(path));
        s.InitCurrentArenas();
        auto* character = static_cast<bvfw::PlatformerCharacter*>(s.GetCurrentArena()->GetAgentById(0));
        ASSERT_NE(character, nullptr);
        bodies->addHull(&character->GetCollisionHull());
        int contacts = 0;
        bv::CollisionNotifier counter{&contacts, [](void* n, const bv::CollisionInfo& info) {
                                          if (info.m_pFirst->m_pOwner != nullptr &&
                                              info.m_pFirst->m_pOwner->IsA(bvfw::WallAgent::typeInfo))
                                              ++*static_cast<int*>(n);
                                      },
                                      nullptr};
        character->GetCollisionHull().AddNotifier(&counter);
        for (int i = 0; i < 3; ++i) {
            s.agents.Update(16);
            s.GetCurrentArena()->PrePhysics();
            s.physicsEngine->step(1);
            s.GetCurrentArena()->PostPhysics();
        }
        EXPECT_GT(contacts, 0);
        character->GetCollisionHull().RemoveNotifier(&counter);
        bodies->removeHull(&character->GetCollisionHull());
        s.UnloadLevel();
        EXPECT_TRUE(s.GetArenaBarrier(0).m_pOwner->IsA(bvfw::WallAgent::typeInfo));
        s.physicsEngine->step(1);
    }
    walls->removeHull(const_cast<bv::RectangleHull*>(&s.GetArenaBarrier(0)));
}

TEST_F(WorldSceneTest, DamagedLevelsAreRefusedWithOneLine)
{
    const std::string word(10000, 'w');
    const struct {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"arena counts too large", make_level({{"Arena", "a 0 0 10 0 10 4000000000 0 0 0"}}), false},
        {"arena count negative", make_level({{"Arena", "a 0 0 10 0 10 -1 0 0 0"}}), false},
        {"attributes past the total", make_level({{"Arena", "a 0 0 10 0 10 1 0 0 0 5 n 0 1 0 0 7 7"}}), false},
        {"actions past the total", make_level({{"Arena", "a 0 0 10 0 10 0 0 1 0 3 1 2 3"}}), false},
        {"truncated arena", make_level({{"Arena", "a 0 0 10 0 10 2 0 0 0 5 n 0 0 1"}}), false},
        {"path count too large", make_level({{"Path", "p 0 3000000000"}}), false},
        {"string count too large", make_level({{"StringTable", "s 0 99999\nonly\n"}}), false},
        {"long arena name", make_level({{"Arena", word + " 0 0 10 0 10 0 0 0 0"}}), true},
        {"long unknown word", make_level({ArenaElement(0, 1), {"Unknown", word}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = MakeScene();
        device::ClearDebugLines();
        EXPECT_EQ(s.LoadLevel(WriteLevel(c.text)), c.loads);
        EXPECT_EQ(s.IsLevelLoaded(), c.loads);
        int own = 0;
        for (const std::string& line : device::DebugLines())
            if (line.rfind("ARENA:", 0) == 0 || line.rfind("WORLD:", 0) == 0 || line.rfind("STRINGS:", 0) == 0 ||
                (line.rfind("LEVEL: ", 0) == 0 && line.find("cut to") != std::string::npos))
                ++own;
        EXPECT_EQ(own, 1);
        if (!c.loads) {
            EXPECT_EQ(s.GetArenaCount(), 0u);
        }
    }
}

TEST_F(WorldSceneTest, ReleasingTheFreeCameraFollowsTheTrackedCharacterAgain)
{
    bv::Input::Create(1);
    auto& s = MakeScene(true);
    bvtest::LevelArena global;
    global.agents = {LevelAgent("Guard", 50, 60)};
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({{"Global", arena_body(global)}, ArenaElement(0, 400)}))));
    s.InitCurrentArenas();
    auto* guard = static_cast<bvfw::PlatformerCharacter*>(s.GetGlobalArena()->GetAgentById(0));
    ASSERT_NE(guard, nullptr);
    bv::Camera& camera = s.view.GetCamera();
    s.TrackCharacter(&camera, guard);
    EXPECT_EQ(s.GetTrackedCharacter(), guard);
    EXPECT_EQ(camera.m_pTarget, &guard->GetPositionReference());
    bv::Controller* c = bv::Input::s_pInput->GetController(0);
    c->held = 0x80 | 0x4;
    EXPECT_FALSE(s.HandleInput(s.view));
    // The free camera lets go of the character...
    EXPECT_EQ(camera.m_pTarget, &camera.m_ownTarget);
    c->held = 0;
    EXPECT_FALSE(s.HandleInput(s.view));
    // ...and takes it up again on release.
    EXPECT_FALSE(s.IsFreeCameraOn());
    EXPECT_TRUE(camera.m_tracking);
    EXPECT_EQ(camera.m_pTarget, &guard->GetPositionReference());
}

TEST_F(WorldSceneTest, UnloadingDropsTheTrackedCharacterItDeletes)
{
    bv::Input::Create(1);
    bvtest::LevelArena global;
    global.agents = {LevelAgent("Guard", 50, 60)};
    const std::string text = make_level({{"Global", arena_body(global)}, ArenaElement(0, 400)});
    // Unloaded while the camera follows the character, and while the free
    // camera is held (released afterwards, it must not take the character up).
    for (bool freeCamera : {false, true}) {
        SCOPED_TRACE(freeCamera);
        auto& s = MakeScene(true);
        ASSERT_TRUE(s.LoadLevel(WriteLevel(text)));
        s.InitCurrentArenas();
        auto* guard = static_cast<bv::Character*>(s.GetGlobalArena()->GetAgentById(0));
        ASSERT_NE(guard, nullptr);
        bv::Camera& camera = s.view.GetCamera();
        s.TrackCharacter(&camera, guard);
        bv::Controller* c = bv::Input::s_pInput->GetController(0);
        c->held = freeCamera ? 0x80 | 0x4 : 0;
        s.HandleInput(s.view);
        s.UnloadLevel();
        EXPECT_EQ(s.GetTrackedCharacter(), nullptr);
        c->held = 0;
        s.HandleInput(s.view);
        EXPECT_FALSE(camera.m_tracking);
        EXPECT_EQ(camera.m_pTarget, &camera.m_ownTarget);
        const bv::Vector3 before = camera.m_position;
        s.view.Update(16);
        EXPECT_EQ(camera.m_position, before);
    }
}

TEST_F(WorldSceneTest, ALevelCutShortIsRefusedWholeWithOneLine)
{
    const std::string first = make_level({ArenaElement(0, 100)});
    const std::string second = make_level({ArenaElement(100, 200)});
    const struct {
        const char* what;
        std::string text;
        size_t byte;
        const char* why;
    } cases[] = {
        {"stray word between arenas", first + "stray\n" + second, first.size(), "not an element id"},
        {"element with nothing after it", first + second + std::to_string(bvtest::djb2("Arena")), (first + second).size(),
         "has no body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = MakeScene();
        device::ClearDebugLines();
        const std::string path = WriteLevel(c.text);
        EXPECT_FALSE(s.LoadLevel(path));
        EXPECT_FALSE(s.IsLevelLoaded());
        EXPECT_EQ(s.GetArenaCount(), 0u);
        EXPECT_EQ(s.agents.GetAgentCount(), 0u);
        const std::vector<std::string> lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[" + path + "]"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("byte " + std::to_string(c.byte)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

TEST_F(WorldSceneTest, WindowsLineEndsReadLikeUnixOnes)
{
    std::string text = make_level({{"StringTable", bvtest::string_table_body({"zero", "one"})},
                                   ArenaElement(0, 100),
                                   {"StringTable", bvtest::string_table_body({"front"})},
                                   ArenaElement(100, 200)});
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\r\n");
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(text)));
    EXPECT_EQ(s.GetArenaCount(), 2u);
    ASSERT_EQ(s.GetStringTable().GetCount(), 3u);
    EXPECT_EQ(s.GetStringById(0), "front");
    EXPECT_EQ(s.GetStringById(1), "zero");
    EXPECT_EQ(s.GetStringById(2), "one");
}

TEST_F(WorldSceneTest, AReloadedLevelStartsAtItsFirstArena)
{
    const std::string three = make_level({ArenaElement(0, 400), ArenaElement(400, 800), ArenaElement(800, 1200)});
    const std::string other = make_level({ArenaElement(0, 10), ArenaElement(10, 20), ArenaElement(20, 30)});
    // Left at arena 2, or with a move to the next arena still pending.
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending);
        auto& s = MakeScene();
        ASSERT_TRUE(s.LoadLevel(WriteLevel(three)));
        s.InitCurrentArenas();
        ViewLeftAt(0);
        for (int moves = pending ? 0 : 2; moves > 0; --moves) {
            s.GotoNextArena();
            s.TransitionArenas(s.view);
        }
        if (pending)
            s.GotoNextArena();
        else
            ASSERT_EQ(s.GetCurrentArenaIndex(), 2);
        s.UnloadLevel();
        EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
        ASSERT_TRUE(s.LoadLevel(WriteLevel(other, "other.txt")));
        s.InitCurrentArenas();
        EXPECT_EQ(s.GetCameraLimitRight(), Fixed(20));
        s.TransitionArenas(s.view);
        EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
        EXPECT_EQ(s.GetCurrentArena(), s.GetArena(0));
        EXPECT_EQ(s.GetNextArena(), s.GetArena(1));
    }
}

}  // namespace
