/*
 * Exercises WorldScene through TestWorldScene. Level text built with make_level is written under
 * the title's Levels folder and loaded by path. Arenas are then chained, transitioned and unloaded
 * while the tests read current and next arenas, camera limits, the agent list, and the counters
 * TestWorldScene keeps for next-level and start-level calls. Other tests cover refused or
 * cut-short level files and the single debug line each produces, the game lock, hot keys and the
 * free camera, camera tracking across an unload, Enter, and debug handles. WorldSceneDrawTest
 * loads a tile background and foreground, scrolls them with the camera and reads back GL pixels to
 * check the order in which background, world animations, foreground and overlay are drawn.
 */
#include "device/DeviceControl.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionPool.h"
#include "framework/Arena.h"
#include "framework/WallAgent.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/TileMapBuilder.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <array>
#include <cmath>
#include <cstdio>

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
        // The camera position is the view's centre, so x + 160 and 120 put the top-left at (x, 0)
        // for a 320 by 240 view.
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
    // Each element or callback id must equal the djb2 hash of its name, as written in level files.
    for (const auto& e : ids) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(bvtest::djb2(e.name), e.id);
    }
    // One literal value pins the hash function itself, not only agreement between the two sides.
    EXPECT_EQ(bvtest::djb2("Arena"), 215447628u);
}

TEST_F(WorldSceneTest, OneArenaHasNoNextArena)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(-20, 400)}))));
    s.InitCurrentArenas();
    ASSERT_NE(s.GetCurrentArena(), nullptr);
    // A single arena has no next arena, so the camera's right limit is its own right edge, 400.
    EXPECT_EQ(s.GetNextArena(), nullptr);
    EXPECT_EQ(s.GetCameraArena(), s.GetCurrentArena());
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(400));
    // A view far past the arena's right edge still causes no transition when there is nowhere to
    // go.
    ViewLeftAt(5000);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
    EXPECT_EQ(s.transitions, 0);
    // With no next arena, a request to move on asks for the next level instead.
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
    // Only the current arena and the one after it are loaded and in the agent list, and the right
    // limit stretches to the next arena's right edge, 800.
    EXPECT_TRUE(a0->IsLoaded() && a1->IsLoaded() && !a2->IsLoaded());
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(800));
    EXPECT_TRUE(s.agents.ContainsAgent(a0) && s.agents.ContainsAgent(a1));

    // The view stops one short of arena 0's right edge, so there is no transition yet.
    ViewLeftAt(399);
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArena(), a0);
    // The right limit is arena 0's own again until it is done (it has no agents,
    // but it has not been updated yet).
    EXPECT_EQ(s.GetCameraLimitRight(), Fixed(400));

    // When the view's left edge reaches 400 the scene moves on: arena 0 is unloaded and dropped
    // from the agents, arena 2 is loaded, and the limits become arena 1's own 400 to 800.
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
    // The request is carried out by the next TransitionArenas, although the view sits at 0.
    s.GotoNextArena();
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArena(), a2);
    EXPECT_EQ(s.GetNextArena(), nullptr);
    // From the last arena a further request goes to the next level.
    s.GotoNextArena();
    EXPECT_EQ(s.nextLevelCalls, 1);
}

TEST_F(WorldSceneTest, ADoneArenaOpensTheNextArenasRightLimit)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(0, 400), ArenaElement(400, 800), ArenaElement(800, 1200)}))));
    s.InitCurrentArenas();
    // Updating the agents lets arena 0, which has no agents, become done. The next transition then
    // opens the right limit to arena 1's 800 without leaving arena 0.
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
    // Arenas are interleaved with a string table, a global arena, two paths and an unknown
    // element; only the arenas take indices, and they take them in file order.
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
    // Id 1 is the second string, and an id past the table gives an empty string.
    EXPECT_EQ(s.GetStringById(1), "one");
    EXPECT_EQ(s.GetStringById(2), "");
    ASSERT_NE(s.GetGlobalArena(), nullptr);
    // The global arena has index -1, is loaded at once, and is not found among the ordered arenas.
    EXPECT_EQ(s.GetGlobalArena()->GetArenaIndex(), -1);
    EXPECT_TRUE(s.GetGlobalArena()->IsLoaded());
    EXPECT_TRUE(s.agents.ContainsAgent(s.GetGlobalArena()));
    EXPECT_EQ(s.FindArenaIndex(s.GetGlobalArena()), -1);
}

TEST_F(WorldSceneTest, IndexPastTheArenasIsResetAndOnlyInitRaisesANegativeLeft)
{
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(-50, 400), ArenaElement(-30, 800)}))));
    // An index past the two arenas is reset to 0 by InitCurrentArenas.
    s.SetCurrentArenaIndex(2);
    s.InitCurrentArenas();
    EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
    // Init gives a left limit of 0 even though the arena starts at -50. Later transitions use the
    // arenas' own lefts, first -50 and then -30.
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
    // Without a lock holder the scene updates: one update, 16 elapsed.
    s.Update(16);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 1u);
    EXPECT_EQ(s.GetStopWatch().GetElapsed(), 16u);
    s.AcquireGameLock(holder(3));
    // The first holder keeps the lock and a second acquire does not replace it; the scene's own
    // update is skipped while 3 holds it.
    s.AcquireGameLock(holder(2));
    EXPECT_EQ(s.GetLockHolder(), holder(3));
    s.Update(16);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 1u);
    // A release by a holder that does not hold the lock changes nothing.
    s.ReleaseGameLock(holder(2));
    EXPECT_EQ(s.GetLockHolder(), holder(3));
    EXPECT_FALSE(s.HasPermissionToUpdate(holder(2)));
    s.ReleaseGameLock(holder(3));
    s.AcquireGameLock(holder(2));
    // Once 3 has released and 2 holds the lock, the scene updates again: two updates, with 16 + 20
    // = 36 elapsed.
    s.Update(20);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 2u);
    EXPECT_EQ(s.GetStopWatch().GetElapsed(), 36u);
}

TEST_F(WorldSceneTest, LoadingTwiceDoesNothingAndAnUnreadableFileLoadsNothing)
{
    auto& s = MakeScene();
    // A missing file loads nothing and leaves no level marked loaded.
    EXPECT_FALSE(s.LoadLevel(tree_->Title("Levels/missing.txt")));
    EXPECT_FALSE(s.IsLevelLoaded());
    const std::string path = WriteLevel(make_level({ArenaElement(0, 100)}));
    ASSERT_TRUE(s.LoadLevel(path));
    // A second load while a level is loaded returns true but keeps the first level's single arena.
    EXPECT_TRUE(s.LoadLevel(WriteLevel(make_level({ArenaElement(0, 1), ArenaElement(1, 2)}), "other.txt")));
    EXPECT_EQ(s.GetArenaCount(), 1u);
    s.InitCurrentArenas();
    // Unloading removes arenas and their agents; init and transition afterwards leave no current
    // arena.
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
        // A fresh name per case, so files written for earlier cases cannot satisfy later ones.
        const std::string name = "L" + std::to_string(n++);
        if (c.til)
            bvtest::TempDir::WriteFile(tree_->Title("Levels/" + name + "_FG.til"), "x");
        if (c.tex)
            bvtest::TempDir::WriteFile(tree_->Title("Levels/" + name + "_FG-tiled.tex"), "x");
        auto& s = MakeScene();
        // The foreground needs both the name's _FG.til and _FG-tiled.tex files; either one alone
        // is not enough.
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
    // Sets the controller's held and triggered bits and returns whether HandleInput reports the
    // input as handled.
    const auto press = [&](bv::u32 held, bv::u32 triggered) {
        c->held = held;
        c->triggered = triggered;
        return s.HandleInput(s.view);
    };
    for (bool cheats : {false, true}) {
        SCOPED_TRACE(cheats);
        device::SetCheatsEnabled(cheats);
        // Read before the press, since the key flips the physics engine's draw flag from whatever
        // it was.
        const bool drawBefore = s.physicsEngine->m_bDraw;
        // With 0x40 held, triggering 0x2 toggles the physics draw flag and triggering 0x4 asks for
        // the next level, but only while cheats are enabled. Otherwise both are ignored and
        // HandleInput returns false.
        EXPECT_EQ(press(0x40, 0x2), cheats);
        EXPECT_EQ(s.physicsEngine->m_bDraw, cheats ? !drawBefore : drawBefore);
        const int levels = s.nextLevelCalls;
        EXPECT_EQ(press(0x40, 0x4), cheats);
        EXPECT_EQ(s.nextLevelCalls, levels + (cheats ? 1 : 0));
    }
    // Left shoulder and left: the next arena is requested.
    EXPECT_TRUE(press(0x40, 0x8));
    // The requested move to arena 1 happens on the next transition.
    s.TransitionArenas(s.view);
    EXPECT_EQ(s.GetCurrentArenaIndex(), 1);
    // The free camera moves by 5 per held direction, with or without cheats.
    device::SetCheatsEnabled(false);
    s.view.GetCamera().SnapToPosition(bv::Vector3(Fixed(100), Fixed(100), Fixed()));
    // Holding 0x80 turns the free camera on and is not reported as handled. The two other held
    // bits move the camera from (100, 100) to (105, 105).
    EXPECT_FALSE(press(0x80 | 0x2 | 0x4, 0));
    EXPECT_TRUE(s.IsFreeCameraOn());
    EXPECT_EQ(s.view.GetCamera().m_position, bv::Vector3(Fixed(105), Fixed(105), Fixed()));
    // Releasing everything turns the free camera off again.
    EXPECT_FALSE(press(0, 0));
    EXPECT_FALSE(s.IsFreeCameraOn());
}

TEST_F(WorldSceneTest, ReloadingWithACharacterAgainstAWallIsSafe)
{
    auto& s = MakeScene(true);
    bv::CollisionPool* bodies = s.poolMap->AddDefinition("bodies", 0xFFFFFFFFu, false);
    bv::CollisionPool* walls = s.poolMap->AddDefinition("walls", 0xFFFFFFFFu, false);
    s.physicsEngine->ProcessAllocation();
    // Bodies resolve against walls and notify, so the character's hull reports each wall contact
    // through its notifiers.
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
        // The character is new each round, so its hull is added to the bodies pool again.
        bodies->addHull(&character->GetCollisionHull());
        int contacts = 0;
        // Counts contacts whose first hull belongs to a WallAgent; hulls without an owner are
        // skipped.
        bv::CollisionNotifier counter{&contacts, [](void* n, const bv::CollisionInfo& info) {
                                          if (info.m_pFirst->m_pOwner != nullptr &&
                                              info.m_pFirst->m_pOwner->IsA(bvfw::WallAgent::typeInfo))
                                              ++*static_cast<int*>(n);
                                      },
                                      nullptr};
        character->GetCollisionHull().AddNotifier(&counter);
        // Three frames in this order: agents, pre-physics, one physics step, then post-physics.
        for (int i = 0; i < 3; ++i) {
            s.agents.Update(16);
            s.GetCurrentArena()->PrePhysics();
            s.physicsEngine->step(1);
            s.GetCurrentArena()->PostPhysics();
        }
        EXPECT_GT(contacts, 0);
        // The notifier and the hull are taken out before unloading, while the character still
        // exists.
        character->GetCollisionHull().RemoveNotifier(&counter);
        bodies->removeHull(&character->GetCollisionHull());
        s.UnloadLevel();
        // After the unload the barrier still has its WallAgent owner, and a physics step runs with
        // the old character gone.
        EXPECT_TRUE(s.GetArenaBarrier(0).m_pOwner->IsA(bvfw::WallAgent::typeInfo));
        s.physicsEngine->step(1);
    }
    walls->removeHull(const_cast<bv::RectangleHull*>(&s.GetArenaBarrier(0)));
}

TEST_F(WorldSceneTest, DamagedLevelsAreRefusedWithOneLine)
{
    // A 10,000-character word, for names and unknown words far longer than usual.
    const std::string word(10000, 'w');
    // Each refused case has a count or total that runs past the text that follows or out of the
    // allowed range; the two long-word cases still load.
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
        // rfind with position 0 is a starts-with test. These prefixes, and a LEVEL line containing
        // "cut to", are the scene's own messages.
        for (const std::string& line : device::DebugLines())
            if (line.rfind("ARENA:", 0) == 0 || line.rfind("WORLD:", 0) == 0 || line.rfind("STRINGS:", 0) == 0 ||
                (line.rfind("LEVEL: ", 0) == 0 && line.find("cut to") != std::string::npos))
                ++own;
        // Every case, loaded or refused, leaves exactly one such line.
        EXPECT_EQ(own, 1);
        if (!c.loads) {
            // A refused level leaves no arenas behind.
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
    // Tracking points the camera's target at the character's position.
    s.TrackCharacter(&camera, guard);
    EXPECT_EQ(s.GetTrackedCharacter(), guard);
    EXPECT_EQ(camera.m_pTarget, &guard->GetPositionReference());
    bv::Controller* c = bv::Input::s_pInput->GetController(0);
    // 0x80 held turns on the free camera, as the other tests show, with 0x4 also held.
    c->held = 0x80 | 0x4;
    EXPECT_FALSE(s.HandleInput(s.view));
    // The free camera lets go of the character...
    EXPECT_EQ(camera.m_pTarget, &camera.m_ownTarget);
    c->held = 0;
    EXPECT_FALSE(s.HandleInput(s.view));
    // ...and takes it up again on release.
    EXPECT_FALSE(s.IsFreeCameraOn());
    // On release the camera tracks the character again.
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
        // In the second pass the free camera is held when the level is unloaded.
        c->held = freeCamera ? 0x80 | 0x4 : 0;
        s.HandleInput(s.view);
        s.UnloadLevel();
        // Unloading deletes the character, so the scene no longer tracks it.
        EXPECT_EQ(s.GetTrackedCharacter(), nullptr);
        c->held = 0;
        s.HandleInput(s.view);
        // Releasing the free camera afterwards does not take up the deleted character. The camera
        // keeps its own target and stays where it was on the next view update.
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
    // The bare id at the end sits at the byte where the first two levels end, which is the offset
    // the message must give.
    const struct {
        const char* what;
        std::string text;
        size_t byte;
        const char* why;
    } cases[] = {
        {"element with nothing after it", first + second + std::to_string(bvtest::djb2("Arena")), (first + second).size(),
         "has no body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = MakeScene();
        device::ClearDebugLines();
        const std::string path = WriteLevel(c.text);
        // The whole file is refused: even the two complete arenas before the cut are not kept.
        EXPECT_FALSE(s.LoadLevel(path));
        EXPECT_FALSE(s.IsLevelLoaded());
        EXPECT_EQ(s.GetArenaCount(), 0u);
        EXPECT_EQ(s.agents.GetAgentCount(), 0u);
        const std::vector<std::string> lines = device::DebugLines();
        // Exactly one debug line, naming the path in brackets, the byte and the reason.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[" + path + "]"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("byte " + std::to_string(c.byte)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

TEST_F(WorldSceneTest, AWordWhereAnElementBelongsEndsTheLevel)
{
    const std::string first = make_level({ArenaElement(0, 100)});
    const std::string second = make_level({ArenaElement(100, 200)});
    auto& s = MakeScene();
    device::ClearDebugLines();
    // A word where an element id belongs ends the level quietly: arenas read so far are kept, the
    // rest is ignored and nothing is logged.
    ASSERT_TRUE(s.LoadLevel(WriteLevel(first + "END\n" + second)));
    EXPECT_TRUE(s.IsLevelLoaded());
    EXPECT_EQ(s.GetArenaCount(), 1u);
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(WorldSceneTest, WindowsLineEndsReadLikeUnixOnes)
{
    std::string text = make_level({{"StringTable", bvtest::string_table_body({"zero", "one"})},
                                   ArenaElement(0, 100),
                                   {"StringTable", bvtest::string_table_body({"front"})},
                                   ArenaElement(100, 200)});
    // Each \n becomes \r\n; the search resumes two past the match so the \n just kept is not found
    // again.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\r\n");
    auto& s = MakeScene();
    ASSERT_TRUE(s.LoadLevel(WriteLevel(text)));
    EXPECT_EQ(s.GetArenaCount(), 2u);
    // Both string tables are read, giving three strings: the second table's "front" comes first at
    // id 0 and the first table's strings follow it.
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
        // Two moves reach arena 2; in the pending case none are made and a single request is left
        // waiting.
        for (int moves = pending ? 0 : 2; moves > 0; --moves) {
            s.GotoNextArena();
            s.TransitionArenas(s.view);
        }
        if (pending)
            s.GotoNextArena();
        else
            ASSERT_EQ(s.GetCurrentArenaIndex(), 2);
        s.UnloadLevel();
        // Unloading resets the index to 0 whichever way the previous level was left.
        EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
        ASSERT_TRUE(s.LoadLevel(WriteLevel(other, "other.txt")));
        s.InitCurrentArenas();
        // The new level starts with arena 0 current and arena 1 next, so the right limit is arena
        // 1's right edge, 20.
        EXPECT_EQ(s.GetCameraLimitRight(), Fixed(20));
        s.TransitionArenas(s.view);
        // A request pending from the old level does not move the new one on.
        EXPECT_EQ(s.GetCurrentArenaIndex(), 0);
        EXPECT_EQ(s.GetCurrentArena(), s.GetArena(0));
        EXPECT_EQ(s.GetNextArena(), s.GetArena(1));
    }
}

TEST_F(WorldSceneTest, EnterStartsTheLevelWithPlayerZerosButtonsCleared)
{
    bv::Input::Create(1);
    auto& s = MakeScene();
    bv::Controller* c = bv::Input::s_pInput->GetController(0);
    c->held = 0x80;
    c->triggered = 0x2;
    // Held, triggered and current bits are all set for player zero.
    c->current = 0x82;
    // Enter clears all three and starts the level.
    s.Enter();
    EXPECT_EQ(s.startLevelCalls, 1);
    EXPECT_EQ(c->held, 0u);
    EXPECT_EQ(c->triggered, 0u);
    EXPECT_EQ(c->current, 0u);
    // Without input the level still starts.
    bv::Input::Destroy();
    s.Enter();
    EXPECT_EQ(s.startLevelCalls, 2);
}

TEST_F(WorldSceneTest, SceneLockDownIsOnlyAFlag)
{
    auto& s = MakeScene();
    EXPECT_FALSE(s.IsSceneLockedDown());
    s.SetSceneLockDown(true);
    EXPECT_TRUE(s.IsSceneLockedDown());
    // It stops nothing the base class does.
    s.Update(16);
    EXPECT_EQ(s.GetStopWatch().GetUpdateCount(), 1u);
    // The lock-down flag neither skips the update nor takes update permission away from the world
    // scene.
    EXPECT_TRUE(s.HasPermissionToUpdate(bvfw::LockHolder::eWorldScene));
    s.SetSceneLockDown(false);
    EXPECT_FALSE(s.IsSceneLockedDown());
}

TEST_F(WorldSceneTest, DebugHandlesLabelTheArenasEnabledCharacters)
{
    bv::DebugOverlay::Create();
    auto& s = MakeScene(true);
    // A guard disabled through its enable attribute.
    LevelAgent disabled("Guard", 200, 60);
    disabled.attributes = {{"enable", 0}};
    // Arena 1 holds an enabled guard, a probe and the disabled guard; only the enabled guard gets
    // labels.
    ASSERT_TRUE(s.LoadLevel(WriteLevel(make_level(
        {ArenaElement(0, 400), ArenaElement(400, 800, {LevelAgent("Guard", 450, 60), LevelAgent("Probe"), disabled})}))));
    s.InitCurrentArenas();
    Arena& arena = *s.GetArena(1);
    auto* guard = static_cast<bv::Character*>(arena.GetAgentById(0));
    ASSERT_NE(guard, nullptr);
    ASSERT_FALSE(arena.GetAgentById(2)->IsEnabled());
    arena.DrawDebugHandles();
    const std::vector<bv::DebugString>& strings = bv::DebugOverlay::sm_pInstance->GetWorldStrings();
    // Two strings, both for the enabled guard: its address at its animation's position, and the
    // text 1 placed 15 above it.
    ASSERT_EQ(strings.size(), 2u);
    const bv::Vector3 at = guard->GetTileAnimation()->GetPosition();
    char address[32];
    // Formatted with %p the same way the label is, so the texts can be compared.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(guard));
    EXPECT_EQ(strings[0].text, address);
    EXPECT_EQ(strings[0].text.rfind("0x", 0), 0u);
    EXPECT_EQ(strings[0].position.x, at.x);
    EXPECT_EQ(strings[0].position.y, at.y);
    EXPECT_EQ(strings[1].text, "1");
    EXPECT_EQ(strings[1].position.x, at.x);
    EXPECT_EQ(strings[1].position.y, at.y - Fixed(15));
    for (const bv::DebugString& d : strings) {
        // Every label is green, drawn through the current camera, and not persistent.
        EXPECT_EQ(d.colour, bv::Vector3(Fixed(), Fixed(1), Fixed()));
        EXPECT_EQ(d.camera, bv::Camera::s_pCurrentCamera);
        EXPECT_FALSE(d.persistent);
    }
    // An arena without characters adds nothing.
    s.GetArena(0)->DrawDebugHandles();
    EXPECT_EQ(bv::DebugOverlay::sm_pInstance->GetWorldStrings().size(), 2u);
    bv::DebugOverlay::Destroy();
}

// The scene drawn through its view: the background scrolled to the camera,
// world animations through the camera, the foreground in front of them with
// its empty tiles left out, and the overlay in screen space on top.
class WorldSceneDrawTest : public WorldSceneTest {
protected:
    // The camera's top-left in the world. Neither value is a multiple of the 32-pixel tile, so
    // tile edges fall part-way into the view.
    static constexpr int kCameraLeft = 37;
    static constexpr int kCameraTop = 45;

    void SetUp() override
    {
        WorldSceneTest::SetUp();
        // 14 by 10 tiles of 32 pixels cover 448 by 320, enough for a 320 by 240 view at (37, 45),
        // which reaches 357 by 285.
        bvtest::TileMapBuilder background(14, 10);
        background.WriteTo(tree_->Title("Levels"), "Bg");
        // Foreground: one solid white tile, (2, 2), the rest empty.
        bvtest::TileMapBuilder foreground(14, 10);
        // Every foreground tile is set empty first, then (2, 2) is made solid, covering world
        // pixels 64 to 95 on both axes.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x)
                foreground.SetZero(x, y);
        foreground.SetSolid(2, 2, 0xFFFFu);
        foreground.WriteTo(tree_->Title("Levels"), "Bg_FG");
        bvtest::AnimFileBuilder red, blue;
        // Bounds, so that the world engine can tell the animation is in view.
        red.AddSequence("Idle").AddFrames(1, 16, 16, {255, 0, 0, 255}).AddRect("_bounds", 0, 0, 16, 16);
        blue.AddSequence("Idle").AddFrames(1, 16, 16, {0, 0, 255, 255}).AddRect("_bounds", 0, 0, 16, 16);
        Write(red, "Red");
        Write(blue, "Blue");
        redData.reset(new bv::TileAnimData("Red", false, false));
        blueData.reset(new bv::TileAnimData("Blue", false, false));
    }
    void TearDown() override
    {
        scene.reset();
        redData.reset();
        blueData.reset();
        WorldSceneTest::TearDown();
    }

    /// The scene with its backgrounds, the camera's top-left at
    /// (kCameraLeft, kCameraTop), the backgrounds moved there.
    bvtest::TestWorldScene& Scrolled()
    {
        auto& s = MakeScene();
        s.LoadBackgrounds("Bg");
        s.view.SetSize(bv::Vector2(Fixed(320), Fixed(240)));
        s.view.GetCamera().SnapToPosition(bv::Vector3(Fixed(kCameraLeft + 160), Fixed(kCameraTop + 120), Fixed()));
        // The view is updated after the snap and before the backgrounds, which are updated from
        // the view.
        s.view.Update(0);
        s.UpdateBackgrounds(s.view);
        return s;
    }

    /// The 5-bit channels of a read-back pixel.
    static std::array<int, 3> Channels(const bvtest::Rgba& p)
    {
        // Converts 8 bits to 5 with rounding, so 255 gives 31 and 0 gives 0, and read-back pixels
        // compare at 5 bits per channel.
        return {int(std::lround(p.r * 31 / 255.0)), int(std::lround(p.g * 31 / 255.0)),
                int(std::lround(p.b * 31 / 255.0))};
    }
    /// The background's colour at screen (x, y).
    static std::array<int, 3> BackgroundAt(int x, int y)
    {
        std::array<int, 3> c;
        // World pixel over 32 gives the tile: screen (0, 0) is world (37, 45), tile (1, 1), and
        // screen (100, 50) is world (137, 95), tile (4, 2).
        bvtest::TileMapBuilder::Channels(bvtest::TileMapBuilder::TileColour((x + kCameraLeft) / 32, (y + kCameraTop) / 32),
                                         c[0], c[1], c[2]);
        return c;
    }

    std::unique_ptr<bv::TileAnimData> redData;
    std::unique_ptr<bv::TileAnimData> blueData;
};

// One test: a context's first draws are what costs.
TEST_F(WorldSceneDrawTest, BackgroundsFollowTheCameraAndTheSceneDrawsInLayers)
{
    auto& s = Scrolled();
    ASSERT_TRUE(s.IsForegroundLoaded());
    // The world pixel at the view's top-left corner.
    EXPECT_EQ(s.GetBackground().m_position, bv::Vector2(Fixed(kCameraLeft), Fixed(kCameraTop)));
    EXPECT_EQ(s.GetForeground().m_position, bv::Vector2(Fixed(kCameraLeft), Fixed(kCameraTop)));
    // With the left edge at 37, the region starts at tile 0.
    EXPECT_EQ(s.GetBackground().GetRegion().x0, 0);
    // Scrolled by a whole tile and a half: the region follows.
    s.view.GetCamera().SnapToPosition(bv::Vector3(Fixed(kCameraLeft + 160 + 48), Fixed(kCameraTop + 120), Fixed()));
    s.view.Update(0);
    s.UpdateBackgrounds(s.view);
    EXPECT_EQ(s.GetBackground().m_position.x, Fixed(kCameraLeft + 48));
    EXPECT_EQ(s.GetBackground().GetRegion().x0, 1);
    EXPECT_EQ(s.GetForeground().GetRegion().x0, 1);
    // Snapped back so that BackgroundAt's offsets hold for the pixel checks below.
    s.view.GetCamera().SnapToPosition(bv::Vector3(Fixed(kCameraLeft + 160), Fixed(kCameraTop + 120), Fixed()));
    s.view.Update(0);
    s.UpdateBackgrounds(s.view);

    bvtest::UsePixelProjection();
    // Enabled before drawing to check that DrawBackgrounds turns depth testing and blending off.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    s.DrawBackgrounds(s.view);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // (319, 239) is the last screen pixel. (26, 18) is world (63, 63), one short of the solid
    // foreground tile at 64, so only the background shows there.
    for (const auto& p : {std::make_pair(0, 0), std::make_pair(100, 50), std::make_pair(319, 239),
                          std::make_pair(26, 18)}) {
        SCOPED_TRACE(testing::Message() << p.first << ", " << p.second);
        EXPECT_EQ(Channels(bvtest::ReadPixel(p.first, p.second)), BackgroundAt(p.first, p.second));
    }

    // The whole scene.
    bv::TileAnimation world(redData.get()), covered(redData.get()), overlay(blueData.get());
    for (bv::TileAnimation* a : {&world, &covered, &overlay})
        a->Hold(bv::HashString("Idle"));
    world.SetPosition(Fixed(200), Fixed(150));
    // Under the foreground's solid tile, world pixels 64 to 95.
    covered.SetPosition(Fixed(70), Fixed(70));
    overlay.SetPosition(Fixed(10), Fixed(200));
    s.worldAnimations.AddAnimation(&world);
    s.worldAnimations.AddAnimation(&covered);
    s.overlayAnimations.AddAnimation(&overlay);

    bvtest::UsePixelProjection();
    s.Draw(s.view);
    const std::array<int, 3> red{31, 0, 0}, blue{0, 0, 31}, white{31, 31, 31};
    // Each probe reads 4 pixels into a 16-pixel sprite. The world sprite at (200, 150) shows at
    // screen (167, 109), with background at (159, 109) just left of it. The covered sprite at (70,
    // 70) lies under the white tile. The overlay at (10, 200) is read at (14, 204), with no camera
    // offset.
    const struct {
        const char* what;
        int x, y;
        std::array<int, 3> colour;
    } probes[] = {
        {"world animation through the camera", 200 - kCameraLeft + 4, 150 - kCameraTop + 4, red},
        {"background left of it", 200 - kCameraLeft - 4, 150 - kCameraTop + 4, BackgroundAt(159, 109)},
        {"foreground over a world animation", 70 - kCameraLeft + 4, 70 - kCameraTop + 4, white},
        {"empty foreground tiles left out", 2, 2, BackgroundAt(2, 2)},
        {"overlay in screen space", 14, 204, blue},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(Channels(bvtest::ReadPixel(p.x, p.y)), p.colour);
    }
    // Both matrices are given back as they were.
    EXPECT_EQ(bvtest::GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(bvtest::GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(bvtest::GetInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    // The world engine was told what the camera sees.
    EXPECT_EQ(s.worldAnimations.m_onScreenRect, s.view.GetCamera().m_viewRect);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The animations are locals, so they are removed before they go out of scope and the pools
    // keep no pointers to them.
    s.worldAnimations.RemoveAnimation(&world);
    s.worldAnimations.RemoveAnimation(&covered);
    s.overlayAnimations.RemoveAnimation(&overlay);
}

}  // namespace
