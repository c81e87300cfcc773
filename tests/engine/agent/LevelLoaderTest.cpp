// The level-element loader: the outer grammar on the example stream, a table
// of streams that end early (at an element boundary the level simply ends;
// inside an element, one diagnostic line and a false Load, after handing over
// what was read before), and whole agent records read
// through the factory registry, where a malformed record leaves no agent
// behind.

#include "engine/agent/LevelLoader.h"
#include "engine/agent/RefPoint.h"
#include "engine/agent/RefPointFactory.h"
#include "engine/foundation/HashString.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/LevelAgentReader.h"
#include "tests/support/PoolScene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

using bv::u32;

namespace {

using Calls = std::vector<std::pair<u32, u32>>;

// Reads one number per element, as the example stream expects.
void ReadOneNumber(void* context, bv::LevelLoader*, u32 id, std::istringstream& in)
{
    u32 value = 0xDEADu;
    in >> value;
    static_cast<Calls*>(context)->emplace_back(id, value);
}

class LevelLoaderTest : public bvtest::DeviceTest {
protected:
    std::string Write(const std::string& text)
    {
        const std::string path = dir / "level.txt";
        bvtest::TempDir::WriteFile(path, text);
        return path;
    }

    bvtest::TempDir dir;
};

TEST_F(LevelLoaderTest, TheExampleStreamDispatchesTwoElements)
{
    for (const char* text : {"17 5 18 6 ", "17 5 18 6"}) {
        SCOPED_TRACE(text);
        device::ClearDebugLines();
        Calls calls;
        bv::LevelLoader loader(&calls, ReadOneNumber);
        EXPECT_TRUE(loader.Load(Write(text)));
        EXPECT_EQ((Calls{{17, 5}, {18, 6}}), calls);
        EXPECT_TRUE(device::DebugLines().empty());
        // The stream lives only inside Load: a second run reads afresh.
        calls.clear();
        EXPECT_TRUE(loader.Load(Write(text)));
        EXPECT_EQ((Calls{{17, 5}, {18, 6}}), calls);
    }
}

TEST_F(LevelLoaderTest, TextEndsTheLevelAtABoundaryAndIsRefusedInsideAnElement)
{
    struct Case {
        const char* name;
        std::string text;
        Calls calls;
        const char* line;  // null: a plain end, no line
    };
    const Case cases[] = {
        {"empty", "", {}, nullptr},
        {"white space only", " \n\t\r\n ", {}, nullptr},
        {"largest id", "4294967295 1", {{0xFFFFFFFFu, 1}}, nullptr},
        {"id without body", "17 5 18", {{17, 5}}, "element 18 at byte 5 has no body"},
        {"lone id", "17", {}, "element 17 at byte 0 has no body"},
        // Anything at an element boundary that is not an id ends the level.
        {"word after the last element", "17 5 18 6 END", {{17, 5}, {18, 6}}, nullptr},
        {"word for an id", "17 5 Arena 18 6", {{17, 5}}, nullptr},
        {"id past 32 bits", "17 5 4294967296 6", {{17, 5}}, nullptr},
        {"zero byte for an id", std::string("17 5 \0 18 6", 11), {{17, 5}}, nullptr},
        // A failed extraction stores 0; one that finds the end stores nothing.
        {"body not a number", "17 5 18 x 19 7", {{17, 5}, {18, 0}}, "element 18 at byte 5: malformed body"},
        {"body cut off", "17 5 18 ", {{17, 5}, {18, 0xDEADu}}, "element 18 at byte 5: malformed body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device::ClearDebugLines();
        Calls calls;
        bv::LevelLoader loader(&calls, ReadOneNumber);
        const std::string path = Write(c.text);
        // Only text that stops inside an element is refused.
        EXPECT_EQ(c.line == nullptr, loader.Load(path));
        EXPECT_EQ(c.calls, calls);
        const std::vector<std::string> lines = device::DebugLines();
        if (c.line == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(1u, lines.size());
            EXPECT_NE(std::string::npos, lines[0].find("LEVEL: [" + path + "] " + c.line)) << lines[0];
        }
    }
}

TEST_F(LevelLoaderTest, AFileThatCannotBeReadCallsNothing)
{
    Calls calls;
    bv::LevelLoader loader(&calls, ReadOneNumber);
    EXPECT_FALSE(loader.Load(dir / "missing.txt"));
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(1u, device::DebugLines().size());
    EXPECT_NE(std::string::npos, device::DebugLines()[0].find("cannot be read"));
    // Outside Load there is no stream: the loop has nothing to read.
    EXPECT_FALSE(loader.CreateElements());
    EXPECT_TRUE(calls.empty());
}

// Agent records of the arena's form, built into RefPoints.
class LevelRecordTest : public LevelLoaderTest {
protected:
    LevelRecordTest() : reader(factories, scene, scene.engine) { factories.Register(new bv::RefPointFactory()); }

    // "AgentRecord" RefPoint <name> <style> <count> <x> <y> <pairs>
    static std::string Record(const std::string& rest)
    {
        return std::to_string(Reader::kAgentRecord) + " " + std::to_string(bv::RefPointFactory::kElementTypeId) +
               " " + rest + "\n";
    }

    using Reader = bvtest::LevelAgentReader;
    bv::AgentFactoryManager factories;
    bvtest::PoolScene scene;
    Reader reader;
};

TEST_F(LevelRecordTest, RecordsBecomeAgentsWithTheirAttributesAndActions)
{
    const u32 id = bv::HashString("id"), index = bv::HashString("index");
    const std::string text = Record("Mark1 0 1 5 6 " + std::to_string(id) + " 77") +
                             Record("Mark2 0 2 -3 4 " + std::to_string(id) + " 78 " + std::to_string(index) + " 9") +
                             "12345 ignoredWord\n" + std::to_string(Reader::kActionRun) + " 2 0 " +
                             std::to_string(index) + " 4 7 " + std::to_string(index) + " 1\n";
    bv::LevelLoader loader(&reader, Reader::Callback);
    EXPECT_TRUE(loader.Load(Write(text)));
    EXPECT_EQ(4, reader.elementsRead);
    EXPECT_TRUE(device::DebugLines().empty());
    scene.engine.ProcessQueues();
    ASSERT_EQ(2u, scene.engine.GetAgentCount());
    auto* first = static_cast<bv::RefPoint*>(scene.engine.GetAgentByName(77));
    auto* second = static_cast<bv::RefPoint*>(scene.engine.GetAgentByName(78));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(bv::Vector3(bv::Fixed(5), bv::Fixed(6), bv::Fixed()), first->GetPosition());
    EXPECT_EQ(bv::Vector3(bv::Fixed(-3), bv::Fixed(4), bv::Fixed()), second->GetPosition());
    // The action aimed past the agents (index 7) is dropped.
    EXPECT_EQ(4u, first->GetIndex());
    EXPECT_EQ(9u, second->GetIndex());
}

TEST_F(LevelRecordTest, AMalformedRecordLeavesNoAgentBehind)
{
    const std::string good = Record("Good 0 0 1 1");
    struct Case {
        const char* name;
        std::string bad;
    };
    const Case cases[] = {
        {"fewer pairs than counted", Record("Bad 0 3 1 1 1 2 3 4")},
        {"count larger than the text", Record("Bad 0 4000000000 1 1 1 2")},
        {"position not a number", Record("Bad 0 0 x 1")},
        {"pair value not a number", Record("Bad 0 1 1 1 2 two")},
        {"name past 31 characters", Record("NameOfThirtyTwoCharactersExactly 0 0 1 1")},
        {"action count larger than the text", std::to_string(Reader::kActionRun) + " 99999999 0 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device::ClearDebugLines();
        bvtest::PoolScene freshScene;
        Reader freshReader(factories, freshScene, freshScene.engine);
        bv::LevelLoader loader(&freshReader, Reader::Callback);
        // Last, so that no text after it can be read as the missing numbers.
        EXPECT_FALSE(loader.Load(Write(good + c.bad)));
        freshScene.engine.ProcessQueues();
        EXPECT_EQ(1u, freshScene.engine.GetAgentCount());
        EXPECT_EQ(1, freshReader.elementsRead);
        const std::vector<std::string> lines = device::DebugLines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find("malformed body")) << lines[0];
    }
}

}  // namespace
