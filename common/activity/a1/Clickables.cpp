/*
 * Stores only the animation pointer and the name; every other operation is empty, and the default
 * destructor does not delete the borrowed animation.
 */
#include "common/activity/a1/Clickables.h"

namespace game {

Clickables::Clickables(bv::TileAnimation* anim, const std::string& name) : m_pAnim(anim), m_sName(name) {}

Clickables::~Clickables() = default;

void Clickables::LoadClickables() {}

void Clickables::UnloadClickables() {}

void Clickables::SetPosition(bv::Vector2) {}

void Clickables::SetPosition(bv::Vector3) {}

}  // namespace game
