#pragma once
// Worlds in tests: the display, the device folders and a test world scene;
// levels are written as text beside the title and loaded by path. "Hero"
// is a 20 x 40 animation whose collider is the whole frame, with the sound
// cue 11 and the state marker 22 on its first frame.

#include "device/DeviceControl.h"
#include "engine/graphics/TileAnimData.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/LevelBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorldScene.h"

#include <memory>
#include <string>

namespace bvtest {

class WorldTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        AnimFileBuilder hero;
        auto& idle = hero.AddSequence("Idle");
        idle.AddFrames(2, 20, 40, {255, 0, 0, 255});
        idle.AddRect("Collision", 0, 0, 20, 40);
        idle.AddCallback("SoundFX", {11, 0});
        idle.AddCallback("StateMarkers", {22, 0});
        Write(hero, "Hero");
        heroData.reset(new bv::TileAnimData("Hero", false, false));
        ProbeAgent::s_created = 0;
    }
    void TearDown() override
    {
        scene.reset();
        heroData.reset();
        AnimTest::TearDown();
    }

    TestWorldScene& MakeScene(bool physics = false)
    {
        scene.reset(new TestWorldScene(physics));
        scene->guardData = heroData.get();
        return *scene;
    }
    /// Writes the level and returns its path.
    std::string WriteLevel(const std::string& text, const std::string& name = "level.txt") const
    {
        const std::string path = tree_->Title("Levels/" + name);
        TempDir::WriteFile(path, text);
        return path;
    }
    /// An arena [left, right] with no agents.
    static std::pair<std::string, std::string> ArenaElement(int left, int right, const std::vector<LevelAgent>& agents = {})
    {
        LevelArena a;
        a.left = left;
        a.right = right;
        a.agents = agents;
        return {"Arena", arena_body(a)};
    }

    std::unique_ptr<bv::TileAnimData> heroData;
    std::unique_ptr<TestWorldScene> scene;
};

}  // namespace bvtest
