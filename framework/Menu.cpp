#include "framework/Menu.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Button.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/Button.h"
#include "framework/ExitReason.h"
#include "framework/SceneManager.h"

#include <GLES/gl.h>

namespace bvfw {

namespace {
const char kActive[] = "Active";
const char kSelect[] = "Select";
const char kTrigger[] = "Trigger";
const char kActivate[] = "Activate";

/// The navigation bits in the order they are looked at: one acts per frame.
struct NavigationKey {
    bv::u32 bit;
    eMenuDirection direction;
};
constexpr NavigationKey kNavigationKeys[] = {
    {bv::Button::eUp, eMenuUp},
    {bv::Button::eDown, eMenuDown},
    {bv::Button::eRight, eMenuRight},
    {bv::Button::eLeft, eMenuLeft},
    {bv::Button::eRightShoulder, eMenuRightShoulder},
    {bv::Button::eLeftShoulder, eMenuLeftShoulder},
};
}  // namespace

Menu::Menu(const char* animDataFile, const char* backgroundName)
    : m_bInputLocked(false), m_bPaused(false), m_pSelected(nullptr), m_bNavigationEnabled(true),
      m_bLockedBeforePause(false)
{
    if (animDataFile != nullptr)
        m_pAnimData.reset(new bv::TileAnimData(animDataFile, false, false));
    if (backgroundName != nullptr) {
        m_pBackground.reset(new bv::TileAnimation(m_animDataMap.GetAnimData(backgroundName)));
        m_pBackground->SetPosition(bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(900)));
        m_engine.AddAnimation(m_pBackground.get());
        m_pBackground->Play(bv::HashString("Idle"), 0);
    }
    m_sequencer.Empty();
}

Menu::~Menu()
{
    m_pAnimData.reset();
    if (m_pBackground) {
        m_engine.RemoveAnimation(m_pBackground.get());
        m_pBackground.reset();
    }
    m_registry.clear();
    m_sequencer.Empty();
}

void Menu::Update(bv::u32 ms)
{
    if (m_bPaused)
        return;
    for (auto& entry : m_registry)
        entry.first->Update(ms);
    m_engine.Update(ms);
    m_sequencer.Update(ms);
}

void Menu::Draw()
{
    glPushMatrix();
    m_engine.Draw();
    glPopMatrix();
}

bool Menu::HandleInput()
{
    if (m_bInputLocked)
        return false;

    bv::u32 triggered = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            triggered = controller->triggered;
    }

    // A menu without a screen has no touches to read.
    if (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty()) {
        // A copy: Activate and Invalid may act on the screen's touch list.
        const bv::Screen::MultiTouchState touch = m_pScreen->m_touchStates.front();
        if (touch.triggered) {
            if (Button* button = FindButton(touch.start)) {
                if (button->IsEnabled())
                    Select(button);
                else
                    Invalid(button);
                if (button == m_pSelected && !button->IsTriggered()) {
                    Trigger();
                    Activate();
                    // A choice that locked the menu is the frame's only act:
                    // a button pressed with the tap must not choose again, go
                    // back or move the selection the scene's end will read.
                    if (IsInputLocked())
                        return true;
                }
            }
        }
        if (touch.released && m_pSelected != nullptr)
            Untrigger();
        if (touch.pressed && m_pSelected != nullptr) {
            Button* under = FindButton(touch.current);
            if (under != nullptr && under != m_pSelected) {
                if (under->IsTriggered())
                    Select(under);
                else
                    Deselect();
            }
        }
    }

    if ((triggered & (bv::Button::eB | bv::Button::eMenu)) != 0) {
        Back();
        return true;
    }
    if (m_pSelected == nullptr)
        return false;

    for (const NavigationKey& key : kNavigationKeys) {
        if ((triggered & key.bit) != 0) {
            Navigate(key.direction);
            return true;
        }
    }
    if ((triggered & bv::Button::eA) != 0) {
        Trigger();
        Activate();
    }
    return true;
}

void Menu::AddButton(Button* button, Button* up, Button* down, Button* left, Button* right, Button* leftShoulder,
                     Button* rightShoulder)
{
    const MenuItem item = {button, {up, down, left, right, leftShoulder, rightShoulder}};
    m_registry.emplace(button, item);
}

Button* Menu::Navigate(eMenuDirection direction)
{
    if (!m_bNavigationEnabled)
        return m_pSelected;

    Button* const start = m_pSelected;
    const size_t registered = m_registry.size();
    Button* current = start;
    for (size_t steps = 1;; ++steps) {
        const auto it = m_registry.find(current);
        // An unregistered button or a missing link ends the walk where it began.
        Button* next = it != m_registry.end() ? it->second.neighbours[direction] : nullptr;
        if (next == nullptr) {
            if (start != nullptr)
                Select(start);
            break;
        }
        if (next->IsEnabled()) {
            Select(steps < registered ? next : start);
            break;
        }
        if (steps >= registered) {
            Select(start);
            break;
        }
        current = next;
    }
    return m_pSelected;
}

void Menu::Cancel() {}

void Menu::Select(Button* button)
{
    Deselect();
    m_pSelected = button;
    if (m_pSelected != nullptr)
        m_pSelected->SetState(kSelect);
}

void Menu::Deselect() { ShowSelectionAs(kActive); }

void Menu::Trigger() { ShowSelectionAs(kTrigger); }

void Menu::Untrigger() { ShowSelectionAs(kActive); }

void Menu::Activate() { ShowSelectionAs(kActivate); }

void Menu::ShowSelectionAs(const char* state)
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState(state);
}

void Menu::Enable(Button* button) { button->Enable(); }

void Menu::Disable(Button* button) { button->Disable(); }

void Menu::Prompt(Button* button) { button->Prompt(); }

void Menu::Invalid(Button*) {}

void Menu::Back()
{
    LockInput();
    // A menu shown without a scene flow (a test, a tool) only locks.
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eBack);
}

Button* Menu::GetSelected() const { return m_pSelected; }

bv::u32 Menu::GetSelectedId() const { return m_pSelected != nullptr ? m_pSelected->m_id : kNoSelection; }

void Menu::LockInput() { m_bInputLocked = true; }

void Menu::UnlockInput() { m_bInputLocked = false; }

bool Menu::IsInputLocked() { return m_bInputLocked; }

void Menu::Pause()
{
    // A second pause must not take the first one's lock for the menu's own.
    if (!m_bPaused)
        m_bLockedBeforePause = IsInputLocked();
    m_bPaused = true;
    LockInput();
}

void Menu::Resume()
{
    // A menu that had locked itself (a script it is running, its choice made)
    // stays locked: unlocking it here would let the child act mid-script.
    if (!m_bPaused)
        return;
    m_bPaused = false;
    if (m_bLockedBeforePause)
        LockInput();
    else
        UnlockInput();
}

bool Menu::IsPaused() { return m_bPaused; }

Button* Menu::FindButton(const bv::Vector2& point)
{
    if (m_engine.FindAnimation(point, true) == nullptr)
        return nullptr;
    for (auto& entry : m_registry) {
        if (entry.first->HitTest(point, true, true))
            return entry.first;
    }
    return nullptr;
}

}  // namespace bvfw
