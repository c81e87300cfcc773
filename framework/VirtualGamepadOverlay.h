#pragma once
// A window that turns touches into button presses: a list of touch areas,
// each bound to one button bit. Every time it is offered input it rebuilds
// the pressed set from the touches now down on screen 0 (the first area in
// list order under a touch wins), turns the D-pad bits so that after the
// controllers' own turning each area keeps its direction on a turned screen,
// and hands the set to input as raw button bits for its next update. It never
// takes the input. Rectangular areas draw as translucent squares, white when
// up, red when pressed. The overlay owns its areas; whoever creates it opens
// it as a window and destroys it.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/Window.h"

#include <memory>
#include <vector>

namespace bvfw {

class VirtualGamepadOverlay : public bv::Window {
public:
    /// One touch area: a button bit and whether a touch rests on it.
    class ButtonArea {
    public:
        explicit ButtonArea(bv::u32 bit) : m_bit(bit), m_bPressed(false) {}
        virtual ~ButtonArea() = default;
        ButtonArea(const ButtonArea&) = delete;
        ButtonArea& operator=(const ButtonArea&) = delete;

        /// Virtual pixels.
        virtual bool IsPointInButton(const bv::Vector2& point) = 0;
        /// Nothing.
        virtual void Draw() {}

        void SetButtonDownState(bool pressed) { m_bPressed = pressed; }
        bool IsButtonDown() const { return m_bPressed; }
        bv::u32 GetButton() const { return m_bit; }

    private:
        bv::u32 m_bit;
        bool m_bPressed;
    };

    /// Left, top, right and bottom in virtual pixels, all bounds inclusive.
    class RectButton : public ButtonArea {
    public:
        RectButton(bv::u32 bit, const bv::Rectangle& rect) : ButtonArea(bit), m_rect(rect) {}
        bool IsPointInButton(const bv::Vector2& point) override;
        /// A quad over the rectangle, half transparent: red when pressed,
        /// else white. Blending is switched on for the draw and off after;
        /// the blend function in force is kept.
        void Draw() override;

    private:
        bv::Rectangle m_rect;
    };

    /// A disc: the point is inside when its distance to the centre is at most
    /// the radius. Draws nothing.
    class CircularButton : public ButtonArea {
    public:
        CircularButton(bv::u32 bit, const bv::Vector2& centre, bv::Fixed radius)
            : ButtonArea(bit), m_centre(centre), m_radius(radius)
        {
        }
        bool IsPointInButton(const bv::Vector2& point) override;

    private:
        bv::Vector2 m_centre;
        bv::Fixed m_radius;
    };

    /// No areas, nothing pressed.
    VirtualGamepadOverlay();
    /// Frees every area.
    ~VirtualGamepadOverlay() override;

    /// Replaces the areas by the D-pad (left, down, right, up), A, B and the
    /// two shoulders, in that order.
    void InitializeWithDefaultLayout();
    void AddRectButtonArea(bv::u32 bit, const bv::Rectangle& rect);
    void AddCirculaturButtonArea(bv::u32 bit, const bv::Vector2& centre, bv::Fixed radius);
    void ClearButtonArea();
    /// The bit of the first area, in list order, holding the point; false and
    /// bit untouched when none does.
    bool GetButtonForPoint(const bv::Vector2& point, bv::u32& bit);

    /// Rebuilds the pressed set and the areas' pressed flags from the touches
    /// down on screen 0 and hands the set to input. Always false.
    bool HandleInput() override;
    /// Under the window's orthographic projection, every area in list order.
    void Draw() override;

private:
    std::vector<std::unique_ptr<ButtonArea>> m_areas;
    bv::u32 m_pressedButtons;
    /// Handed to input beside the pressed set; 0 on this device.
    bv::u32 m_extraState;
};

}  // namespace bvfw
