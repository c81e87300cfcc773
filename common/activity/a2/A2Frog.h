#pragma once
// The frog of levels 2 and 3: it sits on one rock and, while visible and
// active, hops to a straight neighbour (never the character's rock) every
// hop interval of frame time. The rock it occupies carries the frog flag
// from the moment a hop starts. Made by the rock field, which initialises
// it (adding its animation to the scene's world engine) and updates it.
// Game thread only.

#include "engine/agent/Character.h"
#include "engine/foundation/FixedPoint.h"
#include "framework/Sequencer.h"

#include <memory>

namespace bv {
class Sound;
}

namespace game {

class A2GraphNode;
class A2Scene;

class A2Frog : public bv::Character {
public:
    static const char* const m_pJumpDirStrings[8];

    A2Frog(A2Scene* scene, bv::ContextPool& pool, bv::TileAnimData* data);
    /// The hop sound goes first, then the sequencer and the base.
    ~A2Frog() override;

    /// Makes the hop sound, idles, and takes the level's interval.
    void Init() override;
    void Update(bv::u32 dt) override;
    void OnCollision(const bv::CollisionInfo&) override {}

    /// Moves the frog flag from the old node's rock to the new one's.
    void SetTarget(A2GraphNode* node);
    /// One hop attempt; false when inactive or the drawn neighbour is the
    /// character's rock.
    bool Jump();
    /// On its node's rock at depth 7.0.
    void SetPostJumpInfo();
    A2GraphNode* GetNode() const { return m_pNode; }
    bool IsJumping() const { return m_bJumping; }

    bv::Fixed m_tHopInterval;
    /// Seconds to the next hop; counts only while the frog is visible.
    bv::Fixed m_tHopTimer;
    bool m_bActive;

private:
    A2Scene* m_pScene;
    std::unique_ptr<bv::Sound> m_pHopSound;
    A2GraphNode* m_pNode;
    /// Run every frame; nothing queues on it.
    bvfw::Sequencer m_Sequencer;
    bool m_bJumping;
};

}  // namespace game
