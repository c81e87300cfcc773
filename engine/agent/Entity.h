#pragma once
// An agent with a place in the world: it may own an animation and may take
// part in physics. Enabling an initialised entity joins the physics engine;
// disabling leaves it. The four physics hooks do nothing here.

#include "engine/agent/Agent.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Animation;

class Entity : public Agent {
    BV_RTTI(Entity, Agent)

public:
    static constexpr u32 kActionRun = 0x0B88A75Au;  ///< "run"

    explicit Entity(ContextPool& pool) : Agent(pool) {}

    /// "run" stores the run value; the rest goes to bv::Agent.
    bool HandleAction(u32 key, u32 value) override;
    /// AddToPhysicsEngine.
    void EnableImpl() override;
    /// RemoveFromPhysicsEngine.
    void DisableImpl() override;

    /// Null: a plain entity shows nothing.
    virtual Animation* GetAnimation() { return nullptr; }
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Vector3 GetPosition() const = 0;
    virtual void PrePhysics() {}
    virtual void PostPhysics() {}
    virtual void AddToPhysicsEngine() {}
    virtual void RemoveFromPhysicsEngine() {}
};

}  // namespace bv
