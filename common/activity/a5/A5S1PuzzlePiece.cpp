/*
 * Gives a map fragment its pick-up, drag detection and drop judgement on top of its character.
 * Selecting it changes its depth and held sequence. Update flags a drag once the piece has left
 * its start. CheckPlacement either snaps the piece to its target or sends it back through
 * ReturnToStart.
 */
#include "common/activity/a5/A5S1PuzzlePiece.h"

#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"

namespace game {

const bv::Fixed c_rDistToDeclareDragged = bv::Fixed(30);

namespace {

constexpr bv::u32 kEffectCategory = 10;

}  // namespace

// The snap distance is 20 units, measured in the plane only.
A5S1PuzzlePiece::A5S1PuzzlePiece(bv::ContextPool& pool, bv::TileAnimData* data)
    : Character(pool, data),
      m_bSelected(false),
      m_bPlaced(false),
      m_bDragged(false),
      m_vStartingPosition(),
      m_vTargetPosition(),
      m_SnapDistance(bv::Fixed(20)),
      m_PickUpSound("h_OROM_DefaultClickSfx_6", true)
{
    // The starting position is still zero here, until the board sets the real start point.
    SetPosition(m_vStartingPosition);
    GetTileAnimation()->SetAnchor(bv::HashString("Origin"));
    GetTileAnimation()->SetAnchorEnabled(true);
}

A5S1PuzzlePiece::~A5S1PuzzlePiece() = default;

void A5S1PuzzlePiece::Init()
{
    SetCollider(bv::HashString("Collision"));
    SetDepth(bv::Fixed(0));
    // The collider is named before the character's own Init runs.
    Character::Init();
}

void A5S1PuzzlePiece::Update(bv::u32)
{
    // Once set, the flag stays until the board clears it.
    if (m_bDragged)
        return;
    const bv::Vector3 start(m_vStartingPosition, bv::Fixed(0));
    // Three dimensions, the held depth included: a planar move above about
    // 29.93 pixels already counts.
    if (GetPosition().separation(start) > c_rDistToDeclareDragged)
        m_bDragged = true;
}

void A5S1PuzzlePiece::HoldPart(const std::string& sequence)
{
    GetTileAnimation()->Hold(bv::HashString(sequence.c_str()));
}

void A5S1PuzzlePiece::SetSelected(bool selected)
{
    if (selected) {
        SetDepth(kHeldDepth);
        HoldPart(m_PartName + "_Highlight");
        if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
            sounds->Play(&m_PickUpSound, kEffectCategory, false);
    } else {
        HoldPart(m_PartName);
    }
    m_bSelected = selected;
}

void A5S1PuzzlePiece::SetPlaced(bool placed)
{
    m_bPlaced = placed;
    // Only the flag and the sequence change; CheckPlacement moves the piece.
    HoldPart(m_PartName);
}

bool A5S1PuzzlePiece::CheckPlacement()
{
    const bv::Vector3 p = GetPosition();
    if (bv::Vector2(p.x, p.y).separation(m_vTargetPosition) < m_SnapDistance) {
        // The piece lands on the exact target point, not where it was dropped.
        SetPosition(bv::Vector3(m_vTargetPosition, kPlacedDepth));
        SetPlaced(true);
        return true;
    }
    ReturnToStart();
    return false;
}

void A5S1PuzzlePiece::ReturnToStart()
{
    SetSelected(false);
    SetPosition(bv::Vector3(m_vStartingPosition, kRestDepth));
}

}  // namespace game
