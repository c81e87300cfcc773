#pragma once
// The title's scene manager on a power-on device with every framework
// singleton, the title's sound manager, the save record, the play logger and a 31-row badge table. The
// title's own scene classes are not part of these tests: FlowSceneManager
// builds a TestScene for each scene id and a FlowMenu, whose choice the test
// sets, for the menus 31 to 36. Ids in Real() are built by the title's own
// factory; ids in Classless() build nothing and say so, as the factory does
// for a scene it has no class for.

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameTitle.h"
#include "framework/BadgeManager.h"
#include "framework/Menu.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/FrameStepper.h"

#include <memory>
#include <set>
#include <vector>

namespace gametest {

class FlowMenu : public bvfw::Menu {
public:
    explicit FlowMenu(bv::u32 id) : bvfw::Menu(nullptr, nullptr), m_id(id) {}
    bv::u32 GetSelectedId() const override { return m_selected; }
    void Choose(bv::u32 selected) { m_selected = selected; }
    bv::u32 Id() const { return m_id; }

private:
    bv::u32 m_id;
    bv::u32 m_selected = kNoSelection;
};

/// What the factory handed to one build.
struct Build {
    bv::u32 id;
    bool firstVisit;
    bool newBadges;
    bool newDownloads;
};

class FlowSceneManager : public game::GameSceneManager {
public:
    static FlowSceneManager* Make();
    static FlowSceneManager* Get() { return static_cast<FlowSceneManager*>(sm_pInstance); }

    /// The first scene, as the title starts it.
    bool Start(bv::u32 id);
    /// Drops the current scene and any switch under way, then builds id.
    bool Jump(bv::u32 id);
    std::set<bv::u32>& Real() { return m_real; }
    std::set<bv::u32>& Classless() { return m_classless; }
    const std::vector<Build>& Builds() const { return m_builds; }
    FlowMenu* Menu() { return static_cast<FlowMenu*>(GetCurrentMenu()); }
    bool SwitchRunning() { return !m_TransitionSequencer.IsEmpty(); }

protected:
    bool BuildScene(bv::u32 id, bool firstVisit, bool newBadges, bool newDownloads) override;

private:
    std::set<bv::u32> m_real;
    std::set<bv::u32> m_classless;
    std::vector<Build> m_builds;
};

class FlowTitle : public bvfw::Title {
public:
    void Enter() override;
    void Leave() override;
    bvfw::BadgeManager::Badge m_badges[31];
};

class SceneFlowTest : public bvtest::DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    FlowSceneManager& Scenes() { return *FlowSceneManager::Get(); }
    game::GameSaveGame& Save();
    /// Ends the scene and steps until the next one is playing: its scene
    /// exists and the switch has finished. Returns the new id; 0 when it did
    /// not settle.
    bv::u32 Finish(bvfw::ExitReason::eExitReason reason);
    /// Steps until no switch runs; false when it never ends.
    bool Settle(int limit = 200);
    bool Earned(bv::u32 badge) const;
    /// Forgets every earned badge, in the manager and the save record (which
    /// is reset).
    void ClearBadges();

    std::unique_ptr<bvtest::DeviceTree> m_tree;
    std::unique_ptr<FlowTitle> m_title;
    std::unique_ptr<bvtest::FrameStepper> m_stepper;
};

}  // namespace gametest
