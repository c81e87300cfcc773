/*
 * Collects debug text, lines, rectangle outlines and points in one vector per kind through the Add
 * calls, and renders them all in one Draw per frame. Each Add fills a DebugItem-derived record
 * with its persistence flag and at most one camera. Draw stacks the screen strings from the top,
 * then draws the world strings, then the lines, rectangles and points, wrapping each item in
 * ApplyCamera and UndoCamera; it ends by dropping the one-frame records. Strings share the single
 * text surface, which is cleared and refilled for each string.
 */
#include "engine/graphics/DebugOverlay.h"

#include "engine/3d/Camera3D.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ClearListElements.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <cstdio>

namespace bv {

// Null until Create and again after Destroy; callers reach the overlay through it.
DebugOverlay* DebugOverlay::sm_pInstance = nullptr;

namespace {

// Untextured 16.16 vertices (x, y, z) in the colour, opaque.
void DrawVertices(const GLfixed* vertices, GLsizei count, GLenum mode, const Vector3& colour)
{
    // Three GL_FIXED components per vertex, tightly packed; GL reads the array during
    // glDrawArrays, so the caller's array only has to live for this call.
    glVertexPointer(3, GL_FIXED, 0, vertices);
    // The colour components are already 16.16, so their raw values go straight to glColor4x; alpha
    // is forced to one.
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, Fixed::kOne);
    glDrawArrays(mode, 0, count);
}

}  // namespace

void DebugOverlay::Create()
{
    // A second Create keeps the existing overlay and does not rerun Initialize.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new DebugOverlay();
    // The screen is set before Initialize because Initialize reads its virtual width for the text
    // surface.
    sm_pInstance->SetScreen(ScreenManager::GetMainScreen());
    sm_pInstance->Initialize();
}

void DebugOverlay::Destroy()
{
    // Deleting a null pointer does nothing, so Destroy without Create only clears the pointer.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

DebugOverlay::DebugOverlay() : Window(), m_textProperties(), m_textSurface(), m_pFont(nullptr)
{
    // Defaults for every string: opaque white text aligned top-left, with shadow colour, alpha and
    // offset set; only the colour is changed per string, in DrawTextElement and DrawWorldString.
    m_textProperties.colour = Vector3(Fixed(1), Fixed(1), Fixed(1));
    m_textProperties.alpha = Fixed(1);
    m_textProperties.shadowColour = Vector3();
    m_textProperties.shadowAlpha = Fixed(0.75);
    m_textProperties.hAlign = TextProperties::eLeft;
    m_textProperties.vAlign = TextProperties::eTop;
    m_textProperties.shadowOffsetX = 1;
    m_textProperties.shadowOffsetY = 1;
    m_textProperties.unused = 0;
    m_textProperties.shadow = 0;
}

DebugOverlay::~DebugOverlay()
{
    // The font manager may already be gone at shutdown; then the font is not released through it
    // and the pointer is just dropped.
    if (m_pFont != nullptr && FontManager::sm_pInstance != nullptr)
        FontManager::sm_pInstance->ReleaseFont(m_pFont);
    m_pFont = nullptr;
}

void DebugOverlay::Initialize()
{
    // A loaded font ends the call. Without a font manager it returns with m_pFont still null, so a
    // later call can still load the font, and until then Draw skips all strings.
    if (m_pFont != nullptr || FontManager::sm_pInstance == nullptr)
        return;
    m_pFont = FontManager::sm_pInstance->GetFont("Debug", kFontSize);
    m_textSurface.SetPosition(Vector3(Fixed(0), Fixed(0), m_textSurface.GetDepth()));
    m_textSurface.SetClearAlpha(Fixed(0));
    m_textSurface.SetClearColor(Vector3());
    const Screen* screen = GetScreen();
    // With no screen the surface is made zero pixels wide.
    const u32 width = screen != nullptr ? u32(screen->GetVirtualRectWidth().ToInt()) : 0u;
    m_textSurface.Initialise(width, kSurfaceHeight, kSurfaceGlyphs);
}

void DebugOverlay::AddStringV(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                              std::vector<DebugString>& list, const char* format, va_list args)
{
    char buffer[kTextBufferSize];
    // vsnprintf cuts the text to kTextBufferSize - 1 bytes plus the terminator and returns the
    // untruncated length, or a negative value on error; args is used up here, so each caller
    // starts a fresh va_list.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    list.emplace_back();
    DebugString& item = list.back();
    item.active = true;
    item.persistent = persistent;
    item.camera = camera;
    // An error or an empty result stores "<null>", e.g. AddString(false, colour, "%s", "") still
    // shows a line.
    item.text = n > 0 && buffer[0] != '\0' ? buffer : "<null>";
    item.position = position;
    item.colour = colour;
}

void DebugOverlay::AddString(bool persistent, const Vector3& colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Screen strings carry no position or camera; Draw places them by their order in the list.
    AddStringV(persistent, Vector3(), nullptr, colour, m_screenStrings, format, args);
    va_end(args);
}

void DebugOverlay::AddString(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                             const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The world position's z is dropped to 0 here.
    AddStringV(persistent, Vector3(position.x, position.y, Fixed(0)), camera, colour, m_worldStrings, format, args);
    va_end(args);
}

void DebugOverlay::PushLine(bool persistent, const Vector3& from, const Vector3& to, Camera* camera,
                            Camera3D* camera3D, const Vector3& colour, u32 width)
{
    DebugLine item;
    item.persistent = persistent;
    item.camera = camera;
    item.camera3D = camera3D;
    item.from = from;
    item.to = to;
    item.colour = colour;
    item.width = width;
    m_lines.push_back(item);
}

void DebugOverlay::PushRect(bool persistent, const Vector3& a, const Vector3& b, Camera* camera,
                            Camera3D* camera3D, const Vector3& colour, u32 width)
{
    DebugRect item;
    item.persistent = persistent;
    item.camera = camera;
    item.camera3D = camera3D;
    // The first corner is shifted by one unit in x and y and flattened to z 0, while the second is
    // kept as given; e.g. a = (10, 20, 5) is stored as (11, 21, 0). DrawRect uses the first
    // corner's z for all four vertices.
    item.first = Vector3(a.x + Fixed(1), a.y + Fixed(1), Fixed(0));
    item.second = b;
    item.colour = colour;
    item.width = width;
    m_rects.push_back(item);
}

void DebugOverlay::PushPoint(bool persistent, const Vector3& position, Camera* camera, Camera3D* camera3D,
                             const Vector3& colour, u32 size)
{
    DebugPoint item;
    item.persistent = persistent;
    item.camera = camera;
    item.camera3D = camera3D;
    item.position = position;
    item.colour = colour;
    item.size = size;
    m_points.push_back(item);
}

void DebugOverlay::AddLine(bool persistent, const Vector3& from, const Vector3& to, Camera* camera,
                           const Vector3& colour, u32 width)
{
    PushLine(persistent, from, to, camera, nullptr, colour, width);
}

void DebugOverlay::AddLine3D(bool persistent, const Vector3& from, const Vector3& to, Camera3D* camera,
                             const Vector3& colour, u32 width)
{
    PushLine(persistent, from, to, nullptr, camera, colour, width);
}

void DebugOverlay::AddRect(bool persistent, const Vector3& a, const Vector3& b, Camera* camera,
                           const Vector3& colour, u32 width)
{
    PushRect(persistent, a, b, camera, nullptr, colour, width);
}

void DebugOverlay::AddRect3D(bool persistent, const Vector3& a, const Vector3& b, Camera3D* camera,
                             const Vector3& colour, u32 width)
{
    PushRect(persistent, a, b, nullptr, camera, colour, width);
}

void DebugOverlay::AddPoint(bool persistent, const Vector3& position, Camera* camera, const Vector3& colour,
                            u32 size)
{
    PushPoint(persistent, position, camera, nullptr, colour, size);
}

void DebugOverlay::AddPoint3D(bool persistent, const Vector3& position, Camera3D* camera, const Vector3& colour,
                              u32 size)
{
    PushPoint(persistent, position, nullptr, camera, colour, size);
}

void DebugOverlay::ClearPersistentStrings()
{
    // The true argument selects the persistent items, the opposite of the false used at the end of
    // Draw.
    ClearListElements(m_screenStrings, true);
    ClearListElements(m_worldStrings, true);
}

void DebugOverlay::ClearPersistentGraphics()
{
    ClearListElements(m_lines, true);
    ClearListElements(m_rects, true);
    ClearListElements(m_points, true);
}

void DebugOverlay::Update(u32) {}

// Each branch saves the matrices it replaces so that UndoCamera can restore them; items without a
// camera draw in the space Draw set up.
void DebugOverlay::ApplyCamera(const DebugItem& item)
{
    if (item.camera != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.camera->Apply();
    } else if (item.camera3D != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.camera3D->ApplyView();
        // A 3D camera also replaces the projection, and GL is left in projection mode until
        // UndoCamera.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        item.camera3D->ApplyProjection();
    }
}

// Must get the same item as the ApplyCamera before it: it pops exactly the stacks that call
// pushed, projection before model-view, and ends in model-view mode whenever a camera was set.
void DebugOverlay::UndoCamera(const DebugItem& item)
{
    if (item.camera != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    } else if (item.camera3D != nullptr) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

void DebugOverlay::DrawTextElement(const DebugString& item, Fixed x, Fixed y, Fixed h)
{
    // Only the measured width is used. The backing quad is the width's whole part plus one pixel
    // wide and h high; e.g. text 42.5 wide at (0, 16) with h 8 gives a quad from (0, 16) to (43,
    // 24).
    const Vector2 size = m_pFont->MeasureText(item.text.c_str());
    const GLshort left = GLshort(x.ToInt());
    const GLshort top = GLshort(y.ToInt());
    const GLshort right = GLshort(x.ToInt() + WholePartInt(size.x) + 1);
    const GLshort bottom = GLshort(y.ToInt() + h.ToInt());
    const GLshort quad[] = {left, top, right, top, left, bottom, left, bottom, right, top, right, bottom};
    // The backing quad is untextured: no texture coordinates are read for it.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Client-side arrays are used, so any bound array buffer is unbound first; otherwise GL would
    // read the pointer as a buffer offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, quad);
    // Black with the alpha given in raw 16.16, blended through the state Draw enabled.
    glColor4x(0, 0, 0, 0x4CCC);
    glDrawArrays(GL_TRIANGLES, 0, 6);

    m_textProperties.colour = item.colour;
    // The shared surface is cleared and the string laid out at its origin, then the surface is
    // moved to (x, y) and drawn; each string overwrites the previous one's contents.
    m_textSurface.Clear();
    m_textSurface.DrawText(item.text.c_str(), m_pFont, Fixed(0), Fixed(0), m_textProperties);
    m_textSurface.SetPosition(Vector3(x, y, m_textSurface.GetDepth()));
    m_textSurface.Draw();
}

void DebugOverlay::DrawWorldString(const DebugString& item)
{
    ApplyCamera(item);
    m_textProperties.colour = item.colour;
    m_textSurface.Clear();
    // Laid out with a default rectangle, then drawn at the stored position through the item's
    // camera.
    m_textSurface.DrawText(item.text.c_str(), m_pFont, Rectangle(), m_textProperties);
    m_textSurface.SetPosition(item.position);
    m_textSurface.Draw();
    UndoCamera(item);
}

void DebugOverlay::DrawLine(const DebugLine& item)
{
    // Items whose active flag is cleared are skipped.
    if (!item.active)
        return;
    ApplyCamera(item);
    const GLfixed v[] = {item.from.x.raw, item.from.y.raw, item.from.z.raw,
                         item.to.x.raw,   item.to.y.raw,   item.to.z.raw};
    // Widths are whole pixels; Fixed turns them into the 16.16 value that glLineWidthx takes.
    glLineWidthx(Fixed(item.width).raw);
    DrawVertices(v, 2, GL_LINES, item.colour);
    UndoCamera(item);
}

void DebugOverlay::DrawRect(const DebugRect& item)
{
    ApplyCamera(item);
    const GLfixed z = item.first.z.raw;
    const GLfixed x1 = item.first.x.raw;
    const GLfixed y1 = item.first.y.raw;
    const GLfixed x2 = item.second.x.raw;
    const GLfixed y2 = item.second.y.raw;
    // Corners in the order (x1, y1), (x1, y2), (x2, y2), (x2, y1); GL_LINE_LOOP joins the last
    // back to the first.
    const GLfixed v[] = {x1, y1, z, x1, y2, z, x2, y2, z, x2, y1, z};
    glLineWidthx(Fixed(item.width).raw);
    DrawVertices(v, 4, GL_LINE_LOOP, item.colour);
    UndoCamera(item);
}

void DebugOverlay::DrawPoint(const DebugPoint& item)
{
    ApplyCamera(item);
    const GLfixed v[] = {item.position.x.raw, item.position.y.raw, item.position.z.raw};
    glPointSizex(Fixed(item.size).raw);
    DrawVertices(v, 1, GL_POINTS, item.colour);
    UndoCamera(item);
}

void DebugOverlay::Draw()
{
    ApplyOrthographicProjection(this, Fixed(0), Fixed(-1000));
    // With depth testing off, overlay items draw in list order on top of whatever is already in
    // the frame.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    // Set here, not inherited: on a fresh context (the assertion screen)
    // GL's default would draw the backing quads opaque.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);

    // Without a font, no string is drawn, yet the string lists are still cleared below.
    if (m_pFont != nullptr) {
        const Fixed h(u32(m_pFont->GetHeight()));
        const Fixed windowHeight = WholePart(GetSize().y);
        Fixed y(0);
        for (const DebugString& item : m_screenStrings) {
            DrawTextElement(item, Fixed(0), y, h);
            // Each string goes h lower, and when the next line would reach the window's height it
            // wraps to the top; e.g. h 8 and height 20 give y 0, 8, 16, then 0 again.
            y = y + h >= windowHeight ? Fixed(0) : y + h;
        }
        for (const DebugString& item : m_worldStrings)
            DrawWorldString(item);
    }

    // Graphics draw unblended and untextured from client arrays; DrawVertices sets full alpha
    // anyway.
    glDisable(GL_BLEND);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const DebugLine& item : m_lines)
        DrawLine(item);
    for (const DebugRect& item : m_rects)
        DrawRect(item);
    for (const DebugPoint& item : m_points)
        DrawPoint(item);

    // Balances the push at the start of Draw; each camera item has already restored its own
    // matrices.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // False removes only the one-frame items, so persistent ones stay until ClearPersistentStrings
    // or ClearPersistentGraphics.
    ClearListElements(m_worldStrings, false);
    ClearListElements(m_screenStrings, false);
    ClearListElements(m_lines, false);
    ClearListElements(m_rects, false);
    ClearListElements(m_points, false);
}

}  // namespace bv
