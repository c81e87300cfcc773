#pragma once
// The singleton window for diagnostic graphics: lines of text stacked down
// the left edge of the screen, text placed in the world, and coloured lines,
// rectangle outlines and points, in screen space or through a 2D or 3D
// camera.
// Items live for one frame (removed by the next Draw) or, when persistent,
// until their clear operation; an owner that adds one-frame items while the
// overlay is not drawn makes the lists grow.
//
// Created by the framework's title after the font manager; it is not put in
// the window manager's lists: the title calls Update and Draw after the
// windows, only while developer cheats are enabled. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugLine.h"
#include "engine/graphics/DebugPoint.h"
#include "engine/graphics/DebugRect.h"
#include "engine/graphics/DebugString.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/Window.h"

#include <cstdarg>
#include <vector>

namespace bv {

class Camera;
class Camera3D;
class Font;

class DebugOverlay : public Window {
    BV_RTTI_NAMED(DebugOverlay, Window, "DebugOverlay")

public:
    /// Texts are formatted into a buffer of this many bytes; longer text is cut.
    static constexpr u32 kTextBufferSize = 512;
    /// The surface each string is laid out on, one string at a time.
    static constexpr u32 kSurfaceGlyphs = 500;
    static constexpr u32 kSurfaceHeight = 24;
    static constexpr u32 kFontSize = 7;

    /// Does nothing when the overlay exists; otherwise builds it on screen 0
    /// (taking its size) and calls Initialize.
    static void Create();
    /// Deletes the overlay, if any, and clears sm_pInstance.
    static void Destroy();
    static DebugOverlay* sm_pInstance;

    /// Releases the font.
    ~DebugOverlay() override;

    /// Once: takes the font "Debug" size 7 from the font manager and sizes
    /// the surface (the screen's width, 24 high, 500 glyphs).
    void Initialize();

    /// A screen string. Formatting that produces nothing stores "<null>".
    void AddString(bool persistent, const Vector3& colour, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    /// A world string at (position x, position y, 0) through the camera.
    void AddString(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                   const char* format, ...) __attribute__((format(printf, 6, 7)));
    /// Cameras are borrowed: they must outlive the item.
    void AddLine(bool persistent, const Vector3& from, const Vector3& to, Camera* camera, const Vector3& colour,
                 u32 width);
    void AddLine3D(bool persistent, const Vector3& from, const Vector3& to, Camera3D* camera, const Vector3& colour,
                   u32 width);
    /// Stores (a.x + 1, a.y + 1, 0) and b.
    void AddRect(bool persistent, const Vector3& a, const Vector3& b, Camera* camera, const Vector3& colour,
                 u32 width);
    void AddRect3D(bool persistent, const Vector3& a, const Vector3& b, Camera3D* camera, const Vector3& colour,
                   u32 width);
    void AddPoint(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour, u32 size);
    void AddPoint3D(bool persistent, const Vector3& position, Camera3D* camera, const Vector3& colour, u32 size);

    /// Removes the persistent items of both string lists.
    void ClearPersistentStrings();
    /// Removes the persistent lines, rectangles and points.
    void ClearPersistentGraphics();

    /// Does nothing.
    void Update(u32 frameDelta) override;
    /// Draws every item under the overlay's own projection, then removes the
    /// one-frame items.
    void Draw() override;

    const std::vector<DebugString>& GetScreenStrings() const { return m_screenStrings; }
    const std::vector<DebugString>& GetWorldStrings() const { return m_worldStrings; }
    const std::vector<DebugLine>& GetLines() const { return m_lines; }
    const std::vector<DebugRect>& GetRects() const { return m_rects; }
    const std::vector<DebugPoint>& GetPoints() const { return m_points; }
    const Font* GetFont() const { return m_pFont; }
    const TextSurface& GetTextSurface() const { return m_textSurface; }

private:
    DebugOverlay();

    void AddStringV(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                    std::vector<DebugString>& list, const char* format, va_list args);
    /// Backing quad and text at (x, y).
    void DrawTextElement(const DebugString& item, Fixed x, Fixed y, Fixed h);
    void DrawWorldString(const DebugString& item);
    void DrawLine(const DebugLine& item);
    void DrawRect(const DebugRect& item);
    void DrawPoint(const DebugPoint& item);
    void PushLine(bool persistent, const Vector3& from, const Vector3& to, Camera* camera, Camera3D* camera3D,
                  const Vector3& colour, u32 width);
    void PushRect(bool persistent, const Vector3& a, const Vector3& b, Camera* camera, Camera3D* camera3D,
                  const Vector3& colour, u32 width);
    void PushPoint(bool persistent, const Vector3& position, Camera* camera, Camera3D* camera3D,
                   const Vector3& colour, u32 size);
    static void ApplyCamera(const DebugItem& item);
    static void UndoCamera(const DebugItem& item);

    TextProperties m_textProperties;
    TextSurface m_textSurface;
    std::vector<DebugString> m_screenStrings;
    std::vector<DebugString> m_worldStrings;
    std::vector<DebugLine> m_lines;
    std::vector<DebugRect> m_rects;
    std::vector<DebugPoint> m_points;
    /// From the font manager; null until Initialize.
    Font* m_pFont;
};

}  // namespace bv
