#pragma once
// The title's scene manager (the flow fixture's) with one menu scene built
// by a test's factory, placeholder animations written with the builder and
// short voice clips, so a menu runs its scripts through real sounds, frames
// and taps. Helpers read back the clips the title started.

#include "common/GameSoundManager.h"
#include "tests/common/GameSceneFlowFixture.h"
#include "tests/support/AnimFileBuilder.h"
#include "tests/support/TempDir.h"

#include "device/DeviceControl.h"

#include <functional>
#include <string>
#include <vector>

namespace gametest {

class MenuSceneManager : public FlowSceneManager {
public:
    typedef std::function<bvfw::Menu*(bool firstVisit)> Factory;

    /// Replaces the current manager.
    static MenuSceneManager* Install(bv::u32 id, Factory factory)
    {
        Destroy();
        MenuSceneManager* m = new MenuSceneManager();
        m->m_id = id;
        m->m_factory = std::move(factory);
        sm_pInstance = m;
        return m;
    }

    void DoneScene(bvfw::ExitReason::eExitReason reason) override
    {
        m_reasons.push_back(reason);
        FlowSceneManager::DoneScene(reason);
    }
    /// Every DoneScene request, in order.
    std::vector<bvfw::ExitReason::eExitReason> m_reasons;

protected:
    bool BuildScene(bv::u32 id, bool firstVisit, bool newBadges, bool newDownloads) override
    {
        if (id != m_id)
            return FlowSceneManager::BuildScene(id, firstVisit, newBadges, newDownloads);
        SetCurrentMenu(m_factory(firstVisit));
        return true;
    }

private:
    bv::u32 m_id = 0;
    Factory m_factory;
};

class MenuSceneTest : public SceneFlowTest {
protected:
    /// The title's sound categories, as the game title makes them.
    void SetUp() override
    {
        SceneFlowTest::SetUp();
        game::GameSoundManager::Create();
    }

    /// A clip the title may start, as a 200 ms tone. A name that has its
    /// extension is played as it is.
    void AddClip(const std::string& name) const
    {
        const std::string file = name.find(".ogg") == std::string::npos ? name + ".ogg" : name;
        bvtest::TempDir::WriteFile(m_tree->Title("Audio/" + file),
                                   bvtest::TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg"));
    }
    void WriteAnim(const bvtest::AnimFileBuilder& b, const std::string& name) const
    {
        b.WriteTo(m_tree->Title("AnimData"), name);
    }

    /// The clip names (file name without folder and ".ogg") of every file
    /// start since the last ClearAudioCalls, oldest first.
    static std::vector<std::string> Started()
    {
        std::vector<std::string> names;
        for (const device::AudioCall& c : device::AudioCalls()) {
            if (c.kind != device::AudioCall::StartFile)
                continue;
            std::string n = c.path.substr(c.path.find_last_of('/') + 1);
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".ogg") == 0)
                n.resize(n.size() - 4);
            names.push_back(n);
        }
        return names;
    }

    void Step(int n = 1) { m_stepper->Steps(n); }
    void Tap(int x, int y)
    {
        device::StylusDown(int16_t(x), int16_t(y));
        Step();
        device::StylusUp();
        Step();
    }
    void Press(bv::u32 bits)
    {
        device::SetButtons(bits);
        Step();
        device::SetButtons(0);
        Step();
    }
};

}  // namespace gametest
