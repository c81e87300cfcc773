#pragma once
// A named animation with a list of clickables. Nothing in the title creates
// one; its operations do nothing. The animation is borrowed.

#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}  // namespace bv

namespace game {

class ClickableObject;

class Clickables {
public:
    Clickables(bv::TileAnimation* anim, const std::string& name);
    ~Clickables();
    Clickables(const Clickables&) = delete;
    Clickables& operator=(const Clickables&) = delete;

    void LoadClickables();
    void UnloadClickables();
    void SetPosition(bv::Vector2 position);
    void SetPosition(bv::Vector3 position);

    bv::TileAnimation* m_pAnim;
    std::string m_sName;
    std::vector<ClickableObject*> m_Clickables;  ///< stays empty
};

}  // namespace game
