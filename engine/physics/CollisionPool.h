#pragma once
// A named group of hulls the physics engine collides as a unit: one
// projected node per hull, from the engine's preallocated store, in a list
// kept sorted by X minimum (sweep and prune), and a table of the pools it
// is collided with and how. A y-sorted pool holds the lower hull of a
// contact fixed during the response, so hulls stack.
//
// Owned by its pool map (or by a test); it returns its nodes to the engine's
// store when destroyed, so it goes before the engine. Game thread only.

#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/InteractionType.h"
#include "engine/physics/ProjectedHull.h"

#include <vector>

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
    /// Appends to the interaction table (no duplicate check); one-way: this
    /// pool's pass tests its hulls against the other's.
    void interactsWith(CollisionPool& pool, InteractionType::eInteractionType type);
    /// The type of the first entry for pool; nothing when absent.
    void changeInteraction(CollisionPool& pool, InteractionType::eInteractionType type);
    /// The pair sweeps over the interaction table, in its order.
    void collide();
    /// Each pair of nodes whose X intervals overlap (<=), earlier first.
    void collideWithSelf(InteractionType::eInteractionType type);
    /// Prunes the other list while sweeping and restores it afterwards; the
    /// other pool's y-sort flag chooses vertical ordering.
    void collideWithOtherPool(CollisionPool& other, InteractionType::eInteractionType type);
    /// Orders the nodes from end's head (or from start, when start is in
    /// end's list) to end by Y maximum and tests start against those it
    /// overlaps in Y, the lower hull of each pair held fixed where its pool
    /// is y-sorted. The list is restored on return.
    void YSortandCollide(ProjectedHull* start, ProjectedHull* end, CollisionPool& poolA, CollisionPool& poolB,
                         InteractionType::eInteractionType type);
    /// Nothing while the height-map interaction is 0.
    void collideWithHeightMap();
    void clearResolveFlags();
    /// Copies the position of every particle whose hull touched nothing into
    /// its m_vLastFree.
    void checkResolveFlags();
    /// Projects, then asks each hull in order for a contact with hull; no
    /// owner, collidability or interaction filtering.
    bool collidesWithHull(AbstractHull& hull);
    /// The first collidable hull in X order that the segment meets (not
    /// necessarily the nearest); none: hit = to and null.
    AbstractHull* Trace(Vector3 from, Vector3 to, Vector3& hit);
    /// Union of the hulls' fresh projections; all zero when empty.
    Rectangle GetBoundingBox() const;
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
    std::vector<CollisionPool*> m_interactingPools;
    std::vector<InteractionType::eInteractionType> m_interactionTypes;
    InteractionType::eInteractionType m_heightMapInteraction;
};

/// Stable insertion sort of the nodes after head by X minimum, ascending.
void insertion_sort(ProjectedHull* head);
/// Stable insertion sort of the nodes after head by Y maximum, descending.
void y_insertion_sort(ProjectedHull* head);
/// Debug dump of the list from node to standard output.
void printList(ProjectedHull* node);

}  // namespace bv
