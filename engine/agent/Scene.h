#pragma once
// Abstract base of every scene: cut-scenes, menus, the debug-settings scene
// and the activities. The scene manager creates, enters, plays, updates,
// pauses, resumes, leaves and destroys scenes and opens view 0 as a window;
// agents reach the scene's engines through the context getters. The base
// holds only a paused flag, an input-locked flag (neither is tested here)
// and the listeners watching the scene, which are not told when it dies.
// Game thread only.

#include "engine/foundation/EventSource.h"
#include "engine/foundation/RTTIBase.h"
#include "engine/foundation/Types.h"

namespace bv {

class Window;
struct AgentContext;
struct AnimationContext;
struct ContextPool;
struct PhysicsContext;

class Scene : public RTTIBase, public EventSource<Scene> {
    BV_RTTI(Scene, RTTIBase)

public:
    Scene();
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// ms: the frame time. Here: nothing.
    virtual void Update(u32 ms);
    virtual void Enter();
    virtual void Leave();
    virtual void Play();
    /// Sets the flag; pauses do not count.
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused();
    virtual void LockInput();
    virtual void UnlockInput();
    virtual bool IsInputLocked();
    /// Null here; a scene that offers engines to agents returns its own,
    /// which live as long as the scene.
    virtual AgentContext* GetAgentContext();
    virtual AnimationContext* GetAnimationContext();
    virtual PhysicsContext* GetPhysicsContext();
    virtual ContextPool* GetContextPool();
    virtual u32 GetNumViews() = 0;
    /// The view window of that index; the scene keeps it.
    virtual Window* GetView(u32 index) = 0;

protected:
    bool m_bPaused;
    bool m_bInputLocked;
};

}  // namespace bv
