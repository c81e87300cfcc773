#pragma once
// A concrete world scene for tests, fuzzing and benchmarks (header only): an
// agent engine, world and overlay animation engines, and, when asked, a
// physics engine with a pool map; one view that draws the scene. Its
// factories build "Probe" agents (which record every action they receive),
// spawn points and, once guardData is set, "Guard" platformer characters.
// StartLevel and GotoNextLevel only count their calls.

#include "engine/agent/AgentEngine.h"
#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentFactory.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/AttributeList.h"
#include "engine/agent/Entity.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/PlatformerCharacter.h"
#include "framework/SpawnPoint.h"
#include "framework/WorldScene.h"
#include "framework/WorldSceneView.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bvtest {

/// An entity that keeps every action it is handed, in order.
class ProbeAgent : public bv::Entity {
public:
    explicit ProbeAgent(bv::ContextPool& pool) : bv::Entity(pool) { ++s_created; }
    bool HandleAction(bv::u32 key, bv::u32 value) override
    {
        actions.emplace_back(key, value);
        return bv::Entity::HandleAction(key, value);
    }
    void Update(bv::u32) override { ++updates; }
    void SetPosition(const bv::Vector3& p) override { position = p; }
    bv::Vector3 GetPosition() const override { return position; }

    std::vector<std::pair<bv::u32, bv::u32>> actions;
    bv::Vector3 position;
    int updates = 0;
    static inline int s_created = 0;
};

/// A platformer character with no states of its own.
class GuardCharacter : public bvfw::PlatformerCharacter {
public:
    using bvfw::PlatformerCharacter::PlatformerCharacter;
};

/// The factory protocol: pool, construct, place, style, attributes, Init.
template <typename T>
class TestFactory : public bv::AgentFactory {
public:
    TestFactory(bv::u32 id, std::function<T*(bv::ContextPool&)> make) : m_id(id), m_make(std::move(make)) {}
    bv::Agent* CreateAgent(bv::AgentEntry* entry, const bv::AgentStyle* style,
                           const bv::AttributeList& attributes) override
    {
        T* agent = m_make(*entry->m_pScene->GetContextPool());
        if (agent == nullptr)
            return nullptr;
        agent->SetPosition(entry->m_vPosition);
        if (style != nullptr)
            style->Apply(agent);
        attributes.Apply(agent);
        agent->Init();
        return agent;
    }
    bv::u32 GetElementTypeId() const override { return m_id; }

private:
    bv::u32 m_id;
    std::function<T*(bv::ContextPool&)> m_make;
};

class TestWorldScene;

class TestWorldView : public bvfw::WorldSceneView {
public:
    explicit TestWorldView(bvfw::WorldScene& scene) : bvfw::WorldSceneView(scene) {}
    void Draw() override { m_scene.Draw(*this); }
};

class TestWorldScene : public bvfw::WorldScene {
public:
    /// With physics, a physics engine and pool map join the context pool.
    explicit TestWorldScene(bool physics = false)
        : bvfw::WorldScene(7),
          animationContext{&worldAnimations, nullptr},
          overlayContext{&overlayAnimations, nullptr},
          agentContext{&agents},
          view(*this)
    {
        if (physics) {
            physicsEngine.reset(new bv::PhysicsEngine(bv::Fixed(1), 2000));
            poolMap.reset(new bv::CollisionPoolMap(*physicsEngine));
            physicsContext = {physicsEngine.get(), poolMap.get()};
            m_pool.m_pPhysicsContext = &physicsContext;
        }
        m_pool.m_pAnimationContext = &animationContext;
        m_pool.m_pSecondAnimationContext = &overlayContext;
        m_pool.m_pAgentContext = &agentContext;
    }
    ~TestWorldScene() override
    {
        UnloadLevel();
        agents.DestroyAllAgents();
        if (poolMap)
            poolMap->Destroy();
    }

    void GotoNextLevel() override { ++nextLevelCalls; }
    void StartLevel() override { ++startLevelCalls; }
    void ArenaTransitionOccurred() override { ++transitions; }
    void RegisterFactories() override
    {
        ++registerCalls;
        if (m_registered)
            return;
        m_registered = true;
        m_factories.Register(new TestFactory<ProbeAgent>(bv::HashString("Probe"),
                                                         [](bv::ContextPool& p) { return new ProbeAgent(p); }));
        m_factories.Register(new TestFactory<bvfw::SpawnPoint>(
            bv::HashString("SpawnPoint"), [](bv::ContextPool& p) { return new bvfw::SpawnPoint(p); }));
        m_factories.Register(new TestFactory<GuardCharacter>(bv::HashString("Guard"), [this](bv::ContextPool& p) {
            return guardData != nullptr ? new GuardCharacter(p, guardData) : nullptr;
        }));
    }
    bv::u32 GetNumViews() override { return 1; }
    bv::Window* GetView(bv::u32) override { return &view; }

    /// Forces a transition at the next TransitionArenas.
    void ForceTransition() { m_bForcedTransition = true; }

    bv::AnimationEngine worldAnimations;
    bv::AnimationEngine overlayAnimations;
    bv::AgentEngine agents;
    std::unique_ptr<bv::PhysicsEngine> physicsEngine;
    std::unique_ptr<bv::CollisionPoolMap> poolMap;
    bv::AnimationContext animationContext;
    bv::AnimationContext overlayContext;
    bv::PhysicsContext physicsContext{nullptr, nullptr};
    bv::AgentContext agentContext;
    TestWorldView view;
    /// Borrowed: the animation of "Guard" agents; null builds none.
    bv::TileAnimData* guardData = nullptr;
    int nextLevelCalls = 0;
    int startLevelCalls = 0;
    int registerCalls = 0;
    int transitions = 0;

private:
    bool m_registered = false;
};

}  // namespace bvtest
