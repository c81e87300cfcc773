/*
 * Wraps one owned collectible animation. Setup stores the catalogue entry and starts the found or
 * locked sequence, and Select plays the selected one. The position calls pass straight to the
 * animation, with GetPosition dropping z.
 */
#include "common/activity/a6/TreasurePiece.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

TreasurePiece::TreasurePiece(bv::TileAnimation* animation) : m_pAnimation(animation), m_Info(), m_bSelected(false) {}

TreasurePiece::~TreasurePiece() = default;

void TreasurePiece::Setup(ObjectInfo info)
{
    m_Info = info;
    // A found Kite plays Kite, and a locked one plays Kite_Locked.
    const std::string sequence = m_Info.unlocked ? m_Info.name : m_Info.name + "_Locked";
    m_pAnimation->Play(bv::HashString(sequence.c_str()), 0);
}

void TreasurePiece::Select()
{
    m_bSelected = true;
    m_pAnimation->Play(bv::HashString((m_Info.name + "_Selected").c_str()), 0);
}

void TreasurePiece::SetPosition(bv::Vector2 position)
{
    m_pAnimation->SetPosition(position);
}

void TreasurePiece::SetPosition(bv::Vector3 position)
{
    m_pAnimation->SetPosition(position);
}

bv::Vector2 TreasurePiece::GetPosition() const
{
    const bv::Vector3& p = m_pAnimation->GetPosition();
    return bv::Vector2(p.x, p.y);
}

}  // namespace game
