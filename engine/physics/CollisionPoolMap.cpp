/*
 * Keeps named collision pools for one engine, keyed by the hash of the name. Each pool is created
 * once, registered with the engine and wired to other pools by one-way interactions. Destroy,
 * which the destructor also runs, unregisters and deletes every pool, so the engine must still
 * exist then.
 */
#include "engine/physics/CollisionPoolMap.h"

#include "engine/foundation/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PhysicsEngine.h"

namespace bv {

CollisionPoolMap::CollisionPoolMap(PhysicsEngine& engine) : m_engine(engine) {}

CollisionPoolMap::~CollisionPoolMap()
{
    Destroy();
}

CollisionPool* CollisionPoolMap::AddDefinition(const char* name, u32 colour, bool ySort)
{
    const u32 key = HashString(name);
    const auto found = m_pools.find(key);
    // A second definition with the same hash returns the first pool, and its colour and ySort are
    // ignored.
    if (found != m_pools.end())
        return found->second;
    CollisionPool* pool = new CollisionPool(m_engine, colour, ySort);
    m_pools[key] = pool;
    m_engine.AddPool(pool);
    return pool;
}

void CollisionPoolMap::SetInteraction(u32 a, u32 b, InteractionType::eInteractionType type)
{
    CollisionPool* poolA = GetPool(a);
    CollisionPool* poolB = GetPool(b);
    if (poolA != nullptr && poolB != nullptr)
        poolA->interactsWith(*poolB, type);
}

CollisionPool* CollisionPoolMap::GetPool(u32 hash) const
{
    const auto found = m_pools.find(hash);
    return found == m_pools.end() ? nullptr : found->second;
}

void CollisionPoolMap::Destroy()
{
    for (auto& entry : m_pools) {
        // The pool leaves the engine before it is deleted, so the engine's pool list never keeps
        // the freed pointer.
        m_engine.RemovePool(entry.second);
        delete entry.second;
    }
    m_pools.clear();
}

}  // namespace bv
