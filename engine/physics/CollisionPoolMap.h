#pragma once
// Creates collision pools by name for one engine, wires their interactions
// and destroys them all. Owns its pools; Destroy runs outside the engine's
// step only.

#include "engine/foundation/Types.h"
#include "engine/physics/InteractionType.h"

#include <map>

namespace bv {

class CollisionPool;
class PhysicsEngine;

class CollisionPoolMap {
public:
    explicit CollisionPoolMap(PhysicsEngine& engine);
    virtual ~CollisionPoolMap();
    CollisionPoolMap(const CollisionPoolMap&) = delete;
    CollisionPoolMap& operator=(const CollisionPoolMap&) = delete;

    /// A known name returns its pool unchanged; otherwise a new pool queued
    /// with the engine.
    CollisionPool* AddDefinition(const char* name, u32 colour, bool ySort);
    /// One-way: a's pass tests a against b. Unknown names do nothing.
    void SetInteraction(u32 a, u32 b, InteractionType::eInteractionType type);
    CollisionPool* GetPool(u32 hash) const;
    /// Removes every pool from the engine and deletes it, in key order.
    void Destroy();

private:
    std::map<u32, CollisionPool*> m_pools;
    PhysicsEngine& m_engine;
};

}  // namespace bv
