#pragma once
// Base of the characters of side-scrolling worlds: a bv::Character run by a
// state machine of PlatformerCharacterState objects, with gravity, health and
// damage, a facing that mirrors the animation, a head position, animation
// cues routed to the current state and the one-way platform rule. A concrete
// character creates its states (SetStateMachineStates) and starts the machine
// (InitStateMachine); the base only runs them. While it is an arena guard the
// arena holding it is not done.
//
// Per update: head position, the current state's update, the animation's
// sound cue then its state marker, the state's OnAnimEnd when the animation
// ended, then gravity into the particle's acceleration. Game thread only.

#include "engine/agent/Character.h"
#include "engine/agent/StateMachine.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/ResolveHandler.h"
#include "framework/Facing.h"

#include <string>

namespace bv {
class Camera;
class TileAnimData;
struct CollisionInfo;
}  // namespace bv

namespace bvfw {

class PlatformerCharacterState;

class PlatformerCharacter : public bv::Character {
    BV_RTTI(PlatformerCharacter, bv::Character)

public:
    static constexpr bv::u32 kActionDir = 0x0B886A44u;          ///< "dir"
    static constexpr bv::u32 kActionGuard = 0x0F88B018u;        ///< "guard"
    static constexpr bv::u32 kSoundFX = 0x0451252Cu;            ///< "SoundFX"
    static constexpr bv::u32 kStateMarkers = 0x3DBD58FBu;       ///< "StateMarkers"
    static constexpr bv::u32 kPassthroughPool = 0xFC919042u;    ///< "passthroughPlatform"
    /// How far the computed head sits above the hull's top.
    static const bv::Fixed s_xHeadAdjustment;

    PlatformerCharacter(bv::ContextPool& pool, bv::TileAnimData* data);
    ~PlatformerCharacter() override = default;

    /// bv::Character::Init, then SetStateMachineStates, then InitStateMachine.
    void Init() override;
    void Update(bv::u32 dt) override;
    /// "dir" (1 right, anything else left) and "guard"; the rest to bv::Entity.
    bool HandleAction(bv::u32 key, bv::u32 value) override;
    /// UpdateRigs, then the character's own.
    void PrePhysics() override;
    void PostPhysics() override;
    /// bv::Character::InitializePhysics, then InitRigs.
    void InitializePhysics() override;

    virtual bv::Vector2 GetHeadPosition() { return m_vHeadPosition; }
    /// The resident sound of that name at volume 100; nothing without a sound manager.
    virtual void PlayAttenuatedSound(const char* name, bv::u32 category);
    virtual void PlayAttenuatedSound(const std::string& name, bv::u32 category);
    /// Mirrors the animation (when flip with facing is on) only on a change.
    virtual void SetDirection(Facing::eFacing facing);
    virtual void SetMoveDirection(bv::Vector3& direction) { m_vMoveDirection = direction; }
    virtual void SetMoveDirection(const bv::Vector3& direction) { m_vMoveDirection = direction; }
    /// False, changing nothing, for the id of the last hit taken. Otherwise
    /// flashes the animation, lowers health (not below 0, Die at 0), true.
    virtual bool TakeDamage(int amount, bv::RTTIBase* source, bv::u32 damageId);
    /// The one-way platform rule, as a resolve handler: false lets the
    /// character pass through a platform of the "passthroughPlatform" pool
    /// (first hull the platform, second the character).
    virtual bool OnPassthroughCollision(const bv::CollisionInfo& info);
    virtual bool IsArenaGuard() const { return m_bArenaGuard; }
    virtual void SetArenaGuard(bool guard) { m_bArenaGuard = guard; }
    virtual void OnDamageHit(int, const bv::CollisionInfo&) {}
    virtual void OnBodyHit(int, const bv::CollisionInfo&) {}
    virtual void OnFeelerHit(int, const bv::CollisionInfo&) {}
    virtual void InitStateMachine() {}
    virtual void SetStateMachineStates() {}
    virtual void SwitchToState(bv::u32 id) { m_stateMachine.SwitchToState(id); }
    virtual void InitRigs() {}
    virtual void UpdateRigs() {}
    /// Clears the arena guard unless the "run" value is unset (-1).
    virtual void Die(bv::RTTIBase* source);
    /// The volume unchanged.
    virtual bv::u32 CalculateSoundVolumeAttenuation(const bv::Camera&, bv::u32 volume) { return volume; }
    virtual void ApplyGravity();
    virtual void DispatchCallbacks();
    virtual void CalculateHeadPosition();
    virtual void StateCallback(bv::u32 value);
    virtual void SoundCallback(bv::u32 value);

    bv::StateMachine& GetStateMachine() { return m_stateMachine; }
    /// The current state when it is a platformer state; null otherwise.
    PlatformerCharacterState* GetCurrentState() const;
    int GetHealth() const { return m_health; }
    Facing::eFacing GetFacing() const { return m_facing; }
    const bv::Vector3& GetMoveDirection() const { return m_vMoveDirection; }
    bv::ResolveHandler& GetPassthroughHandler() { return m_passthroughHandler; }

    bv::Vector2 m_vGravity;

protected:
    bv::StateMachine m_stateMachine;
    int m_health;
    bv::u32 m_lastDamageId;
    bool m_bArenaGuard;
    Facing::eFacing m_facing;
    bv::Vector3 m_vMoveDirection;

public:
    /// Name hash of the animation's head point series; 0 for none.
    bv::u32 m_headPoint;

protected:
    bv::ResolveHandler m_passthroughHandler;
    bv::Vector2 m_vHeadPosition;

public:
    bool m_bGravityOff;
    bool m_bFlipWithFacing;
};

}  // namespace bvfw
