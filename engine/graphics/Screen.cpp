/*
 * Converts touch positions between device pixels, normalized device coordinates and virtual
 * pixels, turning them for the current orientation, and keeps one state per touch id. When auto
 * orientation is on, the screen listens to the accelerometer. Orientation events then change
 * m_orientation when the allowed mask lets them. The accelerometer's update interval is saved on
 * enabling and restored on disabling. Copying, assignment and destruction all go through
 * EnableAutoOrientation or CopyFrom, so each screen adds and removes only its own listener.
 */
#include "engine/graphics/Screen.h"

#include "engine/foundation/GameHost.h"
#include "engine/foundation/WholePixels.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace bv {

namespace {

// Room is reserved for five touches, so up to five states can be added without reallocating.
constexpr u32 kTouchCapacity = 5;

bool IsSideways(u32 orientation) { return orientation == 1 || orientation == 2; }

// v * num / den with the product taken first in 64 bits, so that 240 * 320 / 240
// comes back as exactly 320 (a 16.16 quotient first would lose the low bits,
// and a 16.16 product would overflow). A zero divisor counts as raw 1.
Fixed ScaleProductFirst(Fixed v, Fixed num, Fixed den)
{
    const int64_t d = den.raw != 0 ? den.raw : 1;
    return Fixed::FromRaw(int32_t(uint32_t(uint64_t((int64_t(v.raw) * num.raw) / d))));
}

// The accelerometer of the live input, or null once input is gone (a screen
// may outlive it at exit).
Accelerometer* InputAccelerometer()
{
    return Input::s_pInput != nullptr ? &Input::s_pInput->GetAccelerometer() : nullptr;
}

}  // namespace

// Delegates with an id of all ones and zero sizes, so the virtual rect is empty.
Screen::Screen() : Screen(0xFFFFFFFFu, 0, 0, 0, 0) {}

Screen::Screen(u32 id, u16 deviceWidth, u16 deviceHeight, u16 virtualWidth, u16 virtualHeight)
    : m_id(id),
      m_deviceWidth(deviceWidth),
      m_deviceHeight(deviceHeight),
      m_virtualWidth(virtualWidth),
      m_virtualHeight(virtualHeight),
      m_virtualRect(Fixed(0), Fixed(0), Fixed(u32(deviceWidth)), Fixed(u32(deviceHeight))),
      m_orientation(0),
      m_allowedOrientations(kAllOrientations),
      m_savedUpdateInterval(),
      m_autoOrientation(false)
{
    m_touchStates.reserve(kTouchCapacity);
}

// Removes the listener and restores the interval if auto orientation is on.
Screen::~Screen() { EnableAutoOrientation(false); }

// The bases are copied and CopyFrom then fills the members; auto orientation starts off, so the
// screen begins unhooked.
Screen::Screen(const Screen& other)
    : Screen_pf(other), EventListener<Accelerometer>(other), m_autoOrientation(false)
{
    m_touchStates.reserve(kTouchCapacity);
    CopyFrom(other);
}

Screen& Screen::operator=(const Screen& other)
{
    if (this == &other)
        return *this;
    // The value being replaced goes as it would in the destructor.
    EnableAutoOrientation(false);
    CopyFrom(other);
    return *this;
}

void Screen::CopyFrom(const Screen& other)
{
    m_id = other.m_id;
    m_deviceWidth = other.m_deviceWidth;
    m_deviceHeight = other.m_deviceHeight;
    m_virtualWidth = other.m_virtualWidth;
    m_virtualHeight = other.m_virtualHeight;
    m_touchStates = other.m_touchStates;
    m_virtualRect = other.m_virtualRect;
    m_orientation = other.m_orientation;
    m_allowedOrientations = other.m_allowedOrientations;
    m_savedUpdateInterval = other.m_savedUpdateInterval;
    m_autoOrientation = false;
    // The interval was already raised for other: adding the listener is all.
    if (other.m_autoOrientation) {
        if (Accelerometer* acc = InputAccelerometer()) {
            acc->AddListener(this);
            m_autoOrientation = true;
        }
    }
}

// Width and height are whole pixels, whichever way the rect runs.
Fixed Screen::GetVirtualRectWidth() const { return FloorWhole(Abs(m_virtualRect.right - m_virtualRect.left)); }

Fixed Screen::GetVirtualRectHeight() const { return FloorWhole(Abs(m_virtualRect.bottom - m_virtualRect.top)); }

void Screen::GetVirtualPixelMapping(Rectangle& out) const
{
    out = m_virtualRect;
    if (!IsSideways(m_orientation))
        return;
    const Fixed w = GetVirtualRectWidth();
    const Fixed h = GetVirtualRectHeight();
    // Sideways, x is scaled by h/w and y by w/h: a 0,0,320,240 rect maps to 0..240 across and
    // 0..320 down.
    out.left = ScaleProductFirst(out.left, h, w);
    out.right = ScaleProductFirst(out.right, h, w);
    out.top = ScaleProductFirst(out.top, w, h);
    out.bottom = ScaleProductFirst(out.bottom, w, h);
}

Fixed Screen::GetVirtualPixelLeft() const
{
    Rectangle m;
    GetVirtualPixelMapping(m);
    return m.left;
}

Fixed Screen::GetVirtualPixelTop() const
{
    Rectangle m;
    GetVirtualPixelMapping(m);
    return m.top;
}

Vector2 Screen::GetVirtualPixelFromDevicePixel(Fixed x, Fixed y) const
{
    // The halves use integer division, so an odd device size loses half a pixel.
    const Fixed halfW(u32(m_deviceWidth / 2));
    const Fixed halfH(u32(m_deviceHeight / 2));
    const Fixed half(0.5);
    // Adding half a pixel takes the pixel's centre: with a device width of 320, x 0 gives
    // -0.996875 and x 319 gives 0.996875. ny is positive toward the top.
    const Fixed nx = (x - halfW + half) / halfW;
    const Fixed ny = (halfH - y - half) / halfH;
    return GetVirtualPixelFromDeviceNormalizedPixel(nx, ny);
}

Vector2 Screen::GetVirtualPixelFromDeviceNormalizedPixel(Fixed nx, Fixed ny) const
{
    Fixed tx = nx;
    Fixed ty = ny;
    // Rotates the normalized point for the orientation: 1 maps (nx, ny) to (-ny, nx), 2 maps it to
    // (ny, -nx), and 3 negates both.
    switch (m_orientation) {
    case 1:
        tx = -ny;
        ty = nx;
        break;
    case 2:
        tx = ny;
        ty = -nx;
        break;
    case 3:
        tx = -nx;
        ty = -ny;
        break;
    default:
        break;
    }
    Rectangle m;
    GetVirtualPixelMapping(m);
    const Fixed one(1);
    const Fixed two(2);
    // Maps -1..1 onto left..right, and maps +1 in y onto the top, so nx = ny = 0 gives the rect's
    // centre.
    const Fixed vx = m.left + (m.right - m.left) * (tx + one) / two;
    const Fixed vy = m.top + (m.bottom - m.top) * (one - (ty + one) / two);
    return Vector2(WholePart(vx), WholePart(vy));
}

Vector2 Screen::GetDevicePixelFromVirtualPixel(Fixed x, Fixed y) const
{
    const Rectangle& r = m_virtualRect;
    // Uses the stored virtual rect as it is, with no orientation applied; with a rect 320 wide on
    // a 640-pixel device, x 160 maps to 320.
    const Fixed dx = (x - r.left) / (r.right - r.left) * Fixed(u32(m_deviceWidth));
    const Fixed dy = (y - r.top) / (r.bottom - r.top) * Fixed(u32(m_deviceHeight));
    return Vector2(WholePart(dx), WholePart(dy));
}

void Screen::UpdateTouchState(const TouchStateData& data)
{
    // A release is visible for exactly one update.
    m_touchStates.erase(std::remove_if(m_touchStates.begin(), m_touchStates.end(),
                                       [](const MultiTouchState& s) { return s.released; }),
                        m_touchStates.end());

    // Ids are matched only after releases are dropped, so a released id that is pressed again gets
    // a new state.
    MultiTouchState* state = nullptr;
    for (MultiTouchState& s : m_touchStates)
        if (s.id == data.touchId) {
            state = &s;
            break;
        }
    if (state == nullptr) {
        m_touchStates.push_back(MultiTouchState());
        state = &m_touchStates.back();
        state->id = data.touchId;
    }

    // released and triggered are edges measured against the stored pressed flag, which is read
    // before it is overwritten.
    state->released = !data.pressed && state->pressed;
    state->triggered = data.pressed && !state->pressed;
    state->pressed = data.pressed;
    state->tapCount = s16(data.tapCount);
    state->pressure = data.pressure;

    const Vector2 pos = GetVirtualPixelFromDeviceNormalizedPixel(data.normalizedX, data.normalizedY);
    const u32 now = GameHost::HostMilliseconds();
    // A trigger sets start, and the pressed branch then sets current to the same point; a release
    // records the end position.
    if (state->triggered) {
        state->start = pos;
        state->last = pos;
        state->time = now;
    }
    if (state->pressed) {
        state->current = pos;
        state->last = pos;
        state->time = now;
    }
    if (state->released) {
        state->end = pos;
        state->last = pos;
        state->time = now;
    }
}

void Screen::ResetTouchState() { m_touchStates.clear(); }

// Only the oldest remaining touch is checked.
bool Screen::WasTouchDoubleTap() const { return !m_touchStates.empty() && m_touchStates.front().tapCount == 2; }

void Screen::EnableAutoOrientation(bool on)
{
    // Any existing hook is undone first, so enabling twice leaves one listener and saves the
    // interval that was just restored.
    if (m_autoOrientation) {
        // Input may already be gone (screens outlive it at exit); its
        // accelerometer went with it and holds no listeners any more.
        if (Accelerometer* acc = InputAccelerometer()) {
            acc->RemoveListener(this);
            acc->SetUpdateInterval(m_savedUpdateInterval);
        }
        m_autoOrientation = false;
    }
    if (on) {
        Accelerometer* acc = InputAccelerometer();
        // With no input alive, auto orientation stays off.
        if (acc == nullptr)
            return;
        m_savedUpdateInterval = acc->GetUpdateInterval();
        acc->AddListener(this);
        // A zero interval, or one above 1, is set to 1; the saved value comes back on disabling.
        if (m_savedUpdateInterval.raw == 0 || m_savedUpdateInterval > Fixed(1))
            acc->SetUpdateInterval(Fixed(1));
        m_autoOrientation = true;
    }
}

void Screen::OnEventOccurred(Accelerometer*, const EventData* data)
{
    if (data == nullptr || data->type != Accelerometer::kOrientationEvent)
        return;
    const u32 orientation = static_cast<const OrientationEventData*>(data)->orientation;
    // Orientations of 32 and above are ignored, which keeps the shift within a u32; otherwise the
    // matching bit of the allowed mask decides.
    if (orientation < 32 && (m_allowedOrientations & (1u << orientation)) != 0)
        m_orientation = orientation;
}

}  // namespace bv
