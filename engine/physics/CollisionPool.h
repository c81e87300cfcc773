#pragma once
// A named group of hulls the physics engine collides as a unit: one
// projected node per hull, from the engine's preallocated store, in a list
// kept sorted by X minimum (sweep and prune). This build holds the list,
// the store traffic and the per-pass flags; the pair sweeps and the
// interaction tables that feed them come with the collision tests, so a
// pool here collides with nothing.
//
// Owned by its pool map (or by a test); it returns its nodes to the engine's
// store when destroyed, so it goes before the engine. Game thread only.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/physics/InteractionType.h"
#include "engine/physics/ProjectedHull.h"

namespace bv {

class AbstractHull;
class PhysicsEngine;

class CollisionPool {
public:
    CollisionPool(PhysicsEngine& engine, u32 colour, bool ySort);
    /// Hands every node still listed back to the engine's store.
    virtual ~CollisionPool();
    CollisionPool(const CollisionPool&) = delete;
    CollisionPool& operator=(const CollisionPool&) = delete;

    /// A node at the front of the list, projected now; the hull is marked
    /// changed. When the engine's store is empty the hull is refused with a
    /// diagnostic line and false. Adding a hull twice gives two nodes.
    bool addHull(AbstractHull* hull);
    /// Marks the hull's first node dead; collected at once outside a step,
    /// else by the engine's closing ProcessAllocation.
    void removeHull(AbstractHull* hull);
    /// Unlinks dead nodes and returns them to the store.
    void CollectGarbage();
    /// Refreshes the projections of moved or changed collidable hulls, then
    /// sorts by X minimum (stable) and saves the links.
    void projectPool();
    /// The pair sweeps over the interaction table (empty in this build).
    void collide();
    /// Nothing while the height-map interaction is 0.
    void collideWithHeightMap();
    void clearResolveFlags();
    /// Copies the position of every particle whose hull touched nothing into
    /// its m_vLastFree.
    void checkResolveFlags();
    /// Each collidable hull's Draw with the pool's colour.
    void Draw(const Vector2& offset);

    u32 GetCount() const { return m_count; }
    /// The first node after the head, or null.
    const ProjectedHull* GetFirst() const { return m_head.m_pNext; }

    u32 m_count;
    bool m_bYSort;
    PhysicsEngine* m_pEngine;
    /// 0xRRGGBBAA handed to the hulls' Draw.
    u32 m_colour;
    /// No hull, X minimum -32000.0; never moved by sorting.
    ProjectedHull m_head;
    InteractionType::eInteractionType m_heightMapInteraction;
};

/// Stable insertion sort of the nodes after head by X minimum, ascending.
void insertion_sort(ProjectedHull* head);

}  // namespace bv
