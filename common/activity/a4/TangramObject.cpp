/*
 * Wraps one owned tile animation as a tangram piece. Highlighting switches the played sequence
 * between the piece's name and its "_Highlight" form. Position reads and writes go straight to the
 * animation. Size is measured and set through the "Hotspot0" rectangle of the current sequence.
 */
#include "common/activity/a4/TangramObject.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

TangramObject::TangramObject(bv::TileAnimation* animation, const std::string& name, A4Types::A4Type type)
    : m_sName(name), m_bInPlay(false), m_pAnimation(animation), m_eType(type)
{
}

TangramObject::~TangramObject() = default;

void TangramObject::Activate(bool) { m_pAnimation->SetVisible(false); }

void TangramObject::Highlight(bool on)
{
    const std::string sequence = on ? m_sName + "_Highlight" : m_sName;
    m_pAnimation->Play(bv::HashString(sequence.c_str()), 0);
}

bv::Vector2 TangramObject::GetPosition() const
{
    // The animation's depth is dropped; only x and y come back.
    const bv::Vector3& p = m_pAnimation->GetPosition();
    return bv::Vector2(p.x, p.y);
}

void TangramObject::SetPosition(bv::Vector2 p) { m_pAnimation->SetPosition(p); }

void TangramObject::SetPosition(bv::Vector3 p) { m_pAnimation->SetPosition(p); }

bv::Rectangle TangramObject::Hotspot() const
{
    return m_pAnimation->GetRect(bv::HashString("Hotspot0"), -1, bv::AnimInfo::kCurrentSequence);
}

bv::Fixed TangramObject::GetHeight() const
{
    const bv::Rectangle r = Hotspot();
    return r.bottom - r.top;
}

void TangramObject::SizeTo(bv::Fixed height, bv::Fixed width)
{
    bv::Rectangle r = Hotspot();
    // The scale is the wanted extent over the measured one: a hotspot 20 high asked to be 40 high
    // gets a vertical scale of 2.
    m_pAnimation->SetVScale(height / (r.bottom - r.top));
    // Measured again: the vertical scale may change the rectangle read back.
    r = Hotspot();
    m_pAnimation->SetHScale(width / (r.right - r.left));
}

}  // namespace game
