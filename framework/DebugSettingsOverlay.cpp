/*
 * Implements the settings browser. Open loads the font, sizes the text surface and the page, and
 * renders the list. HandleInput moves the selection, opens a category or steps a value, and only
 * flags a redraw. Update advances the key-repeat clock and re-renders when flagged. Draw paints an
 * opaque quad under the text surface. The browsing state is the category name (kRoot means the
 * category list), the selected row, the first visible row and the row count; RenderSetting and
 * ChangeSelectedValue rely on that count to find a setting.
 */
#include "framework/DebugSettingsOverlay.h"

#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Button.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

#include <cstdio>

namespace bvfw {

namespace {

using bv::Fixed;

// Without a main screen the rectangle stays default-constructed.
bv::Rectangle MainScreenRect()
{
    bv::Rectangle r;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        screen->GetVirtualPixelMapping(r);
    return r;
}

// Abs keeps the width positive whichever edge is larger, then floors it to whole pixels; left 0
// and right 320.5 give 320.
bv::u32 WholeWidth(const bv::Rectangle& r)
{
    return bv::u32(bv::FloorWholeInt(bv::Abs(r.right - r.left)));
}

bv::u32 WholeHeight(const bv::Rectangle& r)
{
    return bv::u32(bv::FloorWholeInt(bv::Abs(r.bottom - r.top)));
}

// Zero without a registry, so nothing is rendered and navigation changes nothing.
bv::u32 CategoryCount()
{
    return bv::Settings::s_pSettings != nullptr ? bv::u32(bv::Settings::s_pSettings->GetCategories().size()) : 0u;
}

bv::TextProperties Style(Fixed r, Fixed g, Fixed b)
{
    bv::TextProperties p;
    p.colour = bv::Vector3(r, g, b);
    p.alpha = Fixed(1);
    return p;
}

}  // namespace

DebugSettingsOverlay::DebugSettingsOverlay()
    : m_pFont(nullptr),
      m_categoryName(kRoot),
      m_selected(0),
      m_firstVisible(0),
      m_rowsPerPage(0),
      m_rowCount(0),
      m_clock(0),
      m_lastAction(0),
      m_bRedraw(false),
      m_normalStyle(Style(0, 1, 0)),
      m_selectedStyle(Style(1, 1, 1))
{
    // The background quad is sized once, here: two triangles (0,0)(w,0)(0,h) and (0,h)(w,0)(w,h)
    // at z 999. A 320x480 mapping gives w 320 and h 480.
    const bv::Rectangle r = MainScreenRect();
    const bv::s16 w = bv::s16(WholeWidth(r));
    const bv::s16 h = bv::s16(WholeHeight(r));
    const bv::s16 vertices[6 * 3] = {0, 0, 999, w, 0, 999, 0, h, 999, 0, h, 999, w, 0, 999, w, h, 999};
    for (int i = 0; i < 6 * 3; ++i)
        m_background[i] = vertices[i];
}

// Members are destroyed in reverse order, so m_textSurface goes before m_engine; it is taken out
// of the engine first.
DebugSettingsOverlay::~DebugSettingsOverlay()
{
    m_engine.RemoveAnimation(&m_textSurface);
    if (m_pFont != nullptr && bv::FontManager::sm_pInstance != nullptr)
        bv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
}

void DebugSettingsOverlay::Initialize() {}

void DebugSettingsOverlay::Open()
{
    // A font is only fetched when none is held, so opening again without Close takes no second
    // reference.
    if (m_pFont == nullptr && bv::FontManager::sm_pInstance != nullptr)
        m_pFont = bv::FontManager::sm_pInstance->GetFont("Debug", 9);
    m_rowCount = CategoryCount();
    m_textSurface.SetPosition(bv::Vector3(0, 0, m_textSurface.GetDepth()));
    m_textSurface.SetClearAlpha(Fixed(255));
    m_textSurface.SetClearColor(bv::Vector3(0, 0, 0));
    const bv::Rectangle r = MainScreenRect();
    m_textSurface.Initialise(WholeWidth(r), WholeHeight(r), kGlyphCapacity);

    const bv::u16 lineHeight = m_pFont != nullptr ? m_pFont->GetHeight() : bv::u16(0);
    // 20 pixels of the window height are kept free; a height of 480 with a 12-pixel font leaves
    // 460, which gives 38 rows.
    const bv::u16 usable = bv::u16(bv::FloorWholeInt(m_size.y) - 20);
    // A font that failed to load has no line height: no row fits.
    m_rowsPerPage = lineHeight != 0 ? bv::u16(usable / lineHeight) : bv::u16(0);

    // Opening again must not draw the text twice.
    if (!m_engine.HasAnimation(&m_textSurface))
        m_engine.AddAnimation(&m_textSurface);
    // Rendered before Window::Open so the first drawn frame already has text.
    RenderSettings();
    bv::Window::Open();
}

void DebugSettingsOverlay::Close()
{
    if (m_pFont != nullptr && bv::FontManager::sm_pInstance != nullptr)
        bv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
    // Nulled so the destructor does not release the font a second time.
    m_pFont = nullptr;
    bv::Window::Close();
}

void DebugSettingsOverlay::Update(bv::u32 ms)
{
    // The clock may wrap around; HandleInput's unsigned subtraction still measures the gap
    // correctly.
    m_clock += ms;
    m_engine.Update(ms);
    if (m_bRedraw) {
        RenderSettings();
        m_bRedraw = false;
    }
}

void DebugSettingsOverlay::Draw()
{
    bv::ApplyOrthographicProjection(this, Fixed(0), Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With depth testing off, the background and then the text draw in call order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Binding buffer 0 makes glVertexPointer read the client array m_background.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, m_background);
    // Fixed-point colour, where 0x10000 is 1.0: opaque black.
    glColor4x(0, 0, 0, 0x10000);
    glDrawArrays(GL_TRIANGLES, 0, 6);

    glDisable(GL_CULL_FACE);
    m_engine.Draw();
    glPopMatrix();
}

void DebugSettingsOverlay::RenderSettings()
{
    // With no rows the surface is not even cleared, so it keeps what it last showed.
    if (m_rowCount == 0)
        return;
    m_textSurface.Clear();
    const bv::s32 h = m_pFont != nullptr ? bv::s32(m_pFont->GetHeight()) : 0;
    if (AtRoot()) {
        // Categories are always drawn from the first: the page does not apply.
        bv::u32 i = 0;
        for (const auto& category : bv::Settings::s_pSettings->GetCategories()) {
            RenderCategory(category.first, 10, bv::s16(bv::s32(i) * h), i == m_selected ? m_selectedStyle : m_normalStyle);
            ++i;
        }
        return;
    }
    // Rows are placed relative to the page: with m_firstVisible 5 and a 12-pixel font, row 7 lands
    // at y 24.
    for (bv::u32 i = m_firstVisible; i < m_rowCount; ++i)
        RenderSetting(i, 10, bv::s16(bv::s32(i - m_firstVisible) * h), i == m_selected ? m_selectedStyle : m_normalStyle);
}

void DebugSettingsOverlay::RenderCategory(std::string name, bv::s16 x, bv::s16 y, const bv::TextProperties& properties)
{
    // The name is taken by value, so adding the suffix leaves the registry's key untouched.
    name += " -->";
    m_textSurface.DrawText(name.c_str(), m_pFont, Fixed(x), Fixed(y), properties);
}

void DebugSettingsOverlay::RenderSetting(bv::u32 index, bv::s16 x, bv::s16 y, const bv::TextProperties& properties)
{
    // index stays below m_rowCount, which OpenSelectedCategory took from this category's size.
    const bv::Setting* setting = bv::Settings::s_pSettings->GetSetting(m_categoryName, index);
    char value[20];
    value[0] = '\0';
    setting->PrintValue(value, sizeof value);
    char line[64];
    // A line longer than 63 characters is cut off by snprintf.
    std::snprintf(line, sizeof line, "%s   [ %s ]", setting->name, value);
    m_textSurface.DrawText(line, m_pFont, Fixed(x), Fixed(y), properties);
}

void DebugSettingsOverlay::OpenSelectedCategory()
{
    const bv::Settings::CategoryMap& categories = bv::Settings::s_pSettings->GetCategories();
    bv::Settings::CategoryMap::const_iterator it = categories.begin();
    // Walks to the m_selected-th entry, the same order RenderSettings lists them in, so row i is
    // entry i.
    for (bv::u32 i = 0; i < m_selected && it != categories.end(); ++i)
        ++it;
    if (it == categories.end())
        return;
    m_categoryName = it->first;
    m_selected = 0;
    // m_firstVisible is left as it is; HandleInput's page step brings it back to 0, because
    // m_selected is now below it.
    m_rowCount = bv::u32(it->second.size());
}

void DebugSettingsOverlay::ChangeSelectedValue(bool up)
{
    bv::Setting* setting = bv::Settings::s_pSettings->GetSetting(m_categoryName, m_selected);
    // Steps by the setting's own step: value 5 with step 1 and Left asks for 4.
    setting->SetValue(up ? setting->value + setting->step : setting->value - setting->step);
}

void DebugSettingsOverlay::FindCornerTap(bool& topLeft, bool& topRight)
{
    topLeft = topRight = false;
    const bv::Screen* const screen = bv::ScreenManager::GetMainScreen();
    // Only the first touch counts, and only in the frame it began.
    if (screen == nullptr || screen->m_touchStates.empty() || !screen->m_touchStates[0].triggered)
        return;
    const bv::Vector2 p = screen->m_touchStates[0].current;
    const Fixed corner(kCornerSize);
    topLeft = p.x <= corner && p.y <= corner;
    // The right corner starts kCornerSize from the right edge: a width of 320 gives x >= 260.
    topRight = p.x >= Fixed(bv::s32(WholeWidth(MainScreenRect())) - kCornerSize) && p.y <= corner;
}

bool DebugSettingsOverlay::HandleInput()
{
    // Without an input system or controller no key counts, but corner taps still do.
    bv::Controller* const pad = bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
    const bv::u32 triggered = pad != nullptr ? pad->triggered : 0;
    const bv::u32 held = pad != nullptr ? pad->held : 0;
    // A held key acts only when more than kRepeatMs have passed: last action at 1000 and clock
    // 1121 repeats, clock 1120 does not. A key that was just triggered always acts.
    const bool repeat = m_clock - m_lastAction > kRepeatMs;
    const auto pressed = [&](bv::u32 bit) { return (triggered & bit) != 0 || ((held & bit) != 0 && repeat); };

    bool tapLeft = false;
    bool tapRight = false;
    FindCornerTap(tapLeft, tapRight);

    // Without rows (an empty registry) the keys are taken and change nothing:
    // there is no row to move past and no category to walk to.
    const bool rows = m_rowCount != 0;
    bool taken = false;
    // The else-if chain makes at most one action per call, in the priority Up, Down, Right, Left,
    // B, A.
    if (pressed(bv::Button::eUp)) {
        m_lastAction = m_clock;
        if (m_selected != 0)
            --m_selected;
        m_bRedraw = true;
        taken = true;
    } else if (pressed(bv::Button::eDown)) {
        m_lastAction = m_clock;
        // The rows guard keeps m_rowCount - 1 from wrapping to the largest u32.
        if (rows && m_selected < m_rowCount - 1)
            ++m_selected;
        m_bRedraw = true;
        taken = true;
    } else if (pressed(bv::Button::eRight)) {
        m_lastAction = m_clock;
        if (rows && AtRoot())
            OpenSelectedCategory();
        else if (rows)
            ChangeSelectedValue(true);
        m_bRedraw = true;
        taken = true;
    } else if (pressed(bv::Button::eLeft)) {
        m_lastAction = m_clock;
        if (rows && !AtRoot())
            ChangeSelectedValue(false);
        m_bRedraw = true;
        taken = true;
    } else if ((triggered & bv::Button::eB) != 0 || tapLeft) {
        // B at the top level is not taken, so the scene sees it and ends.
        if (!AtRoot()) {
            m_categoryName = kRoot;
            m_selected = 0;
            m_rowCount = CategoryCount();
            m_bRedraw = true;
            taken = true;
        }
    } else if ((triggered & bv::Button::eA) != 0 || tapRight) {
        // A inside a category is not taken either, which lets the scene end.
        if (AtRoot()) {
            if (rows)
                OpenSelectedCategory();
            m_bRedraw = true;
            taken = true;
        }
    }

    if (!taken && !m_bRedraw)
        return false;
    // Scrolls just enough to keep the selection on the page: 10 rows per page, first visible 0 and
    // selected 10 give first visible 1.
    if (m_selected < m_firstVisible)
        m_firstVisible = m_selected;
    else if (m_selected >= m_firstVisible + m_rowsPerPage)
        m_firstVisible = m_selected - m_rowsPerPage + 1;
    return taken;
}

}  // namespace bvfw
