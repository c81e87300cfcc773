/*
 * Drives a hopping character across an A2 map's rocks. Jump records the target rock and starts a
 * one-shot hop sequence. Update waits for that sequence to end, then settles the character: on
 * land, on the last rock, or on the rock at the graph's current node. Only the last case unlocks
 * the scene's input; fail, land and last-rock hops leave it to their scripts. The flags
 * m_bFirstRock, m_bJumpToLand, m_bLastRock and m_bFailSequence choose both the hop and the
 * landing.
 */
#include "common/activity/a2/A2Character.h"

#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

// Indexed by direction 0 to 7; pairs share a hop, so directions 2 and 3 both use HopRight.
const char* const A2Character::m_pJumpDirStrings[8] = {
    "HopUp", "HopUp", "HopRight", "HopRight", "HopDown", "HopDown", "HopLeft", "HopLeft",
};

A2Character::A2Character(A2Scene* scene, bv::ContextPool& pool, bv::TileAnimData* data)
    : bv::Character(pool, data),
      m_pScene(scene),
      m_pJumpTarget(nullptr),
      m_bJumping(false),
      m_bFirstRock(false),
      m_bLastRock(false),
      m_bJumpToLand(false),
      m_bFailSequence(false),
      m_pCharPrefix("Quin_")
{
    // Positions given to this character place its feet.
    m_pTileAnimation->SetAnchor(kFeet);
    SetDepth(bv::Fixed(5));
}

A2Character::~A2Character() = default;

void A2Character::Init()
{
    SetCollider(kCollision);
    bv::Character::Init();
}

void A2Character::Jump(ENeighbours direction, A2Rock* rock)
{
    // A hop starts from the rock the previous one aimed at.
    if (m_pJumpTarget != nullptr && m_pJumpTarget->GetTileAnim() != nullptr)
        SetPosition(m_pJumpTarget->GetTileAnim()->GetPosition());
    m_pJumpTarget = rock;
    SetJumpDirection(direction);
    m_bJumping = true;
}

void A2Character::SetJumpDirection(ENeighbours direction)
{
    // The first rock wins over land, and land over direction. Direction 4 alone gives
    // Quin_HopDown; an out-of-range direction gives Quin_ with no suffix, which plays only if the
    // data has it.
    const char* hop = m_bFirstRock ? "On"
                    : m_bJumpToLand ? "Off"
                    : direction >= 0 && direction < 8 ? m_pJumpDirStrings[direction]
                                                      : "";
    m_sCurrentAnim = std::string(m_pCharPrefix) + hop;
    m_pTileAnimation->SetLoop(false);
    const bv::u32 sequence = bv::HashString(m_sCurrentAnim.c_str());
    if (m_pTileAnimation->HasSequence(sequence))
        m_pTileAnimation->Play(sequence, 0);
}

void A2Character::PlayAnim(const char* name)
{
    if (name == nullptr)
        return;
    m_pTileAnimation->Play(bv::HashString((std::string(m_pCharPrefix) + name).c_str()), 0);
}

void A2Character::Update(bv::u32)
{
    SetDepth(bv::Fixed(5));
    // Runs only once a started hop's sequence has ended.
    if (!m_bJumping || !m_pTileAnimation->IsAnimEnded())
        return;
    m_bJumping = false;
    // A script places the character and unlocks input itself.
    if (m_bFailSequence)
        return;

    A2Map& map = m_pScene->GetMap();
    const std::string prefix(m_pCharPrefix);
    if (m_bJumpToLand) {
        // Input stays locked for the final script.
        m_pTileAnimation->Hold(bv::HashString((prefix + "Exit").c_str()));
        map.SetCharPosToLand(nullptr);
        return;
    }
    m_pTileAnimation->SetLoop(true);
    m_pTileAnimation->Play(bv::HashString((prefix + "Idle").c_str()), 0);

    if (m_bLastRock) {
        map.SetCharPosToLastRock(nullptr);
        m_bLastRock = false;
        // The final jump's script holds input until the next crossing's
        // set-up or the round end opens it again.
        return;
    } else if (const A2Rock* rock = map.GetRock(map.GetGraph().GetCurrentNodeID())) {
        const bv::Vector3 at = rock->GetTileAnim()->GetPosition();
        SetPosition(bv::Vector2(at.x, at.y));
    }
    bv::AutomationPrintf("=================unlock in character update=================");
    m_pScene->UnlockInput();
}

}  // namespace game
