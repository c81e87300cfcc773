#pragma once
// Level texts for the world's tests, fuzz seeds and benchmarks (header only).
// Element ids and action keys are written as the djb2 hash of their names,
// computed here by a loop of its own, so no hash is copied by hand.
//
//   std::string text = bvtest::make_level({{"Arena", bvtest::arena_body(arena)},
//                                          {"StringTable", bvtest::string_table_body({"Hi"})}});

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bvtest {

/// djb2: 5381, then h * 33 + byte, wrapping at 32 bits.
inline uint32_t djb2(const std::string& name)
{
    uint32_t h = 5381;
    for (unsigned char c : name)
        h = h * 33u + c;
    return h;
}

struct LevelAgent {
    LevelAgent(std::string t = std::string(), int32_t px = 0, int32_t py = 0) : type(std::move(t)), x(px), y(py) {}

    std::string type;
    uint32_t style = 0;
    int32_t x = 0;
    int32_t y = 0;
    /// Action key names and values.
    std::vector<std::pair<std::string, int64_t>> attributes;
    std::string name = "agent";
};

struct LevelAction {
    uint32_t agent;
    std::string key;
    int64_t value;
};

struct LevelArena {
    int32_t left = 0;
    int32_t right = 320;
    int32_t top = 0;
    int32_t bottom = 240;
    std::vector<LevelAgent> agents;
    std::vector<std::vector<LevelAction>> lists;
    std::string name = "arena";
};

/// One line per element: its id, then its body.
inline std::string make_level(const std::vector<std::pair<std::string, std::string>>& elements)
{
    std::string out;
    for (const auto& e : elements)
        out += std::to_string(djb2(e.first)) + " " + e.second + "\n";
    return out;
}

inline std::string arena_body(const LevelArena& a)
{
    size_t attributes = 0, actions = 0;
    for (const LevelAgent& agent : a.agents)
        attributes += agent.attributes.size();
    for (const auto& list : a.lists)
        actions += list.size();
    std::ostringstream s;
    s << a.name << " 0 " << a.left << ' ' << a.right << ' ' << a.top << ' ' << a.bottom << ' ' << a.agents.size()
      << ' ' << attributes << ' ' << a.lists.size() << ' ' << actions;
    for (const LevelAgent& agent : a.agents) {
        s << "\n  " << djb2(agent.type) << ' ' << agent.name << ' ' << agent.style << ' ' << agent.attributes.size()
          << ' ' << agent.x << ' ' << agent.y;
        for (const auto& attribute : agent.attributes)
            s << ' ' << djb2(attribute.first) << ' ' << attribute.second;
    }
    for (const auto& list : a.lists)
        s << ' ' << list.size();
    for (const auto& list : a.lists)
        for (const LevelAction& action : list)
            s << ' ' << action.agent << ' ' << djb2(action.key) << ' ' << action.value;
    return s.str();
}

/// The count's line, then one line per string.
inline std::string string_table_body(const std::vector<std::string>& lines, const std::string& name = "strings")
{
    std::string s = name + " 0 " + std::to_string(lines.size()) + "\n";
    for (size_t i = 0; i < lines.size(); ++i)
        s += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return s;
}

/// A path body of n straight paths, each from (0, 0) to (10, 0).
inline std::string path_body(size_t n)
{
    std::string s = "paths 0 " + std::to_string(n);
    for (size_t i = 0; i < n; ++i)
        s += "  2 0 0 0 0 0 0 10 0 0 0 0 10 0";
    return s;
}

/// A geometry body; the thickness is written for kind 1 only.
inline std::string geometry_body(int kind, int thickness, const std::vector<std::vector<std::pair<int, int>>>& shapes)
{
    std::ostringstream s;
    s << "geometry 0 " << kind;
    if (kind == 1)
        s << ' ' << thickness;
    s << ' ' << shapes.size();
    for (const auto& shape : shapes) {
        s << ' ' << shape.size();
        for (const auto& p : shape)
            s << ' ' << p.first << ' ' << p.second;
    }
    return s.str();
}

}  // namespace bvtest
