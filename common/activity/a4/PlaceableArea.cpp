/*
 * Wraps one drop area's animation. Activate and Highlight build a sequence name from the area's
 * name plus a suffix, and the getters read the origin point and hotspot rectangle from whichever
 * sequence is current. An area starts uncompleted, counting toward the answer, with no placed
 * piece and Rect as its accepted type.
 */
#include "common/activity/a4/PlaceableArea.h"

#include "common/activity/a4/TangramObject.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

namespace {

// Both names are hashed at compile time and looked up in the current sequence, so the getters'
// results follow the sequence last played.
constexpr bv::u32 kPAOriginHash = bv::HashString("PAOrigin");
constexpr bv::u32 kHotspotHash = bv::HashString("Hotspot0");

}  // namespace

PlaceableArea::PlaceableArea(bv::TileAnimation* animation, const std::string& name, bv::u32 area)
    : m_pAnimation(animation),
      m_pPlacedObject(nullptr),
      m_iArea(area),
      m_bCountAnswer(true),
      m_sName(name),
      m_bCompleted(false),
      m_eAcceptedType(A4Types::Rect)
{
}

PlaceableArea::~PlaceableArea() = default;

void PlaceableArea::Activate(bool completed)
{
    const std::string sequence = completed ? m_sName + "_Completed" : m_sName;
    m_pAnimation->Play(bv::HashString(sequence.c_str()), 0);
    // The placed piece is switched along with the area, so a completed area's piece shows its
    // completed state too.
    if (m_pPlacedObject != nullptr)
        m_pPlacedObject->Activate(completed);
    m_bCompleted = completed;
    // Completed areas sit at depth 4 and open ones at 3, both behind the depths 0 and 1 that
    // MoveObject gives pieces.
    m_pAnimation->SetDepth(bv::Fixed(completed ? 4 : 3));
}

void PlaceableArea::Highlight(bool on)
{
    const std::string sequence = on ? m_sName + "_Highlight" : m_sName;
    m_pAnimation->Play(bv::HashString(sequence.c_str()), 0);
}

bv::Vector2 PlaceableArea::GetPAPosition() const
{
    const bv::Vector3 p = m_pAnimation->GetPoint(kPAOriginHash, -1, bv::AnimInfo::kCurrentSequence);
    return bv::Vector2(p.x, p.y);
}

bv::Fixed PlaceableArea::GetPixelWidth() const
{
    // The hotspot's extent in the current sequence; for example, left 10 and right 50 give a width
    // of 40.
    const bv::Rectangle r = m_pAnimation->GetRect(kHotspotHash, -1, bv::AnimInfo::kCurrentSequence);
    return r.right - r.left;
}

bv::Fixed PlaceableArea::GetPixelHeight() const
{
    const bv::Rectangle r = m_pAnimation->GetRect(kHotspotHash, -1, bv::AnimInfo::kCurrentSequence);
    return r.bottom - r.top;
}

bv::Vector2 PlaceableArea::GetPosition() const
{
    // Unlike GetPAPosition, this is the animation's own placement, with z dropped.
    const bv::Vector3& p = m_pAnimation->GetPosition();
    return bv::Vector2(p.x, p.y);
}

void PlaceableArea::SetPosition(bv::Vector2 p) { m_pAnimation->SetPosition(p); }

void PlaceableArea::SetPosition(bv::Vector3 p) { m_pAnimation->SetPosition(p); }

}  // namespace game
