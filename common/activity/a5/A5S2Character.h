#pragma once
// The crew member who walks to the clue object the child found. The scene
// gives it a target spot and sets seek; each update then locks the scene's
// input, turns once to face the target, walks at 50 units a second and, on
// coming within 10.0 of it (in the plane), uncovers the spot, stands idle and
// hands over to the question flow's right-answer feedback.
//
// Owned by its A5S2Scene, which updates it every frame. Game thread only.

#include "engine/agent/Character.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace game {

class A5S2Scene;
class A5S2TreasureSpot;

class A5S2Character : public bv::Character {
public:
    /// True while no walk has started its walk cycle; shared by every walker.
    static bool s_bPlayAnim;

    /// The scene is borrowed. Depth 4, held on "Idle" frame 0; sets
    /// s_bPlayAnim, so a walk left unfinished by an earlier scene does not
    /// stop the next one from turning.
    A5S2Character(A5S2Scene* scene, bv::ContextPool& pool, bv::TileAnimData* data);
    ~A5S2Character() override;

    /// Hull from "Collision", depth 0, then the character's own.
    void Init() override;
    /// dt in milliseconds.
    void Update(bv::u32 dt) override;
    void AddToPhysicsEngine() override { Character::AddToPhysicsEngine(); }
    void RemoveFromPhysicsEngine() override { Character::RemoveFromPhysicsEngine(); }
    void OnCollision(const bv::CollisionInfo&) override {}
    void InitializePhysics() override { Character::InitializePhysics(); }
    void AddToAnimationEngine() override { Character::AddToAnimationEngine(); }
    void RemoveFromAnimationEngine() override { Character::RemoveFromAnimationEngine(); }

    void SetSeek(bool seek) { m_bSeek = seek; }
    bool GetSeek() const { return m_bSeek; }
    /// Borrowed; stays set after arrival.
    void SetTarget(A5S2TreasureSpot* target) { m_pTarget = target; }
    A5S2TreasureSpot* GetTarget() const { return m_pTarget; }
    void SetLineCoords(bv::Vector3 start, bv::Vector3 end)
    {
        m_vLineStart = start;
        m_vLineEnd = end;
    }

private:
    A5S2Scene* m_pScene;
    bool m_bSeek;
    A5S2TreasureSpot* m_pTarget;
    /// Units per second.
    bv::Fixed m_Speed;
    bv::Vector3 m_vLineStart;
    bv::Vector3 m_vLineEnd;
};

}  // namespace game
