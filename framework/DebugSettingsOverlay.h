#pragma once
// The window that shows and edits the debug-settings registry: at the top
// level the list of categories ("Root"), inside a category its settings with
// their values, green on an opaque black background with the selected row in
// white. The D-pad moves the selection (repeating every 120 ms while held)
// and changes values; A / B, or taps in the top corners, open and leave a
// category. Owned by the debug-settings scene, which opens it through its
// view; the browsing state lives as long as the overlay. Game thread only.
//
// With no category registered there is nothing to browse: the navigation
// keys are taken and change nothing.

#include "engine/foundation/Types.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/Window.h"

#include <string>

namespace bv {
class Font;
}  // namespace bv

namespace bvfw {

class DebugSettingsOverlay : public bv::Window {
    BV_RTTI_NAMED(DebugSettingsOverlay, bv::Window, "DebugSettingsOverlay")

public:
    /// A held key repeats once the clock is more than this past the last action.
    static constexpr bv::u32 kRepeatMs = 120;
    /// Side of the two top corners a tap acts in, virtual pixels.
    static constexpr bv::s32 kCornerSize = 60;
    static constexpr bv::u32 kGlyphCapacity = 3000;
    static constexpr const char* kRoot = "Root";

    /// The background covers the main screen's virtual-pixel rectangle.
    DebugSettingsOverlay();
    /// Takes the text surface out of the engine; releases a font still held.
    ~DebugSettingsOverlay() override;

    /// ms added to the clock; the lists are rendered again when input asked.
    void Update(bv::u32 ms) override;
    void Draw() override;
    /// Takes the font "Debug" size 9, sizes the surface, renders the top level.
    void Open() override;
    /// Releases the font.
    void Close() override;
    /// True when the input was taken.
    bool HandleInput() override;
    /// Does nothing.
    virtual void Initialize();

    /// Lays the rows out on the text surface (nothing with no rows).
    void RenderSettings();
    void RenderCategory(std::string name, bv::s16 x, bv::s16 y, const bv::TextProperties& properties);
    void RenderSetting(bv::u32 index, bv::s16 x, bv::s16 y, const bv::TextProperties& properties);

    /// Whether the main screen's first touch began this frame in the top-left
    /// or the top-right corner (kCornerSize square, edges included).
    static void FindCornerTap(bool& topLeft, bool& topRight);

    const std::string& GetCategoryName() const { return m_categoryName; }
    bv::u32 GetSelected() const { return m_selected; }
    bv::u32 GetFirstVisible() const { return m_firstVisible; }
    bv::u16 GetRowsPerPage() const { return m_rowsPerPage; }
    bv::u32 GetRowCount() const { return m_rowCount; }
    bool IsRedrawPending() const { return m_bRedraw; }
    const bv::TextSurface& GetTextSurface() const { return m_textSurface; }
    const bv::Font* GetFont() const { return m_pFont; }

private:
    bool AtRoot() const { return m_categoryName == kRoot; }
    void OpenSelectedCategory();
    /// value +/- step, clamped; a real change runs the setting's notifier once.
    void ChangeSelectedValue(bool up);

    bv::AnimationEngine m_engine;
    bv::TextSurface m_textSurface;
    /// The font manager's; null while closed.
    bv::Font* m_pFont;
    std::string m_categoryName;
    bv::u32 m_selected;
    bv::u32 m_firstVisible;
    bv::u16 m_rowsPerPage;
    bv::u32 m_rowCount;
    bv::u32 m_clock;
    bv::u32 m_lastAction;
    bool m_bRedraw;
    bv::TextProperties m_normalStyle;
    bv::TextProperties m_selectedStyle;
    /// Two triangles over the screen, three coordinates each.
    bv::s16 m_background[6 * 3];
};

}  // namespace bvfw
