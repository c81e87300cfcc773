/*
 * Moves the crew member toward its target spot each update while seek is set, locking the scene's
 * input throughout the walk. The walk direction and the one-time choice of walk cycle come from
 * the target's position, or from the background's "PixieDust_Stand" point when the spot is the
 * pixie-dust location. On arrival the spot is emptied and hidden, and the question manager moves
 * to right-answer feedback. The pixie-dust spot is shown again and its script queued first.
 */
#include "common/activity/a5/A5S2Character.h"

#include "common/activity/a5/A5S2QuestionManager.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

namespace {

constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kWalkRight = bv::HashString("WalkRight");
constexpr bv::u32 kWalkLeft = bv::HashString("WalkLeft");
constexpr bv::u32 kPixieDustStand = bv::HashString("PixieDust_Stand");
/// Arrival: closer than this in the plane.
constexpr bv::Fixed kArrival = bv::Fixed(10);

}  // namespace

// Shared by all walkers, so only the first walking update of a walk picks the walk cycle.
bool A5S2Character::s_bPlayAnim = true;

A5S2Character::A5S2Character(A5S2Scene* scene, bv::ContextPool& pool, bv::TileAnimData* data)
    : Character(pool, data), m_pScene(scene), m_bSeek(false), m_pTarget(nullptr), m_Speed(bv::Fixed(50))
{
    s_bPlayAnim = true;
    bv::TileAnimation* animation = GetTileAnimation();
    animation->SetAnchorHash(bv::HashString("Origin"));
    animation->SetDepth(bv::Fixed(4));
    animation->Hold(kIdle);
}

A5S2Character::~A5S2Character() = default;

void A5S2Character::Init()
{
    SetCollider(bv::HashString("Collision"));
    SetDepth(bv::Fixed(0));
    Character::Init();
}

void A5S2Character::Update(bv::u32 dt)
{
    // With no target nothing moves, even while seek is set.
    if (m_pTarget == nullptr)
        return;
    const bv::Vector3 p = GetPosition();
    bv::Vector3 t = m_pTarget->GetPosition();
    if (m_pTarget->GetIsPixieDustLocation())
        t = m_pScene->GetBackground()->GetPoint(kPixieDustStand, -1, bv::AnimInfo::kCurrentSequence);
    bv::Vector3 direction;
    (t - p).safeNormalize(direction);
    bv::Vector2 step;

    if (m_bSeek) {
        // Locked on every walking update; nothing in this file unlocks it.
        m_pScene->LockInput();
        bv::TileAnimation* animation = GetTileAnimation();
        if (s_bPlayAnim) {
            animation->SetLoop(true);
            // Walks right only when the target lies strictly to the right; an equal x walks left.
            animation->Play(t.x > p.x ? kWalkRight : kWalkLeft, 0);
            s_bPlayAnim = false;
        }
        // dt x 65 / 65536 s: the title's millisecond approximation.
        const bv::Fixed seconds = bv::Fixed::FromRaw(int32_t(uint32_t(uint64_t(dt) * 65u)));
        const bv::Fixed distance = m_Speed * seconds;
        step = bv::Vector2(direction.x * distance, direction.y * distance);
        const bv::Vector2 next(p.x + step.x, p.y + step.y);
        // Arrival is tested on the position after this step, in the plane only. The step is still
        // applied below on the arriving update.
        if (next.separation(bv::Vector2(t.x, t.y)) < kArrival) {
            s_bPlayAnim = true;
            m_bSeek = false;
            m_pTarget->SetHasTreasure(false);
            m_pTarget->GetTileAnimation()->SetVisible(false);
            animation->Play(kIdle, 0);
            A5S2QuestionManager& questions = m_pScene->GetQuestionManager();
            if (m_pTarget->GetIsPixieDustLocation()) {
                m_pTarget->GetTileAnimation()->SetVisible(true);
                questions.PixieDustSeq();
            }
            questions.SetState(bvfw::QuestionManager::eFeedbackCa);
        }
    }
    // When not seeking, step stays zero and the character keeps its place.
    SetPosition(bv::Vector2(p.x + step.x, p.y + step.y));
}

}  // namespace game
