// Level geometry bodies from arbitrary text: the body is built into a
// collision pool as fixed hulls, and skipped by a second reader, which must
// stop at the same place with the same outcome. Every hull built is in the
// pool; each is projected, cast a ray at and collided with a small box at
// its centre. Unloading takes them all out again.

#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/ProjectedHull.h"
#include "engine/physics/RectangleHull.h"
#include "framework/Geometry.h"
#include "device/DeviceControl.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool PoolHolds(const bv::CollisionPool& pool, const bv::AbstractHull* hull)
{
    for (const bv::ProjectedHull* n = pool.GetFirst(); n != nullptr; n = n->m_pNext)
        if (n->m_pHull == hull)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::TeeDebugOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    bv::PhysicsEngine engine(bv::Fixed(1), 64);
    bv::CollisionPool pool(engine, 0xFFFFFFFFu, false);
    {
        bvfw::Geometry geometry(4, 4);
        std::istringstream built(text);
        geometry.Init(engine, pool, built, nullptr);
        std::istringstream skipped(text);
        bvfw::Geometry::ClearStreamEntry(skipped);
        if (built.fail() != skipped.fail() || (!built.fail() && built.tellg() != skipped.tellg()))
            std::abort();

        bv::Particle probeParticle;
        probeParticle.Reset();
        bv::RectangleHull probe(&probeParticle, bv::Fixed(4), bv::Fixed(4), bv::Fixed(), bv::Fixed(1), nullptr,
                                nullptr, bv::Fixed(256));
        volatile uint32_t sink = 0;
        for (bv::u32 i = 0; i < geometry.GetHullCount(); ++i) {
            bv::AbstractHull* hull = const_cast<bv::AbstractHull*>(geometry.GetHull(i));
            if (!PoolHolds(pool, hull))
                std::abort();
            const bv::Vector3 at = hull->getPosition();
            sink = sink + uint32_t(hull->GetProjectionX().min.raw) + uint32_t(hull->GetProjectionY().max.raw);
            sink = sink + uint32_t(hull->GetLeft().raw) + uint32_t(hull->GetTop().raw) + uint32_t(hull->GetRight().raw);
            bv::Vector3 hit;
            sink = sink + uint32_t(hull->intersectsRay(bv::Vector3(bv::Fixed(-5000), at.y, at.z), at, hit));
            probeParticle.m_vPosition = at;
            probeParticle.m_vPrevious = at;
            const bv::CollisionInfo info = hull->collide(probe);
            sink = sink + uint32_t(info.m_tDepth.raw) + uint32_t(info.m_bHit);
        }
        (void)sink;
        geometry.Unload();
        if (pool.GetFirst() != nullptr)
            std::abort();
    }
    return 0;
}
