/*
 * Builds and owns the grid of nodes as one array and wires each node to the neighbours that the
 * kStep offsets reach. BuildGraph calls CleanUp first, so rebuilding the grid also resets the
 * current node to -1.
 */
#include "common/activity/a2/A2Graph.h"

namespace game {

namespace {

// (row, column) steps of the directions 0 to 7.
constexpr int kStep[A2GraphNode::kDirections][2] = {
    {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1},
};

}  // namespace

A2Graph::A2Graph() : m_iNodeCount(0), m_iCurrentNode(-1) {}

A2Graph::~A2Graph() { CleanUp(); }

void A2Graph::CleanUp()
{
    m_pNodes.reset();
    m_iNodeCount = 0;
    m_iCurrentNode = -1;
}

void A2Graph::BuildGraph(int columns, int rows)
{
    CleanUp();
    if (columns <= 0 || rows <= 0)
        return;
    // For example, 4 columns and 3 rows give 12 nodes. The node at row 1, column 2 has id 6, and
    // its direction-0 link is id 2.
    m_iNodeCount = columns * rows;
    m_pNodes.reset(new A2GraphNode[size_t(m_iNodeCount)]);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            A2GraphNode& node = m_pNodes[size_t(r * columns + c)];
            node.SetID(r * columns + c);
            for (int d = 0; d < A2GraphNode::kDirections; ++d) {
                const int nr = r + kStep[d][0];
                const int nc = c + kStep[d][1];
                // Steps that leave the grid leave that link null. Edge and corner nodes rely on
                // this to report that they have no neighbour there.
                if (nr >= 0 && nr < rows && nc >= 0 && nc < columns)
                    node.SetNeighbour(ENeighbours(d), &m_pNodes[size_t(nr * columns + nc)]);
            }
        }
}

A2GraphNode* A2Graph::GetNode(int id) const
{
    return id >= 0 && id < m_iNodeCount ? &m_pNodes[size_t(id)] : nullptr;
}

}  // namespace game
