#pragma once
// The framework's 2D play scene, the base of every activity. It owns what a
// 2D activity needs: an animation-data cache, a world animation engine drawn
// through the view's camera, an overlay animation engine drawn on top in
// screen space, an agent engine, a physics engine (time step 1.0, 825
// projected hulls) with its collision-pool map, and the view window. Agents
// get the engines through the context pool.
//
// Each frame the scene manager calls Update (world, overlay, agents, physics
// when on, camera); the window manager calls the view's Draw and offers it
// input, which the scene turns into calls of the virtual handlers below
// (buttons, D-pad, stylus) unless it is paused or input-locked; then the
// input goes on to the windows below. With developer cheats on, two
// shortcuts end the scene. Game thread only.

#include "engine/agent/AgentContext.h"
#include "engine/agent/AgentEngine.h"
#include "engine/agent/AnimationContext.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/PhysicsContext.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/ActivityView.h"

namespace bv {
class Controller;
}

namespace bvfw {

class ActivityScene : public bv::Scene {
public:
    /// Host milliseconds when the current stylus touch went down, and how long
    /// the last finished touch was held; shared by every activity scene.
    static bv::u32 sSylusTriggerMS;
    static bv::u32 sSylusHeldMS;

    /// firstVisit is only stored, for the activity to read.
    explicit ActivityScene(bool firstVisit);
    /// Destroys the agents and this class's collision pools, then the members.
    ~ActivityScene() override;

    /// World, overlay, agents, physics (when on), then the camera of view 0.
    void Update(bv::u32 ms) override;
    void Enter() override;
    void Leave() override;
    void Pause() override;
    void Resume() override;
    /// Also locks the D-pad and the stylus (virtual calls).
    void LockInput() override;
    /// Also unlocks the D-pad and the stylus (virtual calls).
    void UnlockInput() override;
    bv::AgentContext* GetAgentContext() override;
    /// The world's; the overlay's is reached through the pool only.
    bv::AnimationContext* GetAnimationContext() override;
    bv::PhysicsContext* GetPhysicsContext() override;
    bv::ContextPool* GetContextPool() override;
    bv::u32 GetNumViews() override;
    /// The one view, whatever the index.
    bv::Window* GetView(bv::u32 index) override;

    /// The input dispatch; false (input not taken) while paused or locked.
    virtual bool HandleInput(ActivityView& view);
    /// World through the camera, physics debug drawing, then the overlay.
    virtual void Draw(ActivityView& view);
    /// Leaves the input-locked flag as it is.
    virtual void LockDPad(bool locked);
    virtual bool DPadLocked() const;
    /// Leaves the input-locked flag as it is.
    virtual void LockStylus(bool locked);
    virtual bool StylusLocked() const;

    // Input handlers, called by HandleInput; here they do nothing.
    virtual void PressedA();
    virtual void PressedB();
    virtual void PressedLeftShoulder();
    virtual void PressedRightShoulder();
    /// Directions pressed in this frame.
    virtual void PressedDpad(bool left, bool right, bool up, bool down);
    /// Directions down in this frame and the last.
    virtual void HeldDpad(bool left, bool right, bool up, bool down);
    /// Virtual pixels: where the touch went down, where it is, where it lifted.
    virtual void StylusDown(bv::Vector2 position);
    virtual void StylusUp(bv::Vector2 position);
    virtual void StylusHeld(bv::Vector2 position);
    virtual void PressedHint();
    virtual void PressedPause();
    virtual void PressedMenu();

    /// Physics runs from now on; nothing turns it off again.
    virtual void SetupPhysics();
    /// Destroys the collision pools.
    virtual void TearDownPhysics();
    /// Around each physics step.
    virtual void PrePhysics();
    virtual void PostPhysics();

protected:
    bv::ContextPool m_contextPool;
    bv::AgentContext m_agentContext;
    bv::AnimationContext m_animationContext;
    bv::AnimationContext m_overlayAnimationContext;
    bv::PhysicsContext m_physicsContext;
    /// Built over m_physicsEngine, which is constructed later: it only keeps
    /// the reference until pools are added.
    bv::CollisionPoolMap m_collisionPoolMap;
    /// Every animation data of the activity; all of it goes with the scene.
    bv::AnimDataMap m_animDataMap;
    bv::AnimationEngine m_worldAnimationEngine;
    bv::AnimationEngine m_overlayAnimationEngine;
    bv::AgentEngine m_agentEngine;
    bv::PhysicsEngine m_physicsEngine;
    bool m_bPhysicsOn;
    bool m_bStylusLocked;
    bool m_bDPadLocked;
    /// The first time the title creates a scene of this id.
    bool m_bFirstVisit;
    ActivityView m_view;

private:
    /// ZKP::CSystem's developer-cheats flag, asked anew on each call.
    static bool AreCheatsEnabled();
    /// The developer shortcuts that end the scene.
    void CheckCheatShortcuts(bv::Controller& controller);
};

}  // namespace bvfw
