/*
 * Stores a node's eight borrowed links and answers lookups by direction or by node. Directions are
 * range-checked, so an out-of-range value behaves like a missing link.
 */
#include "common/activity/a2/A2GraphNode.h"

namespace game {

// Links start null and the id starts at -1 until the graph assigns one; every node starts
// pathable.
A2GraphNode::A2GraphNode() : m_pNeighbours{}, m_iID(-1), m_bPathable(true) {}

void A2GraphNode::SetNeighbour(ENeighbours direction, A2GraphNode* node)
{
    if (direction >= 0 && direction < kDirections)
        m_pNeighbours[direction] = node;
}

A2GraphNode* A2GraphNode::GetNeighbour(ENeighbours direction) const
{
    return direction >= 0 && direction < kDirections ? m_pNeighbours[direction] : nullptr;
}

bool A2GraphNode::IsNeighbour(const A2GraphNode* node) const
{
    return GetNeighbourDirection(node) != eNoNeighbour;
}

ENeighbours A2GraphNode::GetNeighbourDirection(const A2GraphNode* node) const
{
    // A null node matches no link: a missing neighbour is not "the" neighbour.
    if (node == nullptr)
        return eNoNeighbour;
    // If one node were linked under two directions, the lower direction number would be returned.
    for (int d = 0; d < kDirections; ++d)
        if (m_pNeighbours[d] == node)
            return ENeighbours(d);
    return eNoNeighbour;
}

}  // namespace game
