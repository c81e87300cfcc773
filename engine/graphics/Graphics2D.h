#pragma once
// The free 2D helpers of the graphics module: the orthographic projection
// every 2D layer draws under (with the rotation for the screen's
// orientation), a textured quad, a texture-to-texture copy through the frame
// buffer, and frame-buffer read-back. GL state is left as each says; game
// thread only. In 2D, y grows downward.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <cstdint>

namespace bv {

class GLTexture;
class Screen;
class Window;

/// Projection = rotation by the screen's orientation (1: -90 degrees, 2: +90,
/// 3: 180) times an orthographic box over the screen's virtual-pixel mapping,
/// y down from its top. Leaves the model-view matrix selected.
void ApplyOrthographicProjection(const Screen* screen, Fixed nearPlane, Fixed farPlane);
/// The same rotation (the window's screen; upright without one) over the
/// window's size: origin top-left, or the window's centre when its
/// centred-origin flag is set. Sideways orientations swap width and height
/// only in the top-left form.
void ApplyOrthographicProjection(const Window* window, Fixed nearPlane, Fixed farPlane);

/// Draws the texture between two corners (z not used) with the given texture
/// coordinates, blended, in white.
void DrawTexture(GLTexture& texture, const Vector3& topLeft, const Vector3& bottomRight, const Vector2& uvTopLeft,
                 const Vector2& uvBottomRight);

/// A rectangle of the frame buffer, in GL's pixel rows.
struct CopyRect {
    int32_t x, y, w, h;
};

/// Copies each rectangle of the frame buffer into the bound texture at the
/// same place, first pushed back inside a screen of screenW x screenH (a
/// power-of-two copy may overhang the 320 x 240 frame buffer).
void CopyFrameBufferRects(const CopyRect* rects, int count, int32_t screenW, int32_t screenH);

/// Draws the texture in white as the quad the frame-buffer copies expect:
/// (0, -16) to (width, height - 16) at z 10, flipped vertically, so a 256-row
/// texture spans rows -16 to 240 and copying the frame buffer back keeps
/// every texel in place. The caller enables texturing and the vertex and
/// texture-coordinate arrays; the texture is bound for the draw and unbound
/// after.
void DrawFrameBufferCopyQuad(const GLTexture& texture);

/// Copies source into destination by drawing it into the frame buffer
/// (overwriting what is under the quad) and copying the frame buffer back,
/// in at most four rectangles limited to screen 0. The destination is
/// re-allocated as 5-6-5 when its size differs.
void CopyTexture(GLTexture& source, GLTexture& destination);

/// Reads area (screen pixels, y down) of the frame buffer as RGBA bytes, top
/// row last (GL order). pixels must hold width x height x 4 bytes.
void CaptureScreen(const Screen& screen, Rectangle area, unsigned char* pixels);

}  // namespace bv
