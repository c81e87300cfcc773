#pragma once
// The framework's abstract scene for side-scrolling worlds. A world is read
// from a level file (bv::LevelLoader): its arenas, in index order, a global
// arena, paths and a string table. Two arenas are live at a time, the current
// one and the one to its right; the scene moves on once the camera has
// scrolled past the current one. It draws the scrolling background, the world
// animations and an optional foreground, and offers a game lock and a few
// developer hot-keys.
//
// A concrete scene supplies the views, StartLevel and GotoNextLevel,
// registers its agent factories and fills the context pool, and calls, in
// order: LoadLevel, LoadBackgrounds, InitCurrentArenas; then each frame its
// own update (agents, physics, TransitionArenas, UpdateBackgrounds) and,
// through its view, Draw and HandleInput; UnloadLevel when leaving. The
// destructor does not unload the level. Game thread only.
//
// Level text is outside input: a file that cannot be read, an element body
// that does not read, or text that stops before its end (a stray word, an
// element id with nothing after it) leaves no level loaded (LoadLevel false,
// one diagnostic line per fault).

#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Path.h"
#include "engine/foundation/StopWatch.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/ScrollableQuad.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/LockHolder.h"
#include "framework/StringTable.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace bv {
class Camera;
class Character;
class LevelLoader;
}  // namespace bv

namespace bvfw {

class Arena;
class WorldSceneView;

class WorldScene : public bv::Scene, public bv::EventSource<WorldScene> {
    BV_RTTI(WorldScene, bv::Scene)

public:
    static constexpr bv::u32 kArena = 0x0CD7784Cu;        ///< "Arena"
    static constexpr bv::u32 kPath = 0x7C8A99D2u;         ///< "Path"
    static constexpr bv::u32 kGlobal = 0xB55E2BB6u;       ///< "Global"
    static constexpr bv::u32 kStringTable = 0xCD9D4FA4u;  ///< "StringTable"

    // Tuning values offered to concrete scenes.
    static const bv::Fixed s_tFixedDamping;
    static const bv::Fixed s_tFixedCameraEpsilon;
    static const bv::Fixed s_tFixedZingSpeed;
    static const bv::Fixed s_PreArenaChangeDistance;

    explicit WorldScene(bv::u32 sceneNumber);
    ~WorldScene() override;

    /// Nothing while another holder than 2 holds the game lock; otherwise
    /// advances the play-time stopwatch.
    void Update(bv::u32 dt) override;
    /// StartLevel, then player 0's controller cleared.
    void Enter() override;
    void Leave() override {}
    bv::ContextPool* GetContextPool() override { return &m_pool; }

    virtual void Draw(WorldSceneView& view);
    virtual void FinishLoad() {}
    virtual void Unload() {}
    virtual void PreLoadAssets() {}
    virtual void SetSceneLockDown(bool on) { m_bSceneLockDown = on; }
    virtual bool IsSceneLockedDown() { return m_bSceneLockDown; }
    virtual void GotoNextLevel() = 0;
    /// An empty string for an id past the table.
    virtual const std::string& GetStringById(bv::u32 id) const { return m_stringTable.GetString(id); }
    virtual void StartLevel() = 0;
    /// Registers the factories and reads the level. False, with no level
    /// loaded, when the file cannot be read or does not read to its end;
    /// true (changing nothing) when a level is loaded already.
    [[nodiscard]] virtual bool LoadLevel(const std::string& fileName);
    /// Paths, the global arena and every arena go; the collision tags stay.
    /// The tracked character is dropped (the camera stops following it) and
    /// the next level starts at arena 0.
    virtual void UnloadLevel();
    /// True when it took the input.
    virtual bool HandleInput(WorldSceneView& view);
    /// A request for the next TransitionArenas, or GotoNextLevel at the last arena.
    virtual void GotoNextArena();
    virtual void UpdateBackgrounds(WorldSceneView& view);
    virtual void AcquireGameLock(LockHolder::eLockHolder holder);
    virtual void ReleaseGameLock(LockHolder::eLockHolder holder);
    virtual bool HasPermissionToUpdate(LockHolder::eLockHolder holder) const;
    /// Reads one element the world knows; any other drops one word (false).
    virtual bool FunFileLoaderCallback(bv::LevelLoader* loader, bv::u32 elementTypeId, std::istringstream& stream);
    virtual void SetupArenaBarrier() {}
    virtual void RemoveArenaBarrier() {}
    virtual void MoveArenaBarrier() {}
    virtual void UpdateViewLogic(bv::u32) {}
    virtual void RegisterFactories() {}
    /// The background from levelName; the foreground from levelName + "_FG"
    /// only when both of its tile files are in the level folders.
    virtual void LoadBackgrounds(const std::string& levelName);
    /// The current arena (index reset to 0 when past the arenas) and the
    /// next one loaded and live; camera limits from them. Nothing without arenas.
    virtual void InitCurrentArenas();
    /// Moves on to the next arena once the view's left edge reaches the
    /// current arena's right edge, or on request. Nothing without arenas.
    virtual void TransitionArenas(WorldSceneView& view);
    virtual void ArenaTransitionOccurred() {}
    virtual void DrawBackgrounds(WorldSceneView& view);

    /// The camera follows the character's live position (when there is one).
    /// Both are borrowed until UnloadLevel or the next TrackCharacter; the
    /// camera must live that long.
    void TrackCharacter(bv::Camera* camera, bv::Character* character);
    /// Position in key order; -1 when absent.
    int FindArenaIndex(Arena* arena) const;

    bv::AgentFactoryManager& GetFactoryManager() { return m_factories; }
    bool IsLevelLoaded() const { return m_bLevelLoaded; }
    bv::u32 GetArenaCount() const { return bv::u32(m_arenas.size()); }
    /// Null when no arena has that key.
    Arena* GetArena(int index) const;
    Arena* GetGlobalArena() const { return m_pGlobalArena; }
    Arena* GetCurrentArena() const { return m_pCurrentArena; }
    Arena* GetNextArena() const { return m_pNextArena; }
    Arena* GetCameraArena() const { return m_pCameraArena; }
    int GetCurrentArenaIndex() const { return m_currentArenaIndex; }
    void SetCurrentArenaIndex(int index) { m_currentArenaIndex = index; }
    bv::Fixed GetCameraLimitLeft() const { return m_cameraLimitLeft; }
    bv::Fixed GetCameraLimitTop() const { return m_cameraLimitTop; }
    bv::Fixed GetCameraLimitRight() const { return m_cameraLimitRight; }
    bv::Fixed GetCameraLimitBottom() const { return m_cameraLimitBottom; }
    LockHolder::eLockHolder GetLockHolder() const { return m_lockHolder; }
    const bv::StopWatch& GetStopWatch() const { return m_stopWatch; }
    const StringTable& GetStringTable() const { return m_stringTable; }
    bv::u32 GetPathCount() const { return m_pathCount; }
    bv::Path& GetPath(bv::u32 i) { return m_pPaths[i]; }
    bool IsForegroundLoaded() const { return m_bForegroundLoaded; }
    bv::ScrollableQuad& GetBackground() { return m_background; }
    bv::ScrollableQuad& GetForeground() { return m_foreground; }
    bool IsFreeCameraOn() const { return m_bFreeCamera; }
    bv::Character* GetTrackedCharacter() const { return m_pTrackedCharacter; }
    bv::u32 GetSceneNumber() const { return m_sceneNumber; }
    const bv::RectangleHull& GetArenaBarrier(bv::u32 i) const { return m_barrierHulls[i]; }

protected:
    /// ZKP::CSystem::AreCheatsEnabled, asked at each HandleInput.
    static bool AreCheatsEnabled();
    /// The scene's agent engine; null when the pool offers none.
    bv::AgentEngine* AgentEngineOf() const;
    /// Every arena, the global arena and the paths deleted; pointers cleared.
    void DeleteLevelContent();

    bv::Particle m_barrierParticles[3];
    bv::RectangleHull m_barrierHulls[3];
    bv::StopWatch m_stopWatch;
    bv::ContextPool m_pool;
    bv::ScrollableQuad m_background;
    bv::ScrollableQuad m_foreground;
    bool m_bForegroundLoaded;
    StringTable m_stringTable;
    std::unique_ptr<bv::Path[]> m_pPaths;
    bv::u32 m_pathCount;
    /// Owned.
    std::map<int, Arena*> m_arenas;
    /// Owned.
    Arena* m_pGlobalArena;
    Arena* m_pCurrentArena;
    Arena* m_pNextArena;
    Arena* m_pCameraArena;
    int m_currentArenaIndex;
    bv::Fixed m_cameraLimitLeft;
    bv::Fixed m_cameraLimitTop;
    bv::Fixed m_cameraLimitRight;
    bv::Fixed m_cameraLimitBottom;
    bv::AgentFactoryManager m_factories;
    LockHolder::eLockHolder m_lockHolder;
    bool m_bLevelLoaded;
    bv::Fixed m_tFreeCameraStep;
    bv::u32 m_sceneNumber;
    bool m_bSceneLockDown;
    bool m_bNextArenaRequest;
    bool m_bForcedTransition;
    bv::Character* m_pTrackedCharacter;
    /// The camera TrackCharacter last made follow the tracked character.
    bv::Camera* m_pTrackingCamera;
    /// The position it was given to follow.
    const bv::Vector3* m_pTrackedPosition;
    bool m_bFreeCamera;
    /// Set by an element body that did not read during LoadLevel.
    bool m_bLoadFailed;
};

}  // namespace bvfw
