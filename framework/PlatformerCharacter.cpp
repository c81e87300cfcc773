/*
 * Runs the platformer character each update in a fixed order: head position, then the state
 * machine, then animation cue dispatch, then the animation-end notice, then gravity. It maps
 * action keys to facing and guard. Damage is ignored for a repeated hit id, and health is clamped.
 * A resolve handler lets the character land on one-way platforms or pass through them. Rig hooks
 * wrap the base character's physics steps, and Init calls the state hooks only after the base is
 * initialised.
 */
#include "framework/PlatformerCharacter.h"

#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/ResolveHandlerCallback.h"
#include "engine/sound/SoundManager.h"
#include "framework/PlatformerCharacterState.h"

namespace bvfw {

// Each key is checked against the hash of its name at compile time, so a changed string or
// constant fails the build.
static_assert(bv::HashString("dir") == PlatformerCharacter::kActionDir, "action hash");
static_assert(bv::HashString("guard") == PlatformerCharacter::kActionGuard, "action hash");
static_assert(bv::HashString("SoundFX") == PlatformerCharacter::kSoundFX, "series hash");
static_assert(bv::HashString("StateMarkers") == PlatformerCharacter::kStateMarkers, "series hash");
static_assert(bv::HashString("passthroughPlatform") == PlatformerCharacter::kPassthroughPool, "pool hash");

const bv::Fixed PlatformerCharacter::s_xHeadAdjustment(8);

namespace {

/// Half of v, truncated toward zero.
bv::Fixed HalfTowardZero(bv::Fixed v)
{
    // Integer division of the raw value truncates, so a raw value of -3 becomes -1 rather than -2.
    return bv::Fixed::FromRaw(v.raw / 2);
}

}  // namespace

// The passthrough handler stores this character as the target of OnPassthroughCollision.
PlatformerCharacter::PlatformerCharacter(bv::ContextPool& pool, bv::TileAnimData* data)
    : bv::Character(pool, data),
      m_vGravity(bv::Fixed(), bv::Fixed::FromRaw(52428)),
      m_health(10),
      m_lastDamageId(0xFFFFFFFFu),
      m_bArenaGuard(false),
      m_facing(Facing::eRight),
      m_vMoveDirection(bv::Fixed(1), bv::Fixed(), bv::Fixed()),
      m_headPoint(0),
      m_passthroughHandler{this, &bv::ResolveHandlerCallback<PlatformerCharacter,
                                                             &PlatformerCharacter::OnPassthroughCollision>},
      m_vHeadPosition(bv::Fixed(-1), bv::Fixed(-1)),
      m_bGravityOff(false),
      m_bFlipWithFacing(true)
{
}

void PlatformerCharacter::Init()
{
    // States are created and the machine is started only after the base is initialised, so state
    // setup runs against an initialised base.
    bv::Character::Init();
    SetStateMachineStates();
    InitStateMachine();
}

void PlatformerCharacter::InitializePhysics()
{
    bv::Character::InitializePhysics();
    InitRigs();
}

void PlatformerCharacter::PrePhysics()
{
    // Rigs are updated both before and after the base physics step, so they follow the particle on
    // both sides of it.
    UpdateRigs();
    bv::Character::PrePhysics();
}

void PlatformerCharacter::PostPhysics()
{
    UpdateRigs();
    bv::Character::PostPhysics();
}

PlatformerCharacterState* PlatformerCharacter::GetCurrentState() const
{
    // A current state of any other type yields null, so callers skip the platformer hooks instead
    // of casting.
    bv::StateBase* state = m_stateMachine.GetCurrentState();
    return state != nullptr && state->IsA(PlatformerCharacterState::typeInfo)
               ? static_cast<PlatformerCharacterState*>(state)
               : nullptr;
}

void PlatformerCharacter::Update(bv::u32 dt)
{
    // The head position comes first, so the state's update sees this frame's value; cues are
    // dispatched after the state update, so a state entered there receives them.
    CalculateHeadPosition();
    m_stateMachine.Update(dt);
    DispatchCallbacks();
    // OnAnimEnd goes to whichever state is current after the update and the cues, which may be a
    // newly entered one.
    if (m_pTileAnimation->IsAnimEnded())
        if (PlatformerCharacterState* state = GetCurrentState())
            state->OnAnimEnd();
    // Setting m_bGravityOff skips only this accumulation; other accelerations stay.
    if (!m_bGravityOff)
        ApplyGravity();
}

void PlatformerCharacter::DispatchCallbacks()
{
    // Cleared before the call, so a handler that looks again finds nothing.
    const bv::u32 sound = m_pTileAnimation->GetCallback(kSoundFX);
    if (sound != 0) {
        m_pTileAnimation->ClearPendingCallback(kSoundFX);
        SoundCallback(sound);
    }
    const bv::u32 marker = m_pTileAnimation->GetCallback(kStateMarkers);
    if (marker != 0) {
        m_pTileAnimation->ClearPendingCallback(kStateMarkers);
        StateCallback(marker);
    }
}

void PlatformerCharacter::StateCallback(bv::u32 value)
{
    if (PlatformerCharacterState* state = GetCurrentState())
        state->OnStateMarker(value);
}

void PlatformerCharacter::SoundCallback(bv::u32 value)
{
    if (PlatformerCharacterState* state = GetCurrentState())
        state->OnSoundCallback(value);
}

void PlatformerCharacter::ApplyGravity()
{
    m_particle.m_vAcceleration += bv::Vector3(m_vGravity.x, m_vGravity.y, bv::Fixed());
}

void PlatformerCharacter::CalculateHeadPosition()
{
    const bv::u32 current = bv::AnimInfo::kCurrentSequence;
    // A named head point found in the current sequence wins; otherwise the head is placed from the
    // hull.
    if (m_headPoint != 0 && m_pTileAnimation->HasPoint(m_headPoint, -1, current)) {
        const bv::Vector3 p = m_pTileAnimation->GetPoint(m_headPoint, -1, current);
        m_vHeadPosition = bv::Vector2(p.x, p.y);
        return;
    }
    const bv::Fixed halfWidth = HalfTowardZero(m_hull.GetWidth());
    const bv::Fixed halfHeight = HalfTowardZero(m_hull.GetHeight());
    // x sits half the hull width toward the facing side, and y sits s_xHeadAdjustment above the
    // hull top, with y growing downwards. Example: y 100 and height 32 give 100 - 8 - 16 = 76.
    m_vHeadPosition.x = m_particle.m_vPosition.x + bv::Fixed(int(m_facing)) * halfWidth;
    m_vHeadPosition.y = m_particle.m_vPosition.y - s_xHeadAdjustment - halfHeight;
}

bool PlatformerCharacter::HandleAction(bv::u32 key, bv::u32 value)
{
    switch (key) {
    case kActionDir:
        // Any value other than 1, including 0, faces left.
        SetDirection(value == 1 ? Facing::eRight : Facing::eLeft);
        return true;
    case kActionGuard:
        SetArenaGuard(value != 0);
        return true;
    default:
        return bv::Entity::HandleAction(key, value);
    }
}

void PlatformerCharacter::SetDirection(Facing::eFacing facing)
{
    // An unchanged facing returns early, so the flip is not set again.
    if (facing == m_facing)
        return;
    m_facing = facing;
    if (m_bFlipWithFacing)
        m_pTileAnimation->SetHFlip(facing == Facing::eLeft);
}

void PlatformerCharacter::PlayAttenuatedSound(const char* name, bv::u32 category)
{
    // Plays at a fixed volume of 100; no attenuation is applied here.
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->PlayFromGroup(name, category, 100);
}

void PlatformerCharacter::PlayAttenuatedSound(const std::string& name, bv::u32 category)
{
    PlayAttenuatedSound(name.c_str(), category);
}

bool PlatformerCharacter::TakeDamage(int amount, bv::RTTIBase* source, bv::u32 damageId)
{
    // A repeated damage id is ignored, so a hit reported over several frames lowers health once.
    // Only the last id is kept, so alternating ids each count.
    if (damageId == m_lastDamageId)
        return false;
    m_lastDamageId = damageId;
    const bv::Fixed fifth = bv::Fixed::FromRaw(13107);
    // Tints the animation with red at full and green and blue at a fifth, paired with full white.
    m_pTileAnimation->ModulateColor(bv::Vector3(bv::Fixed(1), fifth, fifth),
                                    bv::Vector3(bv::Fixed(1), bv::Fixed(1), bv::Fixed(1)), 400);
    // In 64 bits: a huge or negative amount cannot wrap the health.
    const long long health = static_cast<long long>(m_health) - amount;
    // Example: health 3 and amount 5 give -2, which clamps to 0, and Die runs; a negative amount
    // raises health, capped at INT32_MAX.
    m_health = health < 0 ? 0 : health > INT32_MAX ? INT32_MAX : int(health);
    if (m_health == 0)
        Die(source);
    return true;
}

void PlatformerCharacter::Die(bv::RTTIBase*)
{
    // A run value of 0xFFFFFFFF means unset, and the guard flag is then left as it is.
    if (m_runValue == 0xFFFFFFFFu)
        return;
    SetArenaGuard(false);
}

bool PlatformerCharacter::OnPassthroughCollision(const bv::CollisionInfo& info)
{
    const bv::PhysicsContext* physics = m_pool.m_pPhysicsContext;
    const bv::CollisionPool* passthrough =
        physics != nullptr && physics->m_pPoolMap != nullptr ? physics->m_pPoolMap->GetPool(kPassthroughPool) : nullptr;
    // Returns true, keeping normal collision, when the context or pool map is missing or the first
    // hull is not from the passthrough pool.
    if (passthrough == nullptr || info.m_pFirstPool != passthrough)
        return true;
    const bv::AbstractHull& platform = *info.m_pFirst;
    const bv::AbstractHull& body = *info.m_pSecond;
    const bv::Fixed top = platform.getPosition().y - platform.GetHeight() / bv::Fixed(2);
    const bv::Fixed halfHeight = body.GetHeight() / bv::Fixed(2);
    // depth is how far the character's bottom reaches past the platform top; below one unit the
    // contact still collides. Example: with top 100 and half height 16, a last free y of 80 puts
    // the bottom at 96, so the character lands; a last free y of 90 puts it at 106, so it passes
    // through.
    const bv::Fixed depth = body.getPosition().y + halfHeight - top;
    if (depth < bv::Fixed(1))
        return true;
    // y grows downwards: land only when the bottom was not below the top.
    return top >= body.m_pParticle->m_vLastFree.y + halfHeight;
}

}  // namespace bvfw
