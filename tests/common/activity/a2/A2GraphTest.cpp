// The rock grid and its paths without a scene: the neighbours of corner,
// edge and inner nodes, directions found back from links, the symbol prefix
// table, and the random path from the goal to the start over many seeds.

#include "common/activity/a2/A2Graph.h"
#include "common/activity/a2/A2Map.h"
#include "engine/foundation/GameHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace game {

struct A2MapInspector {
    explicit A2MapInspector(A2Map& m) : map(m) {}
    A2Map& map;
    std::list<A2GraphNode*>& Path() { return map.m_Path; }
};

}  // namespace game

namespace {

using game::A2Graph;
using game::A2GraphNode;
using game::A2Map;
using game::ENeighbours;
namespace AP = game::AssetPrefixes;

/// The ids of a node's links by direction, -1 where there is none.
std::vector<int> Links(const A2GraphNode& node)
{
    std::vector<int> ids;
    for (int d = 0; d < 8; ++d) {
        const A2GraphNode* n = node.GetNeighbour(ENeighbours(d));
        ids.push_back(n != nullptr ? n->GetID() : -1);
    }
    return ids;
}

TEST(A2GraphTest, FourByThreeLinksByDirection)
{
    A2Graph graph;
    graph.BuildGraph(4, 3);
    ASSERT_EQ(graph.GetNodeCount(), 12);
    EXPECT_EQ(graph.GetCurrentNodeID(), -1);
    EXPECT_EQ(graph.GetCurrentNode(), nullptr);
    //                                      up up-r right down-r down down-l left up-l
    EXPECT_EQ(Links(*graph.GetNode(0)), (std::vector<int>{-1, -1, 1, 5, 4, -1, -1, -1}));
    EXPECT_EQ(Links(*graph.GetNode(5)), (std::vector<int>{1, 2, 6, 10, 9, 8, 4, 0}));
    EXPECT_EQ(Links(*graph.GetNode(11)), (std::vector<int>{7, -1, -1, -1, -1, -1, 10, 6}));
    EXPECT_EQ(Links(*graph.GetNode(8)), (std::vector<int>{4, 5, 9, -1, -1, -1, -1, -1}));
    EXPECT_EQ(graph.GetNode(-1), nullptr);
    EXPECT_EQ(graph.GetNode(12), nullptr);
}

TEST(A2GraphTest, CornersHaveThreeEdgesFiveInnerEight)
{
    A2Graph graph;
    graph.BuildGraph(4, 3);
    for (int id = 0; id < 12; ++id) {
        SCOPED_TRACE(id);
        const A2GraphNode& node = *graph.GetNode(id);
        EXPECT_EQ(node.GetID(), id);
        EXPECT_TRUE(node.GetPathable());
        int count = 0;
        for (int d = 0; d < 8; ++d)
            if (node.HasNeighbour(ENeighbours(d))) {
                ++count;
                // Every link is mutual, in the opposite direction.
                const A2GraphNode* other = node.GetNeighbour(ENeighbours(d));
                EXPECT_EQ(other->GetNeighbourDirection(&node), ENeighbours((d + 4) % 8));
                EXPECT_TRUE(other->IsNeighbour(&node));
            }
        const int column = id % 4, row = id / 4;
        const bool edgeColumn = column == 0 || column == 3, edgeRow = row != 1;
        EXPECT_EQ(count, edgeColumn && edgeRow ? 3 : edgeColumn || edgeRow ? 5 : 8);
        EXPECT_FALSE(node.IsNeighbour(&node));
        EXPECT_FALSE(node.IsNeighbour(nullptr));
        EXPECT_EQ(node.GetNeighbourDirection(nullptr), game::eNoNeighbour);
    }
    EXPECT_EQ(graph.GetNode(8)->GetNeighbourDirection(graph.GetNode(3)), game::eNoNeighbour);
    graph.CleanUp();
    EXPECT_EQ(graph.GetNodeCount(), 0);
    EXPECT_EQ(graph.GetNode(0), nullptr);
}

TEST(A2GraphTest, PrefixTableHoldsShapesLettersNumbersAndTheBlankRock)
{
    const std::vector<std::string> fixed = {"Circle_", "Square_", "Triangle_", "A_", "B_", "C_"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(A2Map::GetAssetPrefix(AP::EAssetPrefixes(i)), fixed[size_t(i)]);
    for (int n = 1; n <= 29; ++n) {
        SCOPED_TRACE(n);
        char name[8];
        std::snprintf(name, sizeof name, "N%d_", n);
        EXPECT_EQ(AP::NumberPrefix(n), n + 5);
        EXPECT_STREQ(A2Map::GetAssetPrefix(AP::NumberPrefix(n)), name);
    }
    EXPECT_STREQ(A2Map::GetAssetPrefix(AP::eIdle), "Idle");
    EXPECT_EQ(int(AP::eCount), 36);
    // The path is found again by the pointer, so every entry is its own.
    std::set<const char*> distinct;
    for (int i = 0; i < AP::eCount; ++i)
        distinct.insert(A2Map::GetAssetPrefix(AP::EAssetPrefixes(i)));
    EXPECT_EQ(distinct.size(), 36u);
}

TEST(A2GraphTest, EveryPathRunsSixRocksFromGoalToStartByDownAndLeftSteps)
{
    // Without a scene: nothing is loaded, only the graph and the path are used.
    A2Map map(nullptr);
    map.GetGraph().BuildGraph(4, 3);
    A2GraphNode* start = map.GetGraph().GetNode(A2Map::kStartNode);
    A2GraphNode* goal = map.GetGraph().GetNode(A2Map::kGoalNode);
    std::set<std::vector<int>> shapes;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE(seed);
        bv::GameHost::SetRandomSeed(seed);
        map.BuildPath(start, goal);
        const std::list<A2GraphNode*> path = map.GetPath();
        ASSERT_EQ(path.size(), 6u);
        EXPECT_EQ(path.front()->GetID(), 3);
        EXPECT_EQ(path.back()->GetID(), 8);
        std::vector<int> ids;
        const A2GraphNode* previous = nullptr;
        for (const A2GraphNode* node : path) {
            if (previous != nullptr) {
                const ENeighbours d = previous->GetNeighbourDirection(node);
                EXPECT_TRUE(d == game::eDown || d == game::eLeft) << d;
            }
            ids.push_back(node->GetID());
            previous = node;
        }
        shapes.insert(ids);
        // The field empties the path before each new one (the crossing uses it up).
        game::A2MapInspector(map).Path().clear();
    }
    // Two downs and three lefts in any order: all ten shapes turn up.
    EXPECT_EQ(shapes.size(), 10u);
}

TEST(A2MapTest, DistractorsAreBlackFacesExceptTheBlankRock)
{
    A2Map map(nullptr);
    map.AddDistractor(A2Map::GetAssetPrefix(AP::eIdle));
    map.AddDistractor(A2Map::GetAssetPrefix(AP::eCircle));
    map.AddDistractor(A2Map::GetAssetPrefix(AP::NumberPrefix(29)));
    EXPECT_EQ(map.GetDistractors(), (std::vector<std::string>{"Idle", "Circle_Black", "N29_Black"}));
    map.ClearDistractorList();
    EXPECT_TRUE(map.GetDistractors().empty());
    // Nothing loaded, nothing set up: the map is still safe to drop.
    EXPECT_EQ(map.GetRock(0), nullptr);
    EXPECT_EQ(map.GetCharacter(), nullptr);
    EXPECT_EQ(map.GetFrog(), nullptr);
    EXPECT_EQ(map.GetLevel(), 1);
    EXPECT_EQ(map.GetCrossing(), 0);
}

}  // namespace
