#pragma once
// One cell of the rock grid: its id and links to up to eight neighbours.
// Nodes belong to their A2Graph; the links are borrowed.

#include "common/activity/a2/A2Types.h"

namespace game {

class A2GraphNode {
public:
    static constexpr int kDirections = 8;

    A2GraphNode();

    void SetNeighbour(ENeighbours direction, A2GraphNode* node);
    /// Null where there is no neighbour (or the direction is not 0 to 7).
    A2GraphNode* GetNeighbour(ENeighbours direction) const;
    bool HasNeighbour(ENeighbours direction) const { return GetNeighbour(direction) != nullptr; }
    bool IsNeighbour(const A2GraphNode* node) const;
    /// The first direction 0 to 7 whose link is the node; eNoNeighbour if none.
    ENeighbours GetNeighbourDirection(const A2GraphNode* node) const;
    int GetID() const { return m_iID; }
    void SetID(int id) { m_iID = id; }
    bool GetPathable() const { return m_bPathable; }
    void SetPathable(bool pathable) { m_bPathable = pathable; }

private:
    A2GraphNode* m_pNeighbours[kDirections];
    int m_iID;
    bool m_bPathable;
};

}  // namespace game
