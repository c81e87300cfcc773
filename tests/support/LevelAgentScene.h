#pragma once
// A test world scene whose factories are the framework's own level-agent
// factories ("Volume", "VolumeTrigger", "Widget", "Sound", "SpawnPoint")
// beside the "Probe" agents of TestWorldScene, and whose context pool names
// the scene itself, as a concrete world scene's does (header only).
//
// kPoolOne and kPoolThree are pool names whose hashes are 1 and 3, so that a
// level's "pool" 1 or 3 finds a pool of the scene's map.

#include "framework/SoundAgentFactory.h"
#include "framework/SpawnPointFactory.h"
#include "framework/VolumeFactory.h"
#include "framework/VolumeTriggerFactory.h"
#include "framework/WidgetFactory.h"
#include "tests/support/TestWorldScene.h"

namespace bvtest {

class LevelAgentScene : public TestWorldScene {
public:
    static constexpr const char* kPoolOne = "agmtavdx";
    static constexpr const char* kPoolThree = "agmtavdz";
    static_assert(bv::HashString("agmtavdx") == 1u && bv::HashString("agmtavdz") == 3u, "pool names");

    explicit LevelAgentScene(bool physics = false) : TestWorldScene(physics) { m_pool.m_pScene = this; }

    void RegisterFactories() override
    {
        ++registerCalls;
        if (m_bRegistered)
            return;
        m_bRegistered = true;
        m_factories.Register(new TestFactory<ProbeAgent>(bv::HashString("Probe"),
                                                         [](bv::ContextPool& p) { return new ProbeAgent(p); }));
        m_factories.Register(new bvfw::VolumeFactory);
        m_factories.Register(new bvfw::VolumeTriggerFactory);
        m_factories.Register(new bvfw::WidgetFactory);
        m_factories.Register(new bvfw::SoundAgentFactory);
        m_factories.Register(new bvfw::SpawnPointFactory);
    }

    /// Pools 1 and 3 in the map (physics scenes only).
    void AddNumberedPools()
    {
        poolMap->AddDefinition(kPoolOne, 0xFF0000FFu, false);
        poolMap->AddDefinition(kPoolThree, 0x00FF00FFu, false);
    }

private:
    bool m_bRegistered = false;
};

}  // namespace bvtest
