/*
 * Joins a character's tile animation, particle and hull. Construction builds the animation and
 * chooses its collider and anchor. Init rebuilds the physics state and sizes the hull. Each frame,
 * PrePhysics hands position from the animation to the particle and PostPhysics hands it back.
 * Velocity exists only in the particle, as the gap between its current and previous position.
 */
#include "engine/agent/Character.h"

#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/HullCallback.h"
#include "engine/physics/PhysicsEngine.h"

namespace bv {

// These compile-time checks tie the stored hash constants to their names, so a mismatch breaks the
// build rather than the lookups.
static_assert(HashString("Collision") == Character::kCollision, "name hash");
static_assert(HashString("Feet") == Character::kFeet, "name hash");

Character::Character(ContextPool& pool, TileAnimData* data)
    : Entity(pool),
      m_notifier{nullptr, nullptr, nullptr},
      m_vHullOffset(),
      m_pTileAnimation(nullptr),
      m_pAnimInfo(nullptr),
      m_collider(0),
      m_registration(0)
{
    m_particle.Reset();
    InitTileAnimation(data);
    SetCollider(kCollision);
    // Without that point series, m_registration stays 0 and SetRegistration is not called.
    if (m_pTileAnimation->GetPointSeries(kFeet, AnimInfo::kCurrentSequence) != nullptr)
        SetRegistration(kFeet);
    m_pTileAnimation->SetPosition(Vector3());
    // Previous equal to current gives a particle with zero velocity, since GetVelocity subtracts
    // the two.
    m_particle.m_vPrevious = m_particle.m_vPosition;
}

Character::~Character()
{
    // The base destructor reaches only the base DisableImpl.
    Enable(false);
    // Enable(false) must run first, because DisableImpl still uses the animation that this call
    // deletes.
    UnloadTileAnimation();
}

void Character::InitTileAnimation(TileAnimData* data)
{
    m_pTileAnimation = data->CreateCellAnimation();
    // The info pointer is cleared together with the animation in UnloadTileAnimation.
    m_pAnimInfo = m_pTileAnimation->GetAnimInfo();
}

void Character::UnloadTileAnimation()
{
    delete m_pTileAnimation;
    m_pTileAnimation = nullptr;
    m_pAnimInfo = nullptr;
}

void Character::SetRegistration(u32 nameHash)
{
    m_registration = nameHash;
    m_pTileAnimation->SetAnchor(nameHash);
    m_pTileAnimation->SetAnchorEnabled(true);
}

void Character::Init()
{
    // Physics is reset before Agent::Init, and the sizing comes last, because InitializePhysics
    // leaves the particle at the origin.
    InitializePhysics();
    Agent::Init();
    SizeCollisionToAnimRect();
}

void Character::InitializePhysics()
{
    // The acceleration is saved across the reset, so an acceleration set before Init is kept.
    const Vector3 acceleration = m_particle.m_vAcceleration;
    m_particle.Reset();
    m_particle.m_vAcceleration = acceleration;
    m_hull.Initialize(&m_particle, Fixed(1), Fixed(1), Fixed(1), Fixed(), &m_notifier, this, Fixed(1000));
    // The notifier is filled in after Initialize took its address; the hull's contacts then reach
    // OnCollision on this character.
    m_notifier.m_pCallback = &HullCallback<Character, &Character::OnCollision>;
    m_notifier.m_pContext = this;
    m_vHullOffset = Vector3();
}

void Character::EnableImpl()
{
    // The animation joins its engine before Entity::EnableImpl adds the particle to physics.
    AddToAnimationEngine();
    Entity::EnableImpl();
}

void Character::DisableImpl()
{
    RemoveFromAnimationEngine();
    Entity::DisableImpl();
}

void Character::AddToAnimationEngine()
{
    m_pool.m_pAnimationContext->m_pEngine->AddAnimation(m_pTileAnimation);
}

void Character::RemoveFromAnimationEngine()
{
    m_pool.m_pAnimationContext->m_pEngine->RemoveAnimation(m_pTileAnimation);
}

void Character::AddToPhysicsEngine()
{
    m_pool.m_pPhysicsContext->m_pEngine->AddParticle(&m_particle);
}

void Character::RemoveFromPhysicsEngine()
{
    m_pool.m_pPhysicsContext->m_pEngine->RemoveParticle(&m_particle);
}

Animation* Character::GetAnimation()
{
    return m_pTileAnimation;
}

Vector3 Character::GetPosition() const
{
    return m_pTileAnimation->GetPosition();
}

Vector3 Character::GetPosition()
{
    return m_pTileAnimation->GetPosition();
}

// The reference points into the animation and is valid only while UnloadTileAnimation has not
// deleted it.
const Vector3& Character::GetPositionReference() const
{
    return m_pTileAnimation->GetPosition();
}

void Character::SetPosition(const Vector3& position)
{
    m_pTileAnimation->SetPosition(position);
}

void Character::SetPosition(const Vector2& position)
{
    m_pTileAnimation->SetPosition(position);
}

void Character::SetDepth(Fixed depth)
{
    const Vector3 p = GetPosition();
    SetPosition(Vector3(p.x, p.y, depth));
}

Fixed Character::GetDepth()
{
    return GetPosition().z;
}

Vector3 Character::GetVelocity()
{
    // For example, position (10, 4, 0) and previous (7, 4, 0) give a velocity of (3, 0, 0) per
    // step.
    return m_particle.m_vPosition - m_particle.m_vPrevious;
}

void Character::SetVelocity(Vector3 v)
{
    // Only previous moves, so the particle stays where it is. For example, position (10, 4, 0) and
    // v (2, 0, 0) set previous to (8, 4, 0).
    m_particle.m_vPrevious = m_particle.m_vPosition - v;
}

void Character::SetVelocity(Vector2 v)
{
    SetVelocity(Vector3(v, Fixed()));
}

void Character::KillVelocity()
{
    // The current z difference is fed back, so only x and y motion stops.
    SetVelocity(Vector3(Fixed(), Fixed(), GetVelocity().z));
}

void Character::PrePhysics()
{
    // A disabled character leaves its particle and hull untouched.
    if (IsEnabled())
        SizeCollisionToAnimRect();
}

void Character::PostPhysics()
{
    // Adding the offset turns the particle's collider-centre position back into the animation's
    // position.
    if (IsEnabled())
        SetPosition(m_particle.m_vPosition + m_vHullOffset);
}

void Character::SizeCollisionToAnimRect()
{
    const Rectangle r = m_pAnimInfo->GetRect(m_collider, -1, AnimInfo::kCurrentSequence);
    const Fixed cx = HalfByShift(r.left + r.right);
    const Fixed cy = HalfByShift(r.top + r.bottom);
    const Vector3 p = GetPosition();
    const Vector3 n(cx, cy, p.z);
    if (n != m_particle.m_vPosition)
        m_particle.m_bMoved = true;
    // Previous shifts by the same amount as position, so the jump adds no velocity. For example,
    // position (0, 0, 0), previous (-1, 0, 0) and n (12, 8, 0) set previous to (11, 8, 0), and the
    // velocity stays (1, 0, 0).
    m_particle.m_vPrevious += n - m_particle.m_vPosition;
    m_particle.m_vPosition = n;
    // For example, left 4 and right 20 give a width of 16.
    m_hull.SetWidth(r.right - r.left);
    m_hull.SetHeight(r.bottom - r.top);
    // n keeps the animation's z, so the offset's z is 0.
    m_vHullOffset = GetPosition() - n;
}

}  // namespace bv
