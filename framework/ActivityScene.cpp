/*
 * A base scene that owns agent, world-animation, overlay-animation and physics engines, wires them
 * into a context pool, and each frame steps them in Update before moving the camera of its single
 * view. HandleInput turns controller 0's bits and the first touch on the view's screen into calls
 * on handler methods, all empty here, and respects the pause flag, the input lock and the separate
 * d-pad and stylus locks. Draw renders the world and physics under the camera transform and the
 * overlay after it. With cheats enabled, a long corner touch or a shoulder-plus-direction chord
 * ends the scene through the scene manager.
 */
#include "framework/ActivityScene.h"

#include "engine/foundation/GameHost.h"
#include "engine/foundation/Rectangle.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/SceneManager.h"

#include <GLES/gl.h>

namespace bvfw {

namespace {

// Bit masks tested against both the triggered and the held sets of a controller.
constexpr bv::u32 kUp = 0x1;
constexpr bv::u32 kDown = 0x2;
constexpr bv::u32 kRight = 0x4;
constexpr bv::u32 kLeft = 0x8;
constexpr bv::u32 kDirections = kUp | kDown | kRight | kLeft;
constexpr bv::u32 kLeftShoulder = 0x40;
constexpr bv::u32 kRightShoulder = 0x80;

// The order in which the pressed buttons reach their handlers.
struct ButtonHandler {
    bv::u32 bit;
    void (ActivityScene::*handler)();
};
// Table order is call order: when one frame sets several bits, the handlers run A, B, hint, menu,
// pause, then the shoulders.
constexpr ButtonHandler kButtonHandlers[] = {
    {0x10, &ActivityScene::PressedA},
    {0x20, &ActivityScene::PressedB},
    {0x200, &ActivityScene::PressedHint},
    {0x100, &ActivityScene::PressedMenu},
    {0x400, &ActivityScene::PressedPause},
    {kLeftShoulder, &ActivityScene::PressedLeftShoulder},
    {kRightShoulder, &ActivityScene::PressedRightShoulder},
};

// A touch released after more than this, in a top corner strip, ends the scene.
constexpr bv::u32 kShortcutHoldMs = 3000;
const bv::Fixed kCornerStrip(15);

void EndScene(ExitReason::eExitReason reason)
{
    SceneManager::sm_pInstance->DoneScene(reason);
}

}  // namespace

// Shared by every scene: the host time when the shortcut touch began, and the length of the last
// measured hold.
bv::u32 ActivityScene::sSylusTriggerMS = 0;
bv::u32 ActivityScene::sSylusHeldMS = 0;

ActivityScene::ActivityScene(bool firstVisit)
    : m_contextPool(),
      m_agentContext{&m_agentEngine},
      m_animationContext{&m_worldAnimationEngine, &m_animDataMap},
      m_overlayAnimationContext{&m_overlayAnimationEngine, &m_animDataMap},
      m_physicsContext{&m_physicsEngine, &m_collisionPoolMap},
      m_collisionPoolMap(m_physicsEngine),
      m_physicsEngine(bv::Fixed(1), 825),
      m_bPhysicsOn(false),
      m_bStylusLocked(false),
      m_bDPadLocked(false),
      m_bFirstVisit(firstVisit),
      m_view(this)
{
    // The pool is filled in the body and points at this scene's own contexts, so those pointers
    // are valid only while the scene lives.
    m_contextPool.m_flags = 1;
    m_contextPool.m_pScene = this;
    m_contextPool.m_pAnimationContext = &m_animationContext;
    m_contextPool.m_pSecondAnimationContext = &m_overlayAnimationContext;
    m_contextPool.m_pPhysicsContext = &m_physicsContext;
    m_contextPool.m_pAgentContext = &m_agentContext;
}

ActivityScene::~ActivityScene()
{
    // Agents are destroyed before the collision pools; the members themselves are destroyed
    // afterwards.
    m_agentEngine.DestroyAllAgents();
    // This class's own, not an override: the subclass part is gone.
    ActivityScene::TearDownPhysics();
}

void ActivityScene::Update(bv::u32 ms)
{
    m_worldAnimationEngine.Update(ms);
    m_overlayAnimationEngine.Update(ms);
    m_agentEngine.Update(ms);
    // Physics runs only after SetupPhysics. Each frame takes one step of 1 whatever ms is, with
    // the PrePhysics and PostPhysics hooks around it.
    if (m_bPhysicsOn) {
        PrePhysics();
        m_physicsEngine.step(1);
        PostPhysics();
    }
    // WARNING: view 0 must be an ActivityView.
    static_cast<ActivityView*>(GetView(0))->m_camera.Update(ms);
}

void ActivityScene::Enter() {}
void ActivityScene::Leave() {}

void ActivityScene::Pause()
{
    m_bPaused = true;
}

void ActivityScene::Resume()
{
    m_bPaused = false;
}

void ActivityScene::LockInput()
{
    // UnlockInput clears all three flags, so a d-pad or stylus lock that was set on its own before
    // this is lost too.
    m_bInputLocked = true;
    LockDPad(true);
    LockStylus(true);
}

void ActivityScene::UnlockInput()
{
    m_bInputLocked = false;
    LockDPad(false);
    LockStylus(false);
}

bv::AgentContext* ActivityScene::GetAgentContext()
{
    return &m_agentContext;
}

bv::AnimationContext* ActivityScene::GetAnimationContext()
{
    return &m_animationContext;
}

bv::PhysicsContext* ActivityScene::GetPhysicsContext()
{
    return &m_physicsContext;
}

bv::ContextPool* ActivityScene::GetContextPool()
{
    return &m_contextPool;
}

bv::u32 ActivityScene::GetNumViews()
{
    return 1;
}

bv::Window* ActivityScene::GetView(bv::u32 /*index*/)
{
    // The index is ignored and every index gives the one view, in line with GetNumViews returning
    // 1.
    return &m_view;
}

bool ActivityScene::HandleInput(ActivityView& view)
{
    // Returns false only when paused or locked; it returns true otherwise, even when there is no
    // controller or touch to read.
    if (IsPaused() || IsInputLocked())
        return false;
    bv::Controller* controller = bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
    if (controller == nullptr)
        return true;

    // The triggered mask is read afresh for each button: a handler may
    // change the controller.
    for (const ButtonHandler& button : kButtonHandlers) {
        if ((controller->triggered & button.bit) != 0)
            (this->*button.handler)();
    }

    // Runs before the d-pad handlers, so a chord that ends the scene still reaches PressedDpad in
    // the same frame.
    if (AreCheatsEnabled())
        CheckCheatShortcuts(*controller);

    if (!m_bDPadLocked) {
        const bv::u32 pressed = controller->triggered;
        // Each direction becomes its own flag, so a diagonal passes two trues: pressed 0x5 gives
        // left false, right true, up true, down false.
        if ((pressed & kDirections) != 0)
            PressedDpad((pressed & kLeft) != 0, (pressed & kRight) != 0, (pressed & kUp) != 0, (pressed & kDown) != 0);
        const bv::u32 held = controller->held;
        if ((held & kDirections) != 0)
            HeldDpad((held & kLeft) != 0, (held & kRight) != 0, (held & kUp) != 0, (held & kDown) != 0);
    }

    if (m_bStylusLocked)
        return true;
    bv::Screen* screen = view.GetScreen();
    if (screen == nullptr || screen->m_touchStates.empty())
        return true;
    // A copy: a handler may change the screen's touch list.
    const bv::Screen::MultiTouchState touch = screen->m_touchStates.front();
    // One frame can report a start, a hold and a release together; the calls then come in that
    // order.
    if (touch.triggered)
        StylusDown(touch.start);
    if (touch.pressed)
        StylusHeld(touch.current);
    if (touch.released)
        StylusUp(touch.end);
    return true;
}

void ActivityScene::CheckCheatShortcuts(bv::Controller& controller)
{
    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    const bv::Screen::MultiTouchState* touch =
        screen != nullptr && !screen->m_touchStates.empty() ? &screen->m_touchStates.front() : nullptr;
    // In a frame where the first touch starts or ends, the shoulder chords are not tested.
    if (touch != nullptr && touch->triggered) {
        sSylusHeldMS = 0;
        sSylusTriggerMS = bv::GameHost::HostMilliseconds();
        return;
    }
    if (touch != nullptr && touch->released) {
        sSylusHeldMS = bv::GameHost::HostMilliseconds() - sSylusTriggerMS;
        // For example, a hold of 3500 ms released at y 10 ends the scene as done within 15 of the
        // right edge and as back below x 15; a release anywhere else does nothing.
        if (sSylusHeldMS > kShortcutHoldMs && touch->end.y < kCornerStrip) {
            const bv::Fixed width = screen->GetVirtualRectWidth();
            if (touch->end.x > width - kCornerStrip)
                EndScene(ExitReason::eDone);
            else if (touch->end.x < kCornerStrip)
                EndScene(ExitReason::eBack);
        }
        return;
    }
    // Right shoulder held while right is newly pressed ends as done; left shoulder with left ends
    // as back; if both chords occur, the right one wins.
    if ((controller.held & kRightShoulder) != 0 && (controller.triggered & kRight) != 0)
        EndScene(ExitReason::eDone);
    else if ((controller.held & kLeftShoulder) != 0 && (controller.triggered & kLeft) != 0)
        EndScene(ExitReason::eBack);
}

void ActivityScene::Draw(ActivityView& view)
{
    bv::Rectangle screenRect;
    bv::ScreenManager::GetMainScreen()->GetVirtualPixelMapping(screenRect);
    glMatrixMode(GL_MODELVIEW);
    // The camera transform is pushed for the world and physics only, and popped before the
    // overlay, which then draws with the modelview as it was before.
    glPushMatrix();
    glLoadIdentity();
    view.m_camera.Apply();
    m_worldAnimationEngine.m_onScreenRect = screenRect;
    m_worldAnimationEngine.Draw();
    m_physicsEngine.Draw();
    glPopMatrix();
    m_overlayAnimationEngine.Draw();
}

void ActivityScene::LockDPad(bool locked)
{
    m_bDPadLocked = locked;
}

bool ActivityScene::DPadLocked() const
{
    return m_bDPadLocked;
}

void ActivityScene::LockStylus(bool locked)
{
    m_bStylusLocked = locked;
}

bool ActivityScene::StylusLocked() const
{
    return m_bStylusLocked;
}

// Default handlers do nothing.
void ActivityScene::PressedA() {}
void ActivityScene::PressedB() {}
void ActivityScene::PressedLeftShoulder() {}
void ActivityScene::PressedRightShoulder() {}
void ActivityScene::PressedDpad(bool, bool, bool, bool) {}
void ActivityScene::HeldDpad(bool, bool, bool, bool) {}
void ActivityScene::StylusDown(bv::Vector2) {}
void ActivityScene::StylusUp(bv::Vector2) {}
void ActivityScene::StylusHeld(bv::Vector2) {}
void ActivityScene::PressedHint() {}
void ActivityScene::PressedPause() {}
void ActivityScene::PressedMenu() {}

void ActivityScene::SetupPhysics()
{
    // This only switches stepping on; nothing is built here.
    m_bPhysicsOn = true;
}

void ActivityScene::TearDownPhysics()
{
    // Destroys the collision pools but leaves physics stepping on.
    m_collisionPoolMap.Destroy();
}

void ActivityScene::PrePhysics() {}
void ActivityScene::PostPhysics() {}

}  // namespace bvfw
