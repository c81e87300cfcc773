#pragma once
// The rock grid as a graph: columns x rows nodes, node r * columns + c at row
// r (0 the far row) and column c, each linked to the cells around it that
// lie inside the grid. Owned by the rock field; it also remembers the node
// the crossing character stands on.

#include "common/activity/a2/A2GraphNode.h"

#include <memory>

namespace game {

class A2Graph {
public:
    A2Graph();
    virtual ~A2Graph();
    A2Graph(const A2Graph&) = delete;
    A2Graph& operator=(const A2Graph&) = delete;

    /// Replaces any earlier grid.
    void BuildGraph(int columns, int rows);
    /// Null unless 0 <= id < node count.
    A2GraphNode* GetNode(int id) const;
    /// Null while the current node is -1.
    A2GraphNode* GetCurrentNode() const { return GetNode(m_iCurrentNode); }
    int GetCurrentNodeID() const { return m_iCurrentNode; }
    /// Stored unchecked; -1 for none.
    void SetCurrentNode(int id) { m_iCurrentNode = id; }
    int GetNodeCount() const { return m_iNodeCount; }
    /// No nodes, current -1.
    void CleanUp();

private:
    std::unique_ptr<A2GraphNode[]> m_pNodes;
    int m_iNodeCount;
    int m_iCurrentNode;
};

}  // namespace game
