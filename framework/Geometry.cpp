/*
 * Parses one geometry body from level text, keeping each shape's points in a scratch vector. When
 * building, it turns solid shapes into fixed particles with rectangle or polygon hulls and adds
 * them to the borrowed pool. Init and ClearStreamEntry share Read, and only Init sets the pool and
 * builds. A hull and its particle are kept only after the pool accepts the hull. Unload takes
 * every kept hull back out of that pool before deleting the pairs.
 */
#include "framework/Geometry.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "framework/LevelText.h"

#include <string>

namespace bvfw {

namespace {

const bv::Fixed kHullDepth(256);
const bv::Fixed kLoopFactor(1000);

// Logs the reason once and fails the stream, so no later field of the body is parsed and the
// caller's next read fails too.
void Fail(std::istringstream& in, const char* why)
{
    bv::AutomationPrintf("GEOMETRY: %s", why);
    in.setstate(std::ios::failbit);
}

}  // namespace

Geometry::Geometry(bv::u32 hullCapacity, bv::u32 particleCapacity) : m_pPool(nullptr)
{
    m_hulls.reserve(hullCapacity);
    m_particles.reserve(particleCapacity);
}

Geometry::~Geometry()
{
    Unload();
}

void Geometry::Init(bv::PhysicsEngine& engine, bv::CollisionPool& pool, std::istringstream& stream,
                    bv::RTTIBase* owner)
{
    m_pPool = &pool;
    Read(&engine, stream, owner, true);
}

void Geometry::ClearStreamEntry(std::istringstream& stream)
{
    // A temporary with no pool and no reserved room: with build false its null engine is never
    // dereferenced, and its destructor has nothing to unload.
    Geometry skipper(0, 0);
    skipper.Read(nullptr, stream, nullptr, false);
}

void Geometry::Read(bv::PhysicsEngine* engine, std::istringstream& in, bv::RTTIBase* owner, bool build)
{
    std::string name;
    bv::u32 number = 0;
    bv::s32 kind = 0;
    if (!ReadLevelWord(in, name, "geometry name") || !ReadLevelValue(in, number) || !ReadLevelInt(in, kind))
        return Fail(in, "body header does not read");
    bv::s32 thickness = 0;
    if (kind == 1 && !ReadLevelInt(in, thickness))
        return Fail(in, "thickness does not read");
    // Whole units become a 16.16 raw value by shifting the unsigned bits, e.g. thickness 2 gives
    // raw 0x20000.
    const bv::Fixed lineThickness = bv::Fixed::FromRaw(bv::s32(bv::u32(thickness) << 16));
    bv::u32 shapes = 0;
    // Checked before the loop, so a huge shape count fails at once instead of looping over
    // exhausted text.
    if (!ReadLevelValue(in, shapes) || !LevelCountFits(in, shapes, 1))
        return Fail(in, "shape count past the end of the text");
    std::vector<bv::Vector2> points;
    for (bv::u32 s = 0; s < shapes; ++s) {
        bv::u32 count = 0;
        // Two numbers per point, checked before reserve, so a large count cannot reserve more room
        // than the rest of the text could fill.
        if (!ReadLevelValue(in, count) || !LevelCountFits(in, count, 2))
            return Fail(in, "point count past the end of the text");
        points.clear();
        points.reserve(count);
        for (bv::u32 i = 0; i < count; ++i) {
            bv::s32 x = 0, y = 0;
            if (!ReadLevelInt(in, x) || !ReadLevelInt(in, y))
                return Fail(in, "point does not read");
            points.emplace_back(bv::Fixed(x), bv::Fixed(y));
        }
        if (!build)
            continue;
        if (kind == 1) {
            // Consecutive points pair up, so P points give P-1 segments; AddLine builds nothing.
            for (size_t i = 1; i < points.size(); ++i)
                AddLine(points[i], points[i - 1], lineThickness, bv::Fixed(1), *engine, owner);
        } else if (kind == 2) {
            if (points.empty())
                continue;
            // Starting from the last point adds the closing edge: points A B C give C-A, A-B, B-C.
            bv::Vector2 previous = points.back();
            for (const bv::Vector2& p : points) {
                AddLine(p, previous, bv::Fixed(), kLoopFactor, *engine, owner);
                previous = p;
            }
        } else if (kind == 0) {
            // Only a shape that runs along x first is taken for a rectangle.
            if (points.size() == 4 && points[1].y == points[0].y && points[2].x == points[1].x &&
                points[3].y == points[2].y && points[0].x == points[3].x)
                AddRectangle(points[0], points[2], owner);
            else
                AddPolygon(points, *engine, owner);
        }
    }
}

void Geometry::AddRectangle(bv::Vector2 corner, bv::Vector2 oppositeCorner, bv::RTTIBase* owner)
{
    std::unique_ptr<bv::Particle> particle(new bv::Particle());
    particle->Reset();
    const bv::Vector2 mid = (corner + oppositeCorner) / bv::Fixed(2);
    particle->m_vPosition = bv::Vector3(mid, bv::Fixed());
    particle->m_vPrevious = particle->m_vPosition;
    particle->m_tMass = bv::Fixed(127);
    particle->m_tInverseMass = bv::Fixed::FromRaw(516);
    particle->m_bFixed = true;
    std::unique_ptr<bv::AbstractHull> hull(new bv::RectangleHull(particle.get(), oppositeCorner.x - corner.x,
                                                                 oppositeCorner.y - corner.y, bv::Fixed(),
                                                                 bv::Fixed(1), nullptr, owner, kHullDepth));
    // With no pool or a rejected hull, both unique_ptrs delete their objects on return, so nothing
    // stays half-registered.
    if (m_pPool == nullptr || !m_pPool->addHull(hull.get()))
        return;
    m_hulls.push_back(std::move(hull));
    m_particles.push_back(std::move(particle));
}

void Geometry::AddPolygon(std::vector<bv::Vector2> points, bv::PhysicsEngine&, bv::RTTIBase* owner)
{
    if (points.size() < 3)
        return;
    const bv::Fixed n(bv::s32(points.size()));
    bv::Vector2 centroid;
    for (const bv::Vector2& p : points) {
        // Each coordinate is divided by n before summing, so the running sum never exceeds the
        // largest coordinate's magnitude.
        centroid.x += p.x / n;
        centroid.y += p.y / n;
    }
    std::unique_ptr<bv::Particle> particle(new bv::Particle());
    particle->Reset();
    particle->m_vPosition = bv::Vector3(centroid, bv::Fixed());
    particle->m_vPrevious = particle->m_vPosition;
    particle->m_tMass = bv::Fixed(1);
    particle->m_tInverseMass = bv::Fixed(1);
    particle->m_bFixed = true;
    // The hull takes absolute points and makes them relative to its particle,
    // the centroid, with its extents from a zero offset.
    std::unique_ptr<bv::AbstractHull> hull(
        new bv::PolyHull(particle.get(), points, bv::Fixed(), bv::Fixed(1), nullptr, owner, kHullDepth));
    if (m_pPool == nullptr || !m_pPool->addHull(hull.get()))
        return;
    m_hulls.push_back(std::move(hull));
    m_particles.push_back(std::move(particle));
}

void Geometry::Unload()
{
    // Hulls leave the pool and are destroyed before the particles they were built on.
    for (auto& hull : m_hulls)
        if (m_pPool != nullptr)
            m_pPool->removeHull(hull.get());
    m_hulls.clear();
    m_particles.clear();
}

}  // namespace bvfw
