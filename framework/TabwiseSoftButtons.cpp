/*
 * Builds two buttons from animation data loaded by name and placed at the top corners of the main
 * screen's mapping, both run by the window's own animation engine. HandleInput turns the first
 * touch going down into a pressed flag, testing home before hint, and turns its release into
 * Untrigger. The Trigger methods play a button's trigger state and drop its flag. The data must
 * outlive the buttons that play it, which the destructor's explicit resets keep.
 */
#include "framework/TabwiseSoftButtons.h"

#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "framework/Button.h"

namespace game {

namespace {
// With no main screen the default-built rectangle is returned, and the buttons are then placed at
// its corners.
bv::Rectangle MainScreenMapping()
{
    bv::Rectangle mapping;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        screen->GetVirtualPixelMapping(mapping);
    return mapping;
}
}  // namespace

TabwiseSoftButtons::TabwiseSoftButtons(const char* homeAnimation, const char* hintAnimation)
    : m_pHomeData(new bv::TileAnimData(homeAnimation, false, false)),
      m_pHintData(new bv::TileAnimData(hintAnimation, false, false)),
      m_bHomePressed(false),
      m_bHintPressed(false),
      m_bLocked(false)
{
    const bv::Rectangle mapping = MainScreenMapping();
    // The buttons are made in the body, after the engine and data members exist, since each takes
    // the data's raw pointer and the engine.
    m_pHomeButton.reset(
        new bvfw::Button(m_pHomeData.get(), m_engine, bv::Vector3(mapping.left, mapping.top, bv::Fixed(1))));
    m_pHintButton.reset(
        new bvfw::Button(m_pHintData.get(), m_engine, bv::Vector3(mapping.right, mapping.top, bv::Fixed(1))));
    m_pHomeButton->Enable();
    m_pHintButton->Enable();
}

TabwiseSoftButtons::~TabwiseSoftButtons()
{
    // The buttons go before the data so neither outlives what it plays; the engine, a plain
    // member, goes after the body.
    m_pHomeButton.reset();
    m_pHintButton.reset();
    m_pHomeData.reset();
    m_pHintData.reset();
}

void TabwiseSoftButtons::Update(bv::u32 ms) { m_engine.Update(ms); }

void TabwiseSoftButtons::Draw() { m_engine.Draw(); }

bool TabwiseSoftButtons::HandleInput()
{
    // A locked window reports the input as taken without reading the touch or changing any flag.
    if (m_bLocked)
        return true;
    // Only the first touch state is read; with no screen or no touches nothing is pressed or
    // released.
    const bv::Screen::MultiTouchState* touch =
        (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty()) ? &m_pScreen->m_touchStates.front() : nullptr;
    // A touch going down that misses both buttons returns false and leaves the flags as they were.
    if (touch != nullptr && touch->triggered) {
        if (m_pHomeButton->HitTest(touch->start, true, true)) {
            m_bHomePressed = true;
            return true;
        }
        if (m_pHintButton->HitTest(touch->start, true, true)) {
            m_bHintPressed = true;
            return true;
        }
        return false;
    }
    // A release is handled only on a frame where the first touch did not go down.
    if (touch != nullptr && touch->released)
        Untrigger();
    return false;
}

void TabwiseSoftButtons::Untrigger()
{
    m_pHomeButton->Enable();
    // Runs on every release of the first touch, whether a button was pressed or not.
    m_pHintButton->Enable();
    m_bHomePressed = false;
    m_bHintPressed = false;
}

void TabwiseSoftButtons::TriggerHomeButton()
{
    // The flag drops at once, so the owner acts on a press only once even while the touch is still
    // held.
    m_pHomeButton->SetState("Trigger");
    m_bHomePressed = false;
}

void TabwiseSoftButtons::TriggerHintButton()
{
    m_pHintButton->SetState("Trigger");
    m_bHintPressed = false;
}

void TabwiseSoftButtons::HighlightHintButton() { m_pHintButton->SetState("Highlight"); }

void TabwiseSoftButtons::UnHighlightHintButton() { m_pHintButton->SetState("Active"); }

void TabwiseSoftButtons::SetHomeButtonVisible(bool visible) { m_pHomeButton->SetVisible(visible); }

void TabwiseSoftButtons::SetHintButtonVisible(bool visible) { m_pHintButton->SetVisible(visible); }

void TabwiseSoftButtons::SetButtonsVisible(bool visible)
{
    SetHomeButtonVisible(visible);
    SetHintButtonVisible(visible);
}

}  // namespace game
