/*
 * Implements the overlay's touch areas: inclusive rectangle and disc hit tests, a translucent quad
 * per rectangle, and the per-input rebuild of the pressed set. HandleInput first marks every area
 * up, then for each pressed touch on the main screen marks the first area under it and ORs that
 * area's bit, turned for the screen orientation, into the set. It then writes the set with the
 * extra state into the input singleton's virtual button state. Areas are held in unique_ptrs, so
 * clearing the list frees them.
 */
#include "framework/VirtualGamepadOverlay.h"

#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

namespace bvfw {

namespace {

/// Rows by screen orientation; columns: the bit reported for an area of left,
/// right, down, up. Each row undoes the turning the controllers apply to the
/// device's D-pad in that orientation, so the left square reaches the game
/// as left however the screen is turned.
constexpr bv::u32 kTurnedDirections[4][4] = {
    {bv::Button::eLeft, bv::Button::eRight, bv::Button::eDown, bv::Button::eUp},
    {bv::Button::eUp, bv::Button::eDown, bv::Button::eLeft, bv::Button::eRight},
    {bv::Button::eDown, bv::Button::eUp, bv::Button::eRight, bv::Button::eLeft},
    {bv::Button::eRight, bv::Button::eLeft, bv::Button::eUp, bv::Button::eDown},
};

// Only the four D-pad bits are turned; for example, in orientation 1 a left area reports eUp.
bv::u32 TurnButton(bv::u32 bit, bv::u32 orientation)
{
    // Orientations outside the table's four rows leave the bit unchanged rather than read past the
    // last row.
    if (orientation >= 4)
        return bit;
    switch (bit) {
    case bv::Button::eLeft:
        return kTurnedDirections[orientation][0];
    case bv::Button::eRight:
        return kTurnedDirections[orientation][1];
    case bv::Button::eDown:
        return kTurnedDirections[orientation][2];
    case bv::Button::eUp:
        return kTurnedDirections[orientation][3];
    // A, B, the shoulders and any other bit pass through unturned.
    default:
        return bit;
    }
}

// Whole-pixel bounds, turned into fixed point when the default layout is built.
struct LayoutEntry {
    bv::u32 bit;
    bv::s32 left, top, right, bottom;
};
/// Virtual pixels. The D-pad squares surround an empty centre square; B
/// reaches past the right edge of a 320-pixel screen.
constexpr LayoutEntry kDefaultLayout[] = {
    {bv::Button::eLeft, 50, 100, 95, 145},
    {bv::Button::eDown, 100, 150, 145, 195},
    {bv::Button::eRight, 150, 100, 195, 145},
    {bv::Button::eUp, 100, 50, 145, 95},
    {bv::Button::eA, 250, 100, 295, 145},
    {bv::Button::eB, 300, 100, 345, 145},
    {bv::Button::eLeftShoulder, 0, 50, 45, 95},
    {bv::Button::eRightShoulder, 200, 50, 245, 95},
};

/// Room reserved by the default layout.
constexpr size_t kReservedAreas = 10;

}  // namespace

bool VirtualGamepadOverlay::RectButton::IsPointInButton(const bv::Vector2& point)
{
    // All four edges count as inside, so the left square (50 to 95) accepts x = 95, and the
    // 5-pixel gaps between squares accept nothing.
    return m_rect.left <= point.x && point.x <= m_rect.right && m_rect.top <= point.y && point.y <= m_rect.bottom;
}

void VirtualGamepadOverlay::RectButton::Draw()
{
    // Two 16.16 coordinates and four colour bytes per vertex.
    struct Vertex {
        GLfixed x, y;
        GLubyte r, g, b, a;
    };
    // Both pointers use the struct size as stride, so the layout must stay at 12 bytes with no
    // padding.
    static_assert(sizeof(Vertex) == 12, "interleaved vertex of 12 bytes");

    // Green and blue move together: 255 gives white when up, 0 gives red when pressed; alpha 128
    // makes either half transparent.
    const GLubyte green = IsButtonDown() ? 0 : 255;
    // Corners go top-left, top-right, bottom-left, bottom-right, the order a four-vertex triangle
    // strip needs to cover the rectangle with two triangles.
    const Vertex quad[4] = {
        {m_rect.left.raw, m_rect.top.raw, 255, green, green, 128},
        {m_rect.right.raw, m_rect.top.raw, 255, green, green, 128},
        {m_rect.left.raw, m_rect.bottom.raw, 255, green, green, 128},
        {m_rect.right.raw, m_rect.bottom.raw, 255, green, green, 128},
    };
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The raw 16.16 values are what GL_FIXED expects, so no conversion is needed.
    glVertexPointer(2, GL_FIXED, sizeof(Vertex), &quad[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &quad[0].r);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

bool VirtualGamepadOverlay::CircularButton::IsPointInButton(const bv::Vector2& point)
{
    // A negative radius would still square to a positive value and accept points, so it is
    // rejected here.
    if (m_radius.raw < 0)
        return false;
    // Raw differences need 33 bits and their squares 66: compare in 128.
    const __int128 dx = __int128(point.x.raw) - m_centre.x.raw;
    const __int128 dy = __int128(point.y.raw) - m_centre.y.raw;
    const __int128 r = m_radius.raw;
    return dx * dx + dy * dy <= r * r;
}

VirtualGamepadOverlay::VirtualGamepadOverlay() : m_pressedButtons(0), m_extraState(0) {}

VirtualGamepadOverlay::~VirtualGamepadOverlay()
{
    ClearButtonArea();
}

void VirtualGamepadOverlay::InitializeWithDefaultLayout()
{
    ClearButtonArea();
    // Eight default areas fit in ten slots, leaving room for two more areas without reallocating.
    m_areas.reserve(kReservedAreas);
    for (const LayoutEntry& e : kDefaultLayout)
        AddRectButtonArea(e.bit, bv::Rectangle(bv::Fixed(e.left), bv::Fixed(e.top), bv::Fixed(e.right),
                                               bv::Fixed(e.bottom)));
}

void VirtualGamepadOverlay::AddRectButtonArea(bv::u32 bit, const bv::Rectangle& rect)
{
    // The list takes ownership of the new area.
    m_areas.emplace_back(new RectButton(bit, rect));
}

void VirtualGamepadOverlay::AddCirculaturButtonArea(bv::u32 bit, const bv::Vector2& centre, bv::Fixed radius)
{
    m_areas.emplace_back(new CircularButton(bit, centre, radius));
}

void VirtualGamepadOverlay::ClearButtonArea() { m_areas.clear(); }

bool VirtualGamepadOverlay::GetButtonForPoint(const bv::Vector2& point, bv::u32& bit)
{
    for (const auto& area : m_areas) {
        if (area->IsPointInButton(point)) {
            bit = area->GetButton();
            return true;
        }
    }
    return false;
}

bool VirtualGamepadOverlay::HandleInput()
{
    // Rebuilt from nothing each call, so a lifted finger releases its button at once.
    m_pressedButtons = 0;
    for (const auto& area : m_areas)
        area->SetButtonDownState(false);

    // Without a main screen the set stays 0 and every area up, and that empty set is still handed
    // to input.
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen()) {
        for (const bv::Screen::MultiTouchState& touch : screen->m_touchStates) {
            // Touch slots that are not down are skipped.
            if (!touch.pressed)
                continue;
            for (const auto& area : m_areas) {
                if (area->IsPointInButton(touch.current)) {
                    area->SetButtonDownState(true);
                    // Only the reported bit is turned; the area's own flag, used for drawing, is
                    // not.
                    m_pressedButtons |= TurnButton(area->GetButton(), screen->m_orientation);
                    // A touch presses at most one area, the first in list order; several touches
                    // can still press several buttons.
                    break;
                }
            }
        }
    }

    // Without an input singleton the set is computed but reaches no one.
    if (bv::Input::s_pInput != nullptr)
        bv::Input::s_pInput->m_virtualButtonState = bv::ControllerState{m_pressedButtons, m_extraState};
    // Returning false leaves the input to the windows below.
    return false;
}

void VirtualGamepadOverlay::Draw()
{
    // The projection is set once; areas then draw in list order, so later ones cover earlier ones
    // where they overlap.
    bv::ApplyOrthographicProjection(this, bv::Fixed(0), bv::Fixed(-1000.0));
    for (const auto& area : m_areas)
        area->Draw();
}

}  // namespace bvfw
