#pragma once
// One display: its size in device pixels, the rectangle of virtual pixels game
// code draws in, its orientation and the state of the touches on it. Screens
// are owned by the screen manager (screen 0 is the only one on this device);
// input feeds touch records into screen 0 once per frame, before the windows
// run, and scenes read the touch states, the orientation and the virtual
// rectangle directly.
//
// Orientation: 0 upright, 1 and 2 a quarter turn (sideways: the virtual
// mapping swaps width and height), 3 upside down.

#include "engine/foundation/EventListener.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/TouchStateData.h"
#include "engine/platform/Screen_pf.h"

#include <vector>

namespace bv {

class Accelerometer;

class Screen : public Screen_pf, private EventListener<Accelerometer> {
public:
    /// One touch, in virtual pixels. Copyable member by member.
    struct MultiTouchState {
        u32 id = 0;
        /// Where the touch went down.
        Vector2 start;
        /// Where it is while held.
        Vector2 current;
        /// Where it was released.
        Vector2 end;
        /// Position of the last update that set any of the three above.
        Vector2 last;
        /// Zero; copied with the record, read by nothing.
        u32 reserved0 = 0;
        u32 reserved1 = 0;
        /// Game host milliseconds of the last update that set a position.
        u32 time = 0;
        /// 1, or 2 on the release that ends a double tap.
        s16 tapCount = 0;
        Fixed pressure;
        bool pressed = false;
        /// Went down in the last update.
        bool triggered = false;
        /// Went up in the last update.
        bool released = false;

        bool IsTouchReleased() const { return released; }
    };

    static constexpr u32 kAllOrientations = 15;

    /// Id with all bits set, every size 0.
    Screen();
    Screen(u32 id, u16 deviceWidth, u16 deviceHeight, u16 virtualWidth, u16 virtualHeight);
    /// Switches auto orientation off first (leaving the accelerometer's
    /// listeners), then frees the touch states.
    ~Screen() override;
    /// Member by member (the touch states with it). The accelerometer holds
    /// the address of a following screen, so the subscription is the
    /// object's own: a copy of a following screen follows too, and
    /// assignment first switches the old value's auto orientation off.
    Screen(const Screen& other);
    Screen& operator=(const Screen& other);

    u32 GetId() const { return m_id; }
    u16 GetDeviceWidth() const { return m_deviceWidth; }
    u16 GetDeviceHeight() const { return m_deviceHeight; }
    u16 GetVirtualWidth() const { return m_virtualWidth; }
    u16 GetVirtualHeight() const { return m_virtualHeight; }

    /// Width and height of the stored (unturned) virtual rectangle, whole
    /// pixels: the absolute difference of its edges, fraction cleared.
    Fixed GetVirtualRectWidth() const;
    Fixed GetVirtualRectHeight() const;

    /// The rectangle game code draws in for the current orientation:
    /// (0, 0, 320, 240) upright, (0, 0, 240, 320) sideways for screen 0.
    void GetVirtualPixelMapping(Rectangle& out) const;
    Fixed GetVirtualPixelLeft() const;
    Fixed GetVirtualPixelTop() const;

    /// Device pixel to virtual pixel in the current orientation, through the
    /// normalised (-1 to 1, y up) form with a half-pixel offset.
    Vector2 GetVirtualPixelFromDevicePixel(Fixed x, Fixed y) const;
    Vector2 GetVirtualPixelFromDeviceNormalizedPixel(Fixed nx, Fixed ny) const;
    /// On the stored (unturned) rectangle, without the half-pixel offset.
    Vector2 GetDevicePixelFromVirtualPixel(Fixed x, Fixed y) const;

    /// Applies one touch record; a released state is visible for exactly one
    /// update and removed by the next.
    void UpdateTouchState(const TouchStateData& data);
    void ResetTouchState();
    bool WasTouchDoubleTap() const;

    /// Follow (or stop following) the orientation events of input's
    /// accelerometer. Switching on twice leaves the screen subscribed once.
    void EnableAutoOrientation(bool on);
    bool IsAutoOrientationEnabled() const { return m_autoOrientation; }

    /// Bit n allows orientation n; 15 at construction.
    u32 GetAllowedOrientations() const { return m_allowedOrientations; }
    void SetAllowedOrientations(u32 mask) { m_allowedOrientations = mask; }

private:
    /// Orientation events (type 1, third word the orientation) turn the
    /// screen when the orientation is allowed; everything else is ignored.
    void OnEventOccurred(Accelerometer* source, const EventData* data) override;
    /// Copies every field but the subscription, then subscribes this screen
    /// when other follows the accelerometer, keeping other's saved interval.
    void CopyFrom(const Screen& other);

    u32 m_id;
    u16 m_deviceWidth;
    u16 m_deviceHeight;
    /// Stored, used by nothing.
    u16 m_virtualWidth;
    u16 m_virtualHeight;

public:
    // Public data, read directly by scenes and input.
    /// One entry per touch id seen; the first is the stylus.
    std::vector<MultiTouchState> m_touchStates;
    /// (0, 0, device width, device height) at construction.
    Rectangle m_virtualRect;
    u32 m_orientation;

private:
    u32 m_allowedOrientations;
    /// The accelerometer's interval found when auto orientation went on.
    Fixed m_savedUpdateInterval;
    bool m_autoOrientation;
};

}  // namespace bv
