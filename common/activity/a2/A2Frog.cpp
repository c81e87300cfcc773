/*
 * Runs the frog. Init loads its hop sound and starts the idle loop. Update counts frame time down
 * and, once the timer has run out while the frog is visible and not mid-hop, calls Jump. Jump
 * draws a random straight neighbour and starts the matching hop animation. When the hop ends, the
 * frog returns to the idle loop and moves onto the rock of the node that SetTarget recorded when
 * the hop began. SetTarget keeps each rock's frog flag in step with the frog's node, and the map
 * reads that flag when judging taps.
 */
#include "common/activity/a2/A2Frog.h"

#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/foundation/ElapsedTime.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace game {

namespace {

constexpr bv::u32 kEffectCategory = 10;
// Raw fixed-point units taken off the timer per millisecond of frame time; for example, 1000 ms
// removes 65000 raw units.
constexpr bv::u32 kRawPerMs = 65;
constexpr bv::u32 kIdle = bv::HashString("Frog_Idle");

}  // namespace

// Indexed by direction 0 to 7. Odd entries are diagonals, which Jump never draws, and they repeat
// the name before them.
const char* const A2Frog::m_pJumpDirStrings[8] = {
    "Frog_JumpUp",   "Frog_JumpUp",   "Frog_JumpRight", "Frog_JumpRight",
    "Frog_JumpDown", "Frog_JumpDown", "Frog_JumpLeft",  "Frog_JumpLeft",
};

A2Frog::A2Frog(A2Scene* scene, bv::ContextPool& pool, bv::TileAnimData* data)
    : bv::Character(pool, data),
      m_tHopInterval(4.5),
      m_tHopTimer(4.5),
      m_bActive(false),
      m_pScene(scene),
      m_pNode(nullptr),
      m_bJumping(false)
{
}

A2Frog::~A2Frog()
{
    m_pHopSound.reset();
    m_Sequencer.Empty();
}

void A2Frog::Init()
{
    m_pHopSound.reset(new bv::StreamingSound(m_pScene->GetSfx().m_sFrogHop, true));
    m_pTileAnimation->SetLoop(true);
    m_pTileAnimation->Play(kIdle, 0);
    m_Sequencer.Empty();
    // Level 3 shortens the interval from 4.5 to 3. The timer itself keeps its constructed 4.5
    // until Reset or a completed hop reloads it from the interval.
    if (m_pScene->GetQuestionManager().GetLevel() == 3)
        m_tHopInterval = bv::Fixed(3);
    SetCollider(kCollision);
    bv::Character::Init();
}

void A2Frog::SetTarget(A2GraphNode* node)
{
    A2Map& map = m_pScene->GetMap();
    // The old rock's flag is cleared before the new rock's is set, so retargeting the same node
    // leaves its flag on.
    if (m_pNode != nullptr)
        if (A2Rock* rock = map.GetRock(m_pNode->GetID()))
            rock->m_bFrog = false;
    m_pNode = node;
    if (node != nullptr)
        if (A2Rock* rock = map.GetRock(node->GetID()))
            rock->m_bFrog = true;
}

void A2Frog::SetPostJumpInfo()
{
    // With a null node, or an id outside the grid rocks, the position is left alone and only the
    // depth is reset.
    const A2Rock* rock = m_pNode != nullptr ? m_pScene->GetMap().GetRock(m_pNode->GetID()) : nullptr;
    if (rock != nullptr) {
        const bv::Vector3 at = rock->GetTileAnim()->GetPosition();
        SetPosition(bv::Vector2(at.x, at.y));
    }
    SetDepth(bv::Fixed(7));
}

bool A2Frog::Jump()
{
    if (!m_bActive)
        return false;
    // Drawn and discarded: keeps the sequence of draws the game has always made.
    (void)bv::GameHost::GetRandomU32(0x7FFFFFFFu);
    // Without a straight neighbour the draw below would never end.
    if (m_pNode == nullptr ||
        !(m_pNode->HasNeighbour(eUp) || m_pNode->HasNeighbour(eRight) || m_pNode->HasNeighbour(eDown) ||
          m_pNode->HasNeighbour(eLeft)))
        return false;
    ENeighbours d;
    do {
        // Masking with 7 gives 0 to 7. Odd values and directions with no neighbour are redrawn.
        // For example, a node at row 0, column 0 only ever yields 2 or 4, the right and down
        // links.
        d = ENeighbours(bv::GameHost::GetRandomU32(0x7FFFFFFFu) & 7u);
    } while ((d & 1) != 0 || !m_pNode->HasNeighbour(d));

    A2GraphNode* target = m_pNode->GetNeighbour(d);
    // Never onto the character: the timer stays run out, so the next frame
    // draws again.
    if (target == m_pScene->GetMap().GetGraph().GetCurrentNode())
        return m_bJumping;

    // The frog flag moves to the target rock as the hop starts, so a tap on that rock during the
    // hop already finds the frog there.
    SetTarget(target);
    m_pTileAnimation->SetLoop(false);
    m_pTileAnimation->Play(bv::HashString(m_pJumpDirStrings[d]), 0);
    if (bv::SoundManager::sm_pInstance != nullptr && m_pHopSound)
        bv::SoundManager::sm_pInstance->Play(m_pHopSound.get(), kEffectCategory, false);
    m_bJumping = true;
    return true;
}

void A2Frog::Update(bv::u32 dt)
{
    SetDepth(bv::Fixed(7));
    // The hop ends on the first update after the non-looping hop animation reports that it has
    // ended.
    if (m_bJumping && m_pTileAnimation->IsAnimEnded()) {
        m_bJumping = false;
        m_pTileAnimation->SetLoop(true);
        m_pTileAnimation->Play(kIdle, 0);
        SetPostJumpInfo();
    }
    m_Sequencer.Update(dt);
    // While the frog is invisible, a running hop can still finish and the sequencer still runs,
    // but the hop timer stands still.
    if (!m_pTileAnimation->IsVisible())
        return;
    // Elapsed time passes through ClampElapsedMs before conversion. For example, 16 ms takes 16 *
    // 65 = 1040 raw units off the timer.
    m_tHopTimer = m_tHopTimer - bv::Fixed::FromRaw(bv::s32(bv::ClampElapsedMs(dt) * kRawPerMs));
    // The timer reloads only when Jump starts a hop. After a refused draw it stays at or below
    // zero, so the next visible frame tries again.
    if (m_tHopTimer <= bv::Fixed() && !m_bJumping && Jump())
        m_tHopTimer = m_tHopInterval;
}

}  // namespace game
