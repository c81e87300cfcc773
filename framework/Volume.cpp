/*
 * Implements a collision volume entity: a particle plus a hull built around it that joins the
 * physics engine and a collision pool picked by id. The hull starts at unit size with depth 1000,
 * reports through the volume's notifier to OnCollision, and names the given owner or else the
 * volume itself. m_bInPhysics makes adding and removing idempotent, so the destructor can always
 * remove. A pool change through an action removes and re-adds, so the hull moves between pools.
 */
#include "framework/Volume.h"

#include "engine/agent/ContextPool.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/HullCallback.h"
#include "engine/physics/PhysicsEngine.h"

namespace bvfw {

// These asserts fail the build if an action constant stops matching the hash of its name.
static_assert(bv::HashString("width") == Volume::kActionWidth, "action hash");
static_assert(bv::HashString("height") == Volume::kActionHeight, "action hash");
static_assert(bv::HashString("fixed") == Volume::kActionFixed, "action hash");
static_assert(bv::HashString("pool") == Volume::kActionPool, "action hash");

namespace {

const bv::Fixed kDepth = bv::Fixed(1000);

// Null when the pool has no physics context or the context has no engine.
bv::PhysicsEngine* EngineOf(const bv::ContextPool& pool)
{
    return pool.m_pPhysicsContext != nullptr ? pool.m_pPhysicsContext->m_pEngine : nullptr;
}

}  // namespace

Volume::Volume(bv::ContextPool& pool, bv::u32 poolId) : Volume(pool, poolId, nullptr) {}

Volume::Volume(bv::ContextPool& pool, bv::u32 poolId, bv::RTTIBase* owner)
    : bv::Entity(pool),
      m_particle(),
      m_hull(&m_particle, bv::Fixed(1), bv::Fixed(1), bv::Fixed(1), bv::Fixed(), &m_notifier,
             owner != nullptr ? owner : this, kDepth),
      m_notifier{this, bv::HullCallback<Volume, &Volume::OnCollision>, nullptr},
      m_poolId(poolId),
      m_vPosition(),
      m_bInPhysics(false)
{
    m_particle.Reset();
}

Volume::~Volume()
{
    // An agent deleted without Deinit (a container's DestroyAllAgents) would
    // otherwise leave its particle and hull listed in the engine and pool.
    RemoveFromPhysicsEngine();
}

void Volume::SetWidth(bv::Fixed width)
{
    m_hull.SetWidth(width);
}

void Volume::SetHeight(bv::Fixed height)
{
    m_hull.SetHeight(height);
}

bv::Fixed Volume::GetWidth()
{
    // The full width is twice the hull's half-width.
    return m_hull.m_tHalfWidth + m_hull.m_tHalfWidth;
}

bv::Fixed Volume::GetHeight()
{
    return m_hull.m_tHalfHeight + m_hull.m_tHalfHeight;
}

bool Volume::HandleAction(bv::u32 key, bv::u32 value)
{
    switch (key) {
    case kActionWidth:
        // The value is read as signed, so 0xFFFFFFFF gives -1.
        SetWidth(bv::Fixed(bv::s32(value)));
        return true;
    case kActionHeight:
        SetHeight(bv::Fixed(bv::s32(value)));
        return true;
    case kActionFixed:
        // The particle takes the flag, and the base entity still sees the action too.
        m_particle.m_bFixed = value != 0;
        return bv::Entity::HandleAction(key, value);
    case kActionPool: {
        // Removal looks up the pool by the current id, so it must run before the id changes; a
        // volume not in physics only takes the new id.
        const bool wasIn = m_bInPhysics;
        if (wasIn)
            RemoveFromPhysicsEngine();
        m_poolId = value;
        if (wasIn)
            AddToPhysicsEngine();
        return true;
    }
    default:
        return bv::Entity::HandleAction(key, value);
    }
}

void Volume::SetPosition(const bv::Vector3& position)
{
    m_vPosition = position;
    // An unchanged position leaves the particle alone, so it is not marked moved.
    if (position == m_particle.m_vPosition)
        return;
    m_particle.m_bMoved = true;
    // The previous position shifts by the same delta, keeping position minus previous: previous 0,
    // position 2, new 5 makes previous 3, still 2 apart.
    m_particle.m_vPrevious += position - m_particle.m_vPosition;
    m_particle.m_vPosition = position;
}

void Volume::AddToPhysicsEngine()
{
    if (m_bInPhysics)
        return;
    bv::PhysicsEngine* engine = EngineOf(m_pool);
    // The flag stays false here, so a later call can retry.
    if (engine == nullptr) {
        bv::AutomationPrintf("VOLUME: no physics engine to join (pool id %u)", unsigned(m_poolId));
        return;
    }
    m_bInPhysics = true;
    engine->AddParticle(&m_particle);
    // A non-null engine implies a physics context, so this is not null; a missing pool leaves the
    // particle in the engine without its hull.
    bv::CollisionPoolMap* map = m_pool.m_pPhysicsContext->m_pPoolMap;
    if (bv::CollisionPool* pool = map != nullptr ? map->GetPool(m_poolId) : nullptr)
        pool->addHull(&m_hull);
}

void Volume::RemoveFromPhysicsEngine()
{
    if (!m_bInPhysics)
        return;
    m_bInPhysics = false;
    // Unlike adding, removal tolerates a missing context and still clears the flag.
    bv::CollisionPoolMap* map = m_pool.m_pPhysicsContext != nullptr ? m_pool.m_pPhysicsContext->m_pPoolMap : nullptr;
    if (bv::CollisionPool* pool = map != nullptr ? map->GetPool(m_poolId) : nullptr)
        pool->removeHull(&m_hull);
    if (bv::PhysicsEngine* engine = EngineOf(m_pool))
        engine->RemoveParticle(&m_particle);
}

void Volume::AddToPhysicsEngineManually()
{
    // Pool id 0 never joins through this call.
    if (EngineOf(m_pool) != nullptr && m_poolId != 0)
        AddToPhysicsEngine();
}

}  // namespace bvfw
