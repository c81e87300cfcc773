#pragma once
// An animation that shows text: callers queue text runs (a string laid out
// with a bitmap font, aligned in a rectangle, with a colour and an optional
// drop shadow) and the surface draws every queued run each frame until
// Clear. One vertex array and one texture-coordinate array hold every run,
// sized once by Initialise for a number of glyphs; queuing writes straight
// into them and allocates nothing once the run list has grown.
//
// Owned by its creator (a scene, the debug overlay, a message screen). The
// fonts are borrowed and must stay loaded while runs using them are queued.
// Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/TextProperties.h"

#include <vector>

namespace bv {

class Font;

class TextSurface : public Animation {
public:
    /// One queued text.
    struct TextRun {
        const Font* font;
        Rectangle rectangle;
        /// Where the text lands inside the surface, whole pixels.
        Fixed x;
        Fixed y;
        Fixed width;
        Fixed height;
        /// Index of the run's first vertex in the arrays.
        u32 firstVertex;
        u32 triangles;
        TextProperties properties;
    };

    /// Empty, no arrays.
    TextSurface();
    ~TextSurface() override;

    /// Sets the size (pixels, for hit tests) and allocates arrays for
    /// glyphCapacity glyphs. A second call replaces the arrays and drops the
    /// queued runs. Capacity 0 when the arrays cannot be allocated.
    void Initialise(u32 width, u32 height, u32 glyphCapacity);

    /// Queues the text aligned in the rectangle; a text whose glyphs do not
    /// all fit in the remaining capacity (or a null font) is dropped
    /// silently. The position is cut to whole pixels (bv::WholePart).
    void DrawText(const char* text, const Font* font, const Rectangle& rectangle, const TextProperties& properties);
    /// The rectangle (x, y, x, y): right and centre alignments place the
    /// text left of or centred on the point.
    void DrawText(const char* text, const Font* font, Fixed x, Fixed y, const TextProperties& properties);
    /// Drops every run; the arrays stay.
    void Clear();

    /// x, y and the depth; Draw cuts x and y to whole pixels.
    void SetPosition(const Vector3& position) { m_position = position; }

    /// Stored and returned only; nothing draws with them.
    void SetClearColor(const Vector3& colour) { m_clearColour = colour; }
    Vector3 GetClearColor() const { return m_clearColour; }
    void SetClearAlpha(Fixed alpha) { m_clearAlpha = alpha; }
    Fixed GetClearAlpha() const { return m_clearAlpha; }

    u32 GetWidth() const { return m_width; }
    u32 GetHeight() const { return m_height; }
    u32 GetCapacity() const { return m_capacity; }
    /// Triangles queued so far.
    u32 GetUsed() const { return m_used; }
    const std::vector<TextRun>& GetRuns() const { return m_runs; }

    /// Does nothing.
    void Update(u32 milliseconds) override;
    /// Draws every run (shadow first) with blending, at the surface position
    /// cut to whole pixels. Leaves the vertex and texture-coordinate arrays
    /// and blending enabled, texturing off, the colour the last run's.
    void Draw() override;
    /// Inside the surface's rectangle (position, size), edges included.
    bool HitTest(const Vector2& point) const override;
    bool HitTestBounds(const Vector2& point) const override;

private:
    void FreeArrays();

    Vector3 m_clearColour;
    Fixed m_clearAlpha;
    u32 m_width;
    u32 m_height;
    u32 m_capacity;
    u32 m_used;
    /// capacity x 12 values, the first part of one allocation of capacity x
    /// 72 bytes; the texture coordinates (capacity x 12 16.16 values) follow.
    s16* m_pVertices;
    s32* m_pTexCoords;
    std::vector<TextRun> m_runs;
};

}  // namespace bv
