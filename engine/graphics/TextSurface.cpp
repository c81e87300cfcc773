/*
 * Queues text runs into one shared vertex and texture-coordinate block and draws them with
 * fixed-function GL. Initialise sizes the block. Each DrawText has the font write its triangles at
 * the current fill mark and records a run. Draw replays each run with its font's texture, the
 * shadow pass first. Clear rewinds the mark without freeing the block.
 */
#include "engine/graphics/TextSurface.h"

#include "engine/foundation/WholePixels.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/RenderStats.h"

#include <GLES/gl.h>

#include <new>

namespace bv {

namespace {

// right - w (1), (left + right - w) / 2 by arithmetic shift (2), else left.
Fixed Align(u32 alignment, Fixed low, Fixed high, Fixed extent)
{
    // Example: low 10, high 30, extent 8 gives 22 right-aligned and (10 + 30 - 8) / 2 = 16
    // centred.
    switch (alignment) {
    case 1:
        return high - extent;
    case 2:
        return Fixed::FromRaw((low + high - extent).raw >> 1);
    default:
        return low;
    }
}

}  // namespace

TextSurface::TextSurface()
    : m_clearColour(), m_clearAlpha(), m_width(0), m_height(0), m_capacity(0), m_used(0), m_pVertices(nullptr),
      m_pTexCoords(nullptr), m_runs()
{
}

TextSurface::~TextSurface() { FreeArrays(); }

void TextSurface::FreeArrays()
{
    ::operator delete(static_cast<void*>(m_pVertices), std::nothrow);
    m_pVertices = nullptr;
    m_pTexCoords = nullptr;
}

void TextSurface::Initialise(u32 width, u32 height, u32 glyphCapacity)
{
    FreeArrays();
    m_runs.clear();
    m_width = width;
    m_height = height;
    m_used = 0;
    m_capacity = 0;
    // 72 bytes per glyph: two triangles of three vertices, each vertex with two s16 positions (24
    // bytes in all) and two 16.16 texture coordinates (48 bytes); u64 keeps a large capacity from
    // wrapping.
    const u64 bytes = u64(glyphCapacity) * 72u;
    void* block = ::operator new(size_t(bytes), std::nothrow);
    // On a failed allocation the capacity stays 0, so DrawText drops any text that has glyphs.
    if (block == nullptr && bytes != 0)
        return;
    m_capacity = glyphCapacity;
    m_pVertices = static_cast<s16*>(block);
    m_pTexCoords = reinterpret_cast<s32*>(static_cast<u8*>(block) + size_t(glyphCapacity) * 24u);
}

void TextSurface::DrawText(const char* text, const Font* font, const Rectangle& rectangle,
                           const TextProperties& properties)
{
    if (font == nullptr)
        return;
    u32 n = 0;
    font->MeasureText(text, &n);
    // n counts triangles and each glyph takes two, so capacity 100 fits 200; the check runs before
    // FormatText writes, so a dropped text leaves the arrays untouched.
    if (u64(m_used) + n > u64(m_capacity) * 2u)
        return;

    // Three vertices per triangle: after 10 queued triangles the run starts at vertex 30, which is
    // value 60 in each array since every vertex has two.
    const u32 first = m_used * 3u;
    Vector2 size;
    u32 written = 0;
    font->FormatText(text, m_pVertices + size_t(first) * 2u, m_pTexCoords + size_t(first) * 2u, written, &size);

    TextRun run;
    run.font = font;
    run.rectangle = rectangle;
    run.x = WholePart(Align(properties.hAlign, rectangle.left, rectangle.right, size.x));
    run.y = WholePart(Align(properties.vAlign, rectangle.top, rectangle.bottom, size.y));
    run.width = size.x;
    run.height = size.y;
    run.firstVertex = first;
    run.triangles = n;
    run.properties = properties;
    m_runs.push_back(run);
    m_used += n;
}

void TextSurface::DrawText(const char* text, const Font* font, Fixed x, Fixed y, const TextProperties& properties)
{
    DrawText(text, font, Rectangle(x, y, x, y), properties);
}

void TextSurface::Clear()
{
    m_runs.clear();
    m_used = 0;
}

void TextSurface::Update(u32) {}

void TextSurface::Draw()
{
    if (!m_bVisible || m_runs.empty())
        return;

    // Client pointers, not offsets into a buffer object left bound elsewhere.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, m_pVertices);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FIXED, 0, m_pTexCoords);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glPushMatrix();
    glTranslatex(WholePart(m_position.x).raw, WholePart(m_position.y).raw, m_position.z.raw);
    for (const TextRun& run : m_runs) {
        // Each run binds its own font's texture, so runs of different fonts can share one surface.
        run.font->GetTexture().Bind();
        glPushMatrix();
        glTranslatex(run.x.raw, run.y.raw, 0);
        const TextProperties& p = run.properties;
        const GLsizei count = GLsizei(run.triangles * 3u);
        if (p.shadow != 0) {
            glColor4x(p.shadowColour.x.raw, p.shadowColour.y.raw, p.shadowColour.z.raw, p.shadowAlpha.raw);
            // Shadow offsets are whole pixels turned into 16.16 values; the translation is undone
            // before the main pass so text and shadow share the run's origin.
            const GLfixed dx = Fixed(s32(p.shadowOffsetX)).raw;
            const GLfixed dy = Fixed(s32(p.shadowOffsetY)).raw;
            glTranslatex(dx, dy, 0);
            glDrawArrays(GL_TRIANGLES, GLint(run.firstVertex), count);
            glTranslatex(-dx, -dy, 0);
        }
        glColor4x(p.colour.x.raw, p.colour.y.raw, p.colour.z.raw, p.alpha.raw);
        glDrawArrays(GL_TRIANGLES, GLint(run.firstVertex), count);
        // A shadowed run is drawn twice, so it counts double.
        stat_num_triangles += p.shadow != 0 ? run.triangles * 2u : run.triangles;
        ++stat_num_draw;
        glPopMatrix();
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

bool TextSurface::HitTest(const Vector2& point) const
{
    const Fixed x = m_position.x;
    const Fixed y = m_position.y;
    // Position plus the Initialise width and height; the run rectangles play no part.
    return x <= point.x && point.x <= x + Fixed(m_width) && y <= point.y && point.y <= y + Fixed(m_height);
}

bool TextSurface::HitTestBounds(const Vector2& point) const { return HitTest(point); }

}  // namespace bv
