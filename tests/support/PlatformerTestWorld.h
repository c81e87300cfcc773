#pragma once
// A small side-scrolling physics world for the detector and mover tests
// (header only), built from fixed rectangle hulls in the scene's pools and
// stepped under the virtual clock:
//
//    y    0         20              100 120            200      260    300   360  380  400
//   100   |  left   |                                                              | right|
//   120   |  wall   |                 | ladder |                                   | wall |
//   150   |         |                 |        |                    [ one-way ]    |      |
//   200   +---------+-----------------+--------+--------+ ledge      +--------------+------+
//         |                floor                        |   pit      |     floor           |
//   220   +---------------------------------------------+            +---------------------+
//
// Pools: "Platform" holds the floor, the walls and whatever a test adds
// with AddSolid; "ladder" the ladder; "passthroughPlatform" the one-way
// platform. The character's hull sits in "character" (resolved against the
// platforms, one-way platforms through the character's pass-through rule),
// its edge probe in "probe" and its ladder probe in "ladderProbe" (both
// only notified). Probes are hulls of their own, on fixed particles the
// test or Step places; they never move the character.

#include "device/DeviceControl.h"
#include "engine/agent/ContextPool.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "framework/LadderAgent.h"
#include "framework/PassThroughAgent.h"
#include "framework/PlatformerCharacter.h"
#include "framework/WallAgent.h"
#include "tests/support/TestWorldScene.h"

#include <memory>
#include <vector>

namespace bvtest {

/// A platformer character with no states of its own, for mover and detector tests.
class TestPlatformer : public bvfw::PlatformerCharacter {
public:
    using bvfw::PlatformerCharacter::PlatformerCharacter;
};

/// A hull on a particle of its own, fixed and outside the engine's particles.
struct FixedBox {
    FixedBox(bv::Fixed cx, bv::Fixed cy, bv::Fixed w, bv::Fixed h, bv::RTTIBase* owner)
    {
        particle.Reset();
        particle.m_bFixed = true;
        MoveTo(cx, cy);
        hull.reset(new bv::RectangleHull(&particle, w, h, bv::Fixed(), bv::Fixed(1), nullptr, owner, bv::Fixed(1000)));
    }
    void MoveTo(bv::Fixed x, bv::Fixed y)
    {
        particle.m_vPosition = bv::Vector3(x, y, bv::Fixed());
        particle.m_vPrevious = particle.m_vPosition;
        particle.m_vLastFree = particle.m_vPosition;
        particle.m_bMoved = true;
    }
    bv::Particle particle;
    std::unique_ptr<bv::RectangleHull> hull;
};

class PlatformerTestWorld {
public:
    static constexpr int kFloorTop = 200;
    static constexpr int kLedgeX = 200;
    static constexpr int kPitRight = 260;
    static constexpr int kLeftWallRight = 20;
    static constexpr int kRightWallLeft = 380;
    static constexpr int kLadderLeft = 100;
    static constexpr int kLadderRight = 120;
    static constexpr int kLadderTop = 120;
    static constexpr int kOneWayTop = 150;

    /// The scene must have physics (TestWorldScene(true)); data is the
    /// character's animation. The character joins no arena.
    PlatformerTestWorld(TestWorldScene& scene, bv::TileAnimData* data) : m_scene(scene)
    {
        bv::CollisionPoolMap& pools = *scene.poolMap;
        platform = pools.AddDefinition("Platform", 0xFFFFFFFFu, false);
        ladder = pools.AddDefinition("ladder", 0x00FF00FFu, false);
        oneWay = pools.AddDefinition("passthroughPlatform", 0x0000FFFFu, false);
        body = pools.AddDefinition("character", 0xFF0000FFu, false);
        probe = pools.AddDefinition("probe", 0xFFFF00FFu, false);
        ladderProbe = pools.AddDefinition("ladderProbe", 0xFF00FFFFu, false);
        const bv::u32 character = bv::HashString("character");
        pools.SetInteraction(character, bv::HashString("Platform"), bv::InteractionType::eResolveAndNotify);
        pools.SetInteraction(character, bv::HashString("passthroughPlatform"),
                             bv::InteractionType::eResolveAndNotify);
        pools.SetInteraction(bv::HashString("probe"), bv::HashString("Platform"), bv::InteractionType::eNotify);
        pools.SetInteraction(bv::HashString("ladderProbe"), bv::HashString("ladder"), bv::InteractionType::eNotify);

        AddSolid(0, 200, kLedgeX, 220);                   // floor up to the ledge
        AddSolid(kPitRight, 200, 400, 220);               // floor after the pit
        AddSolid(0, 100, kLeftWallRight, 200);            // left wall
        AddSolid(kRightWallLeft, 100, 400, 200);          // right wall
        Add(ladder, kLadderLeft, kLadderTop, kLadderRight, 200, bvfw::LadderAgent::s_ladderInstance);
        Add(oneWay, 300, kOneWayTop, 360, 156, bvfw::PassThroughAgent::s_Instance);

        hero.reset(new TestPlatformer(*scene.GetContextPool(), data));
        hero->Init();
        body->addHull(&hero->GetCollisionHull());
        hero->GetCollisionHull().SetResolveHandler(&hero->GetPassthroughHandler());

        edgeProbe.reset(new FixedBox(bv::Fixed(), bv::Fixed(), bv::Fixed(4), bv::Fixed(8), hero.get()));
        probe->addHull(edgeProbe->hull.get());
        ladderBox.reset(new FixedBox(bv::Fixed(), bv::Fixed(), bv::Fixed(20), bv::Fixed(40), hero.get()));
        ladderProbe->addHull(ladderBox->hull.get());
    }

    ~PlatformerTestWorld()
    {
        // Out of the pools before the hulls go; the pool map outlives us.
        body->removeHull(&hero->GetCollisionHull());
        probe->removeHull(edgeProbe->hull.get());
        ladderProbe->removeHull(ladderBox->hull.get());
        for (const auto& s : m_solids)
            s.first->removeHull(s.second->hull.get());
        hero.reset();
    }

    /// A fixed rectangle [left, right] x [top, bottom] in "Platform".
    void AddSolid(int left, int top, int right, int bottom)
    {
        Add(platform, left, top, right, bottom, bvfw::WallAgent::s_wallInstance);
    }

    /// Puts the character's feet (its hull's bottom centre) at (x, y), at rest.
    void PlaceFeet(bv::Fixed x, bv::Fixed y)
    {
        hero->PrePhysics();
        const bv::RectangleHull& hull = hero->GetCollisionHull();
        bv::Particle& p = hero->GetParticle();
        const bv::Vector3 centre(x, y - hull.m_tHalfHeight, p.m_vPosition.z);
        p.m_vPosition = centre;
        p.m_vPrevious = centre;
        p.m_vLastFree = centre;
        p.m_bMoved = true;
        hero->PostPhysics();
    }

    /// The edge probe just ahead of the feet on the facing side, reaching
    /// below them.
    void PlaceEdgeProbe()
    {
        // The hull follows the animation (a flip moves it): size it first.
        hero->PrePhysics();
        const bv::RectangleHull& hull = hero->GetCollisionHull();
        const bv::Vector3 c = hero->GetParticle().m_vPosition;
        const bv::Fixed ahead = hull.m_tHalfWidth + bv::Fixed(2);
        edgeProbe->MoveTo(hero->GetFacing() == bvfw::Facing::eRight ? c.x + ahead : c.x - ahead,
                          c.y + hull.m_tHalfHeight + bv::Fixed(2));
    }

    /// One frame of ms: the clock, the character's update, its physics step.
    /// Returns the frame time the host measured.
    bv::u32 Step(bv::u32 ms = 16)
    {
        device::AdvanceClock(ms);
        const bv::u32 dt = bv::GameHost::s_pGameHost != nullptr ? bv::GameHost::s_pGameHost->Update() : ms;
        hero->Update(dt);
        hero->PrePhysics();
        m_scene.physicsEngine->step(1);
        hero->PostPhysics();
        return dt;
    }

    bv::CollisionPool* platform;
    bv::CollisionPool* ladder;
    bv::CollisionPool* oneWay;
    bv::CollisionPool* body;
    bv::CollisionPool* probe;
    bv::CollisionPool* ladderProbe;
    std::unique_ptr<TestPlatformer> hero;
    std::unique_ptr<FixedBox> edgeProbe;
    std::unique_ptr<FixedBox> ladderBox;

private:
    void Add(bv::CollisionPool* pool, int left, int top, int right, int bottom, bv::RTTIBase* owner)
    {
        auto box = std::make_unique<FixedBox>(bv::Fixed(left + right) / bv::Fixed(2), bv::Fixed(top + bottom) / bv::Fixed(2),
                                              bv::Fixed(right - left), bv::Fixed(bottom - top), owner);
        pool->addHull(box->hull.get());
        m_solids.emplace_back(pool, std::move(box));
    }

    TestWorldScene& m_scene;
    std::vector<std::pair<bv::CollisionPool*, std::unique_ptr<FixedBox>>> m_solids;
};

}  // namespace bvtest
