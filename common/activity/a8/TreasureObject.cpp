/*
 * Drives one pile piece's animation through three sequences named after its kind: the looping
 * base, the "_Selected" sequence when counted, and the one-shot "_Drop". The position calls go
 * straight to the owned animation.
 */
#include "common/activity/a8/TreasureObject.h"

#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

TreasureObject::TreasureObject(bv::TileAnimation* animation, A8Types::A8Type kind)
    : m_pAnimation(animation), m_eType(kind), m_sAnimName(GetAnimNameFromType(kind)), m_bCounted(false)
{
}

TreasureObject::~TreasureObject() = default;

void TreasureObject::Setup(bool)
{
    // Looping stays on through Select, until Drop turns it off.
    m_pAnimation->SetLoop(true);
    // The animation wraps the start frame into the sequence.
    m_pAnimation->Play(bv::HashString(m_sAnimName.c_str()), bv::s32(bv::GameHost::GetRandomU32(16)));
}

void TreasureObject::Select()
{
    m_bCounted = true;
    // The name is built on each call, for example "Gem2_Selected", and hashed before playing.
    m_pAnimation->Play(bv::HashString((m_sAnimName + "_Selected").c_str()), 0);
}

void TreasureObject::Drop()
{
    // Looping is turned off before the drop sequence starts, so it plays only once.
    m_pAnimation->SetLoop(false);
    m_pAnimation->Play(bv::HashString((m_sAnimName + "_Drop").c_str()), 0);
}

bv::Vector2 TreasureObject::GetPosition() const
{
    const bv::Vector3& p = m_pAnimation->GetPosition();
    // The depth (z) is dropped.
    return bv::Vector2(p.x, p.y);
}

void TreasureObject::SetPosition(bv::Vector2 position)
{
    m_pAnimation->SetPosition(position);
}

void TreasureObject::SetPosition(bv::Vector3 position)
{
    m_pAnimation->SetPosition(position);
}

std::string TreasureObject::GetAnimNameFromType(A8Types::A8Type kind)
{
    static const char* const kNames[] = {"Dubloon", "Gem0", "Gem1", "Gem2", "Gem3", "Gem4"};
    const bv::u32 index = bv::u32(kind);
    // Gem2 has the value 3 and maps to "Gem2"; a value of 6 or more is past the six names and
    // gives an empty string.
    return index < sizeof kNames / sizeof kNames[0] ? kNames[index] : std::string();
}

}  // namespace game
