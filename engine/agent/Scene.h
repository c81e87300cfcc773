#pragma once
// The abstract base of every scene the scene manager drives: a paused flag,
// an input-locked flag, the listeners that watch it, and the operations the
// scene manager and the agents call. Agents reach the scene's engines through
// the context getters; the base offers none. Concrete scenes supply their
// views. Game thread only.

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
    Scene() : m_bPaused(false), m_bInputLocked(false) {}
    /// Frees the listener list without telling the listeners.
    ~Scene() override {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void Update(u32) {}
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Play() {}
    virtual void Pause() { m_bPaused = true; }
    virtual void Resume() { m_bPaused = false; }
    virtual bool IsPaused() { return m_bPaused; }
    virtual void LockInput() { m_bInputLocked = true; }
    virtual void UnlockInput() { m_bInputLocked = false; }
    virtual bool IsInputLocked() { return m_bInputLocked; }
    /// The scene's engines for its agents; null in the base.
    virtual AgentContext* GetAgentContext() { return nullptr; }
    virtual AnimationContext* GetAnimationContext() { return nullptr; }
    virtual PhysicsContext* GetPhysicsContext() { return nullptr; }
    /// The pool the scene owns (it lives as long as the scene); null in the base.
    virtual ContextPool* GetContextPool() { return nullptr; }
    virtual u32 GetNumViews() = 0;
    virtual Window* GetView(u32 index) = 0;

private:
    bool m_bPaused;
    bool m_bInputLocked;
};

}  // namespace bv
