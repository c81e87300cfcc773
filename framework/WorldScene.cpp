/*
 * Runs a level scene. LoadLevel reads the level file through FunFileLoaderCallback into arenas,
 * paths, a global arena and a string table. InitCurrentArenas loads the current arena and the one
 * after it into the agent engine, and TransitionArenas slides that two-arena window forward as the
 * camera passes the current arena's right edge, recomputing the camera limits. A game lock lets
 * one holder at a time update. HandleInput serves cheats and a free camera, and Draw renders the
 * layers under pushed matrices. UnloadLevel and DeleteLevelContent tear the level down and release
 * the tracked camera target.
 */
#include "framework/WorldScene.h"

#include "engine/agent/AgentEngine.h"
#include "engine/agent/Character.h"
#include "engine/agent/LevelLoader.h"
#include "engine/agent/LevelLoaderCallback.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Rectangle.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Profiler.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/Arena.h"
#include "framework/DrawStats.h"
#include "framework/LevelText.h"
#include "framework/UpdateStats.h"
#include "framework/WallAgent.h"
#include "framework/WorldSceneView.h"

#include <GLES/gl.h>

namespace bvfw {

// Compile-time checks that each element id equals the hash of its name in the level file.
static_assert(bv::HashString("Arena") == WorldScene::kArena, "element id");
static_assert(bv::HashString("Path") == WorldScene::kPath, "element id");
static_assert(bv::HashString("Global") == WorldScene::kGlobal, "element id");
static_assert(bv::HashString("StringTable") == WorldScene::kStringTable, "element id");

const bv::Fixed WorldScene::s_tFixedDamping(1);
const bv::Fixed WorldScene::s_tFixedCameraEpsilon = bv::Fixed::FromRaw(6553);
const bv::Fixed WorldScene::s_tFixedZingSpeed(8);
const bv::Fixed WorldScene::s_PreArenaChangeDistance(128);

namespace {

// Controller button bits, as this file reads them from the held and triggered masks.
constexpr bv::u32 kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kLeftShoulder = 0x40, kRightShoulder = 0x80;

// Player one's controller, or null when there is no input system.
bv::Controller* Player0()
{
    return bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
}

}  // namespace

WorldScene::WorldScene(bv::u32 sceneNumber)
    : m_pool{0, this, nullptr, nullptr, nullptr, nullptr},
      m_background(32, 0),
      m_foreground(32, 0),
      m_bForegroundLoaded(false),
      m_pathCount(0),
      m_pGlobalArena(nullptr),
      m_pCurrentArena(nullptr),
      m_pNextArena(nullptr),
      m_pCameraArena(nullptr),
      m_currentArenaIndex(0),
      m_lockHolder(LockHolder::eNone),
      m_bLevelLoaded(false),
      m_tFreeCameraStep(5),
      m_sceneNumber(sceneNumber),
      m_bSceneLockDown(false),
      m_bNextArenaRequest(false),
      m_bForcedTransition(false),
      m_pTrackedCharacter(nullptr),
      m_pTrackingCamera(nullptr),
      m_pTrackedPosition(nullptr),
      m_bFreeCamera(false),
      m_bLoadFailed(false)
{
    // Three barrier hulls, each on its own reset particle and each owned by the shared wall tag,
    // so collision handlers treat them as walls.
    for (int i = 0; i < 3; ++i) {
        m_barrierParticles[i].Reset();
        m_barrierHulls[i].Initialize(&m_barrierParticles[i], bv::Fixed(6), bv::Fixed(6), bv::Fixed(), bv::Fixed(1),
                                     nullptr, WallAgent::s_wallInstance, bv::Fixed(256));
    }
}

WorldScene::~WorldScene() = default;

bv::AgentEngine* WorldScene::AgentEngineOf() const
{
    // Null without an agent context; every engine call below checks for this.
    return m_pool.m_pAgentContext != nullptr ? m_pool.m_pAgentContext->m_pEngine : nullptr;
}

Arena* WorldScene::GetArena(int index) const
{
    // Uses find rather than operator[], so a missing index returns null instead of inserting an
    // entry.
    const auto it = m_arenas.find(index);
    return it != m_arenas.end() ? it->second : nullptr;
}

void WorldScene::Update(bv::u32 dt)
{
    // The stop watch advances only while nobody holds the game lock or the scene itself holds it.
    if (!HasPermissionToUpdate(LockHolder::eWorldScene))
        return;
    m_stopWatch.Update(dt);
}

void WorldScene::Enter()
{
    StartLevel();
    if (bv::Controller* c = Player0())
        c->Clear();
}

bool WorldScene::LoadLevel(const std::string& fileName)
{
    // A second load reports success and does nothing; UnloadLevel must come first before loading
    // another level.
    if (m_bLevelLoaded)
        return true;
    // Factories are registered before reading, so element records can find them.
    RegisterFactories();
    // A level that does not read leaves the table as it was.
    const StringTable strings = m_stringTable;
    // Reset here. FunFileLoaderCallback sets it whenever an element leaves the stream failed.
    m_bLoadFailed = false;
    bv::LevelLoader loader(this, &bv::LevelLoaderCallback<WorldScene, &WorldScene::FunFileLoaderCallback>);
    // The loader and the element readers have said why.
    if (!loader.Load(fileName) || m_bLoadFailed) {
        // A failed load deletes everything read so far and restores the string table, leaving
        // m_bLevelLoaded false.
        DeleteLevelContent();
        m_stringTable = strings;
        return false;
    }
    bv::AgentEngine* engine = AgentEngineOf();
    if (m_pGlobalArena != nullptr) {
        // The global arena loads and joins the engine now; the indexed arenas wait for
        // InitCurrentArenas.
        m_pGlobalArena->Load();
        if (engine != nullptr)
            engine->AddAgent(m_pGlobalArena);
    }
    if (engine != nullptr)
        engine->Update(0);
    PreLoadAssets();
    m_bLevelLoaded = true;
    return true;
}

// Dispatches one level element by its hashed type. Known types return true even on failure and
// record it in m_bLoadFailed; an unknown type returns false after one word is read.
bool WorldScene::FunFileLoaderCallback(bv::LevelLoader*, bv::u32 elementTypeId, std::istringstream& in)
{
    switch (elementTypeId) {
    case kArena: {
        Arena* arena = new Arena(*this, in);
        if (in.fail()) {
            delete arena;
            break;
        }
        // Arenas are keyed 0, 1, 2 and so on in file order. A failed arena is deleted without
        // taking a key, so the keys stay consecutive.
        const int key = int(m_arenas.size());
        arena->SetArenaIndex(key);
        m_arenas[key] = arena;
        break;
    }
    case kPath: {
        std::string name;
        bv::u32 number = 0, count = 0;
        // A path body holds at least its two counts.
        if (!ReadLevelWord(in, name, "path name") || !ReadLevelValue(in, number) || !ReadLevelValue(in, count) ||
            !LevelCountFits(in, count, 2)) {
            bv::AutomationPrintf("WORLD: path count past the end of the text");
            // Marking the stream failed makes the check at the end set m_bLoadFailed.
            in.setstate(std::ios::failbit);
            break;
        }
        // A new path block replaces any earlier one; a count of 0 allocates nothing. Reading stops
        // at the first path that fails.
        m_pPaths.reset(count != 0 ? new bv::Path[count] : nullptr);
        m_pathCount = count;
        for (bv::u32 i = 0; i < count && !in.fail(); ++i)
            m_pPaths[i].Initialise(in);
        break;
    }
    case kGlobal: {
        Arena* arena = new Arena(*this, in);
        if (in.fail()) {
            delete arena;
            break;
        }
        // A second Global element replaces the first, which is deleted.
        delete m_pGlobalArena;
        m_pGlobalArena = arena;
        m_pGlobalArena->Init();
        break;
    }
    case kStringTable:
        m_stringTable.Initialize(in);
        break;
    default: {
        std::string word;
        ReadLevelWord(in, word, "unknown element");
        return false;
    }
    }
    // Applies alike to arenas, paths, global arenas and string tables.
    if (in.fail())
        m_bLoadFailed = true;
    return true;
}

void WorldScene::DeleteLevelContent()
{
    // The current, next and global arenas are the only ones this scene adds to the engine.
    bv::AgentEngine* engine = AgentEngineOf();
    // Taken out at once: each is deleted right after.
    for (Arena* arena : {m_pCurrentArena, m_pNextArena, m_pGlobalArena})
        if (engine != nullptr && arena != nullptr && engine->ContainsAgent(arena))
            engine->DoRemoveAgent(arena);
    // The global arena is not in m_arenas, so it is deleted separately. The current, next and
    // camera pointers point into m_arenas and are only cleared.
    for (auto& entry : m_arenas)
        delete entry.second;
    m_arenas.clear();
    delete m_pGlobalArena;
    m_pGlobalArena = nullptr;
    m_pCurrentArena = m_pNextArena = m_pCameraArena = nullptr;
    m_pPaths.reset();
    m_pathCount = 0;
}

void WorldScene::UnloadLevel()
{
    // A second call does nothing.
    if (!m_bLevelLoaded)
        return;
    // The tracked character may be one of the level's agents: the camera lets
    // go of it before it is deleted, and the free camera will not re-track it.
    // Compared by address only: the character may be gone already.
    if (m_pTrackingCamera != nullptr && m_pTrackingCamera->m_pTarget == m_pTrackedPosition)
        m_pTrackingCamera->TrackToPosition(nullptr);
    m_pTrackedCharacter = nullptr;
    m_pTrackingCamera = nullptr;
    m_pTrackedPosition = nullptr;
    DeleteLevelContent();
    // The next level starts at its first arena.
    m_currentArenaIndex = 0;
    m_bNextArenaRequest = false;
    m_bForcedTransition = false;
    m_bLevelLoaded = false;
}

void WorldScene::InitCurrentArenas()
{
    // Opens the two-arena window at m_currentArenaIndex. With no arenas nothing happens, and an
    // out-of-range index falls back to 0. Example: with 3 arenas and index 2, the current arena is
    // 2, there is no next arena, and the right limit comes from arena 2.
    const int count = int(m_arenas.size());
    if (count == 0)
        return;
    if (m_currentArenaIndex < 0 || m_currentArenaIndex >= count)
        m_currentArenaIndex = 0;
    // Keys run from 0 to count - 1, so these lookups find existing arenas.
    m_pCurrentArena = m_arenas[m_currentArenaIndex];
    m_pNextArena = m_currentArenaIndex + 1 < count ? m_arenas[m_currentArenaIndex + 1] : nullptr;
    bv::AgentEngine* engine = AgentEngineOf();
    m_pCurrentArena->Load();
    if (engine != nullptr)
        engine->AddAgent(m_pCurrentArena);
    m_cameraLimitTop = bv::Fixed(m_pCurrentArena->GetTop());
    m_cameraLimitBottom = bv::Fixed(m_pCurrentArena->GetBottom());
    // A negative left edge becomes a limit of 0; for example, -64 gives 0.
    m_cameraLimitLeft = m_pCurrentArena->GetLeft() < 0 ? bv::Fixed() : bv::Fixed(m_pCurrentArena->GetLeft());
    if (m_pNextArena == nullptr)
        m_cameraLimitRight = bv::Fixed(m_pCurrentArena->GetRight());
    // With a next arena, the right limit extends to that arena's right edge.
    if (m_pNextArena != nullptr) {
        m_pNextArena->Load();
        if (engine != nullptr)
            engine->AddAgent(m_pNextArena);
        m_cameraLimitRight = bv::Fixed(m_pNextArena->GetRight());
    }
    m_pCameraArena = m_pCurrentArena;
}

void WorldScene::TransitionArenas(WorldSceneView& view)
{
    // Called every frame. Limits reset to the current arena, and the right limit widens to the
    // next arena once the current one is done or a transition is forced.
    if (m_pCurrentArena == nullptr)
        return;
    const bv::Vector3 camera = view.GetCamera().GetAbsolutePosition();
    m_cameraLimitLeft = bv::Fixed(m_pCurrentArena->GetLeft());
    m_cameraLimitTop = bv::Fixed(m_pCurrentArena->GetTop());
    m_cameraLimitRight = bv::Fixed(m_pCurrentArena->GetRight());
    m_cameraLimitBottom = bv::Fixed(m_pCurrentArena->GetBottom());
    if (m_pNextArena == nullptr) {
        m_pCameraArena = m_pCurrentArena;
        m_bForcedTransition = false;
        return;
    }
    if (m_pCurrentArena->IsDone() || m_bForcedTransition)
        m_cameraLimitRight = bv::Fixed(m_pNextArena->GetRight());

    bv::Rectangle mapping;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        screen->GetVirtualPixelMapping(mapping);
    const bv::Fixed width = mapping.right - mapping.left;
    // Whole pixels, rounded down.
    const bv::Fixed halfWidth = bv::Fixed::FromRaw(bv::s32(bv::u32((width / bv::Fixed(2)).raw) & 0xFFFF0000u));
    // Example: right edge 480 and half width 240. At camera x 700 the left view edge is 460 < 480,
    // so nothing moves yet; at 720 it reaches 480 and the window advances.
    if (camera.x - halfWidth < bv::Fixed(m_pCurrentArena->GetRight()) && !m_bNextArenaRequest && !m_bForcedTransition)
        return;

    ++m_currentArenaIndex;
    Arena* old = m_pCurrentArena;
    // The camera arena follows the new current arena.
    m_pCurrentArena = m_pCameraArena = m_pNextArena;
    m_cameraLimitLeft = bv::Fixed(m_pCurrentArena->GetLeft());
    m_cameraLimitTop = bv::Fixed(m_pCurrentArena->GetTop());
    m_cameraLimitRight = bv::Fixed(m_pCurrentArena->GetRight());
    m_cameraLimitBottom = bv::Fixed(m_pCurrentArena->GetBottom());
    bv::AgentEngine* engine = AgentEngineOf();
    // The new next arena loads and joins the engine before the old arena leaves.
    if (m_currentArenaIndex + 1 < int(m_arenas.size())) {
        m_pNextArena = m_arenas[m_currentArenaIndex + 1];
        m_pNextArena->Load();
        if (engine != nullptr)
            engine->AddAgent(m_pNextArena);
    } else {
        m_pNextArena = nullptr;
    }
    // The old arena leaves the engine and is unloaded but stays in m_arenas; it is not deleted.
    if (engine != nullptr)
        engine->RemoveAgent(old);
    old->Unload();
    m_bNextArenaRequest = false;
    ArenaTransitionOccurred();
    // Cleared after ArenaTransitionOccurred, so that hook still sees a forced transition.
    m_bForcedTransition = false;
}

void WorldScene::GotoNextArena()
{
    // From the last arena, the request becomes a move to the next level.
    if (m_pNextArena != nullptr)
        m_bNextArenaRequest = true;
    else
        GotoNextLevel();
}

void WorldScene::AcquireGameLock(LockHolder::eLockHolder holder)
{
    // The first holder keeps the lock, and later acquires are ignored until it is released.
    if (m_lockHolder == LockHolder::eNone)
        m_lockHolder = holder;
}

void WorldScene::ReleaseGameLock(LockHolder::eLockHolder holder)
{
    // Only the current holder can release it.
    if (m_lockHolder == holder)
        m_lockHolder = LockHolder::eNone;
}

bool WorldScene::HasPermissionToUpdate(LockHolder::eLockHolder holder) const
{
    return m_lockHolder == LockHolder::eNone || m_lockHolder == holder;
}

void WorldScene::TrackCharacter(bv::Camera* camera, bv::Character* character)
{
    // The character is remembered even when the camera is null; tracking starts only when both are
    // given.
    m_pTrackedCharacter = character;
    m_pTrackingCamera = nullptr;
    m_pTrackedPosition = nullptr;
    if (character != nullptr && camera != nullptr) {
        m_pTrackingCamera = camera;
        m_pTrackedPosition = &character->GetPositionReference();
        camera->TrackToPosition(m_pTrackedPosition);
    }
}

int WorldScene::FindArenaIndex(Arena* arena) const
{
    // Returns the arena's place in map order, which equals its key because keys are consecutive
    // from 0; returns -1 if it is not found.
    int position = 0;
    for (const auto& entry : m_arenas) {
        if (entry.second == arena)
            return position;
        ++position;
    }
    return -1;
}

bool WorldScene::HandleInput(WorldSceneView& view)
{
    bv::Controller* c = Player0();
    if (c == nullptr)
        return false;
    const bv::u32 pressed = c->triggered;
    const bv::u32 held = c->held;
    // Returns true only when a cheat consumes the input. Both shoulders plus down also satisfies
    // the left-shoulder-plus-down test, so it toggles physics drawing as well as the texture debug
    // draw.
    if (AreCheatsEnabled()) {
        if ((held & kLeftShoulder) && (held & kRightShoulder) && (pressed & kDown))
            m_background.m_bDebugDrawMasterTexture = !m_background.m_bDebugDrawMasterTexture;
        if ((held & kLeftShoulder) && (pressed & kDown) && m_pool.m_pPhysicsContext != nullptr &&
            m_pool.m_pPhysicsContext->m_pEngine != nullptr) {
            bv::PhysicsEngine* physics = m_pool.m_pPhysicsContext->m_pEngine;
            physics->m_bDraw = !physics->m_bDraw;
            return true;
        }
        if ((held & kLeftShoulder) && (pressed & kRight)) {
            GotoNextLevel();
            return true;
        }
        if ((held & kLeftShoulder) && (pressed & kLeft)) {
            GotoNextArena();
            return true;
        }
    }
    bv::Camera& camera = view.GetCamera();
    // While the right shoulder is held, each held direction moves the clamped camera position by
    // m_tFreeCameraStep, with down as +y. Diagonals add both steps.
    if (held & kRightShoulder) {
        m_bFreeCamera = true;
        bv::Vector3 at = camera.ClampPosition(camera.m_position);
        const struct {
            bv::u32 bit;
            bv::Fixed dx, dy;
        } moves[] = {{kDown, bv::Fixed(), m_tFreeCameraStep},
                     {kUp, bv::Fixed(), -m_tFreeCameraStep},
                     {kRight, m_tFreeCameraStep, bv::Fixed()},
                     {kLeft, -m_tFreeCameraStep, bv::Fixed()}};
        for (const auto& move : moves) {
            if (held & move.bit) {
                at.x += move.dx;
                at.y += move.dy;
                camera.SnapToPosition(at);
            }
        }
        return false;
    }
    // On release, tracking returns to the remembered character, which is null after an unload.
    if (m_bFreeCamera) {
        m_bFreeCamera = false;
        TrackCharacter(&camera, m_pTrackedCharacter);
    }
    return false;
}

void WorldScene::LoadBackgrounds(const std::string& levelName)
{
    (void)m_background.Initialize(levelName);
    const std::string fg = levelName + "_FG";
    const bv::PathRegistry* registry = bv::PathRegistry::sm_pInstance;
    std::string found;
    // The foreground loads only when both its tile file and its texture are found in the level
    // paths; otherwise it is never updated or drawn.
    if (registry != nullptr && bv::PathRegistry::FindFile(registry->m_levelPaths, fg + ".til", found) &&
        bv::PathRegistry::FindFile(registry->m_levelPaths, fg + "-tiled.tex", found)) {
        (void)m_foreground.Initialize(fg);
        m_bForegroundLoaded = true;
    }
}

void WorldScene::UpdateBackgrounds(WorldSceneView& view)
{
    static bv::Profiler profiler("m_background_Update");
    profiler.Start();
    bv::Camera& camera = view.GetCamera();
    const bv::Vector3 at = camera.GetAbsolutePosition();
    // Example: camera at (400, 300) with a 480 x 320 view gives a top-left of (160, 140).
    const bv::Vector2 topLeft(at.x - camera.m_viewWidth / bv::Fixed(2), at.y - camera.m_viewHeight / bv::Fixed(2));
    m_background.m_position = topLeft;
    m_background.Update();
    if (m_bForegroundLoaded) {
        m_foreground.m_position = topLeft;
        m_foreground.Update();
    }
    profiler.End();
    stat_update_background = profiler.m_average;
}

void WorldScene::DrawBackgrounds(WorldSceneView&)
{
    static bv::Profiler profiler("m_background_Draw");
    profiler.Start();
    // The background is drawn opaque and without a depth test.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    m_background.Draw();
    profiler.End();
    stat_draw_foregroundMain = profiler.m_average;
}

void WorldScene::Draw(WorldSceneView& view)
{
    // Draw order: background, physics debug, the first animation engine clipped to the camera
    // view, then the alpha-tested foreground. All of this runs under pushed matrices that are
    // popped before the second animation engine draws.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    bv::ApplyOrthographicProjection(&view, bv::Fixed(), bv::Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    view.GetCamera().Apply();
    DrawBackgrounds(view);
    if (m_pool.m_pPhysicsContext != nullptr && m_pool.m_pPhysicsContext->m_pEngine != nullptr) {
        static bv::Profiler profiler("m_PhysicsEngine_Draw");
        profiler.Start();
        m_pool.m_pPhysicsContext->m_pEngine->Draw();
        profiler.End();
        stat_draw_physics = profiler.m_average;
    }
    if (m_pool.m_pAnimationContext != nullptr && m_pool.m_pAnimationContext->m_pEngine != nullptr) {
        static bv::Profiler profiler("m_AnimationEngine_Draw");
        profiler.Start();
        bv::AnimationEngine* world = m_pool.m_pAnimationContext->m_pEngine;
        world->m_onScreenRect = view.GetCamera().m_viewRect;
        world->Draw();
        profiler.End();
        stat_draw_animationengine = profiler.m_average;
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    if (m_bForegroundLoaded) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, 655);
        m_foreground.Draw();
        glDisable(GL_ALPHA_TEST);
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (m_pool.m_pSecondAnimationContext != nullptr && m_pool.m_pSecondAnimationContext->m_pEngine != nullptr)
        m_pool.m_pSecondAnimationContext->m_pEngine->Draw();
}

}  // namespace bvfw
