#pragma once
// One front-end menu button together with the animation data it plays, both
// owned: the button goes first, then its data. Placed at the menu
// background's anchor point of the given name (current frame).

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "framework/Button.h"

#include <memory>

namespace bv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace game {

class MenuButton {
public:
    /// Loads the data dataName and builds the button on the engine at the
    /// background's point anchor, at depth; enabled or disabled, with its id.
    MenuButton(const char* dataName, const char* anchor, bv::TileAnimation& background, bv::AnimationEngine& engine,
               bv::Fixed depth, bv::u32 id, bool enabled);
    ~MenuButton();
    MenuButton(const MenuButton&) = delete;
    MenuButton& operator=(const MenuButton&) = delete;

    bvfw::Button* Get() const { return m_pButton.get(); }

private:
    std::unique_ptr<bv::TileAnimData> m_pData;
    std::unique_ptr<bvfw::Button> m_pButton;
};

}  // namespace game
