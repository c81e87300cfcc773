#pragma once
// Static level geometry: reads a geometry body of the level text and builds
// its solid shapes as fixed collision hulls in a collision pool, axis-aligned
// rectangles where a four-point shape runs round one, convex polygons
// otherwise. Open lines and closed loops are read and build nothing.
//
// Owns its hulls and their particles; the particles are fixed and never join
// the physics engine. Unload (and the destructor) takes the hulls out of the
// pool, which must still exist then. Game thread only.
//
// Body: name word, a number, kind (0 solid, 1 open lines, 2 closed loops),
// thickness (kind 1 only), shape count S, then S shapes of a point count P
// and P points (x y, whole units). The text is outside input: a count that
// the rest of the text cannot hold, or a field that does not read, fails the
// stream with one diagnostic line; shapes built before it stay.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <memory>
#include <sstream>
#include <vector>

namespace bv {
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
class RTTIBase;
struct Particle;
}  // namespace bv

namespace bvfw {

class Geometry {
public:
    Geometry(bv::u32 hullCapacity, bv::u32 particleCapacity);
    /// Unload.
    virtual ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    /// Reads one body and builds its hulls in pool, each owned by owner.
    void Init(bv::PhysicsEngine& engine, bv::CollisionPool& pool, std::istringstream& stream, bv::RTTIBase* owner);
    /// Reads one body exactly as Init does and builds nothing.
    static void ClearStreamEntry(std::istringstream& stream);
    /// A fixed rectangle from corner to oppositeCorner; needs a pool (Init).
    void AddRectangle(bv::Vector2 corner, bv::Vector2 oppositeCorner, bv::RTTIBase* owner);
    /// A fixed convex polygon around the points' centroid; fewer than three
    /// points build nothing. Needs a pool (Init).
    void AddPolygon(std::vector<bv::Vector2> points, bv::PhysicsEngine& engine, bv::RTTIBase* owner);
    /// Builds nothing: lines have no hull.
    void AddLine(bv::Vector2, bv::Vector2, bv::Fixed, bv::Fixed, bv::PhysicsEngine&, bv::RTTIBase*) {}
    /// Every hull out of the pool and deleted, every particle deleted.
    void Unload();

    bv::u32 GetHullCount() const { return bv::u32(m_hulls.size()); }
    const bv::AbstractHull* GetHull(bv::u32 i) const { return m_hulls[i].get(); }
    bv::CollisionPool* GetPool() const { return m_pPool; }

private:
    /// Reads a body; with build false nothing is built (engine and pool unused).
    void Read(bv::PhysicsEngine* engine, std::istringstream& stream, bv::RTTIBase* owner, bool build);

    std::vector<std::unique_ptr<bv::Particle>> m_particles;
    std::vector<std::unique_ptr<bv::AbstractHull>> m_hulls;
    /// Borrowed; set by Init.
    bv::CollisionPool* m_pPool;
};

}  // namespace bvfw
