/*
 * Loads the button's data, finds the named anchor on the background's current sequence, and builds
 * the button there at the given depth. It then sets the button's enabled state and id.
 */
#include "common/MenuButton.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

MenuButton::MenuButton(const char* dataName, const char* anchor, bv::TileAnimation& background,
                       bv::AnimationEngine& engine, bv::Fixed depth, bv::u32 id, bool enabled)
    : m_pData(new bv::TileAnimData(dataName, false, false))
{
    const bv::Vector3 point = background.GetPoint(bv::HashString(anchor), -1, bv::AnimInfo::kCurrentSequence);
    m_pButton.reset(new bvfw::Button(m_pData.get(), engine, bv::Vector3(point.x, point.y, depth)));
    if (enabled)
        m_pButton->Enable();
    else
        m_pButton->Disable();
    m_pButton->m_id = id;
}

// Releases the button before the data it was built from, the reverse of their creation order.
MenuButton::~MenuButton()
{
    m_pButton.reset();
    m_pData.reset();
}

}  // namespace game
