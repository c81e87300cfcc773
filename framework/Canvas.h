#pragma once
// A painting surface: the picture lives in an OpenGL ES texture that drawing
// calls paint into (through the render target: the texture is redrawn into
// the frame buffer, painted over, and the painted rectangle copied back), with
// one level of undo (a second texture), exact-colour flood fill, colour reads,
// files, thumbnails and export to the platform's picture gallery. A CPU pixel
// buffer mirrors the picture for everything that needs pixels; it is read back
// from the texture lazily, only after a drawing call or Undo made it stale.
// Owned by its user; game thread only (the GL context's thread).
//
// Pixel formats: 0 (32-bit R<<24 | G<<16 | B<<8 | A), 1 (4-4-4-4) and
// 3 (5-6-5); no other. The buffer has 4 bytes a pixel in every format; the
// 16-bit formats keep their pixels in its first half. Pixels are host-order
// (little-endian) words in memory and in files.
//
// Format 0 travels to the textures as 4-4-4-4 (each byte's top four bits) and
// the read-back packs the bytes R, G, B, A back into one word, so its colours
// keep 4 bits a channel across a redraw. Every read-back also passes through
// the 5-6-5 frame buffer.
//
// Coordinates are canvas pixels (16.16): canvas point (x, y) is buffer pixel
// x + y * width, the first row read back being y = 0.
//
// Calling order: Initialize once, then drawing calls only between BeginPaint
// and EndPaint; the buffer operations outside them.

#include "engine/3d/TextureFile.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderTarget.h"
#include "framework/platform/Canvas_pf.h"

#include <memory>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}

namespace bvfw {

class Canvas : public Canvas_pf {
public:
    /// Rectangle series a stamped animation reports as its painted area.
    static constexpr bv::u32 kStampRectHash = 0x8150602F;

    Canvas(bv::PixelFormat::ePixelFormat pixelFormat, bv::TextureFormat::eTextureFormat textureFormat);
    ~Canvas() override;

    /// Both textures at width x height (a power-of-two size that holds the
    /// screen), the buffer at that size clamped to the screen, everything
    /// opaque black; current texture A, undo texture B.
    void Initialize(bv::u32 width, bv::u32 height);

    void BeginPaint();
    void EndPaint();

    // Drawing calls: alpha 1.0 draws without blending; otherwise source alpha
    // blends over what is there, or replaces it (colour and alpha) with the
    // replace flag. Each marks the buffer stale.
    /// The whole texture in the colour and alpha, never blended.
    void Clear(const bv::Vector3& colour, bv::Fixed alpha);
    void DrawPoint(const bv::Vector3& p, bv::Fixed size, const bv::Vector3& colour, bv::Fixed alpha, bool replace);
    void DrawSolidTriangle(const bv::Vector3& p1, const bv::Vector3& p2, const bv::Vector3& p3,
                           const bv::Vector3& colour, bv::Fixed alpha, bool replace);
    /// A stroke of the given width with octagonal ends; a zero-length stroke
    /// is an octagon around from.
    void DrawLine(const bv::Vector3& from, const bv::Vector3& to, bv::Fixed width, const bv::Vector3& colour,
                  bv::Fixed alpha, bool replace);
    /// The stroke of DrawLine filled with the texture, repeated along it.
    void DrawTexturedLine(const bv::Vector3& from, const bv::Vector3& to, bv::Fixed width,
                          const bv::GLTexture& texture, bv::Fixed alpha, bool replace);
    /// With the draw texture (SetDrawTexture).
    void DrawTexturedLine(const bv::Vector3& from, const bv::Vector3& to, bv::Fixed width, bv::Fixed alpha,
                          bool replace);
    /// Stamps the animation's current frame at position (its SetPosition).
    /// The painted area is its rectangle series kStampRectHash.
    void DrawAnimation(const bv::Vector3& position, bv::TileAnimation* animation, bv::Fixed alpha);

    /// Copies the current picture into the undo texture (through the frame
    /// buffer: call it outside a paint bracket).
    void CacheUndo();
    /// Swaps the current and undo pictures: a second Undo redoes.
    void Undo();

    /// Fills the seed's 4-connected region of exactly the seed's stored value
    /// with the colour, then shows the buffer in the current texture.
    void FloodFillSolid(const bv::Vector3& seed, const bv::Vector3& colour);
    /// The fill in the buffer only. A seed outside the buffer, or a colour
    /// that packs to the seed's value, changes nothing.
    void FloodFill(const bv::Vector2& seed, const bv::Vector3& colour);
    /// Does nothing.
    void FloodFillTexture(const bv::Vector3& seed, const bv::GLTexture& texture);

    /// Colour of buffer pixel (x, y), reading back first when stale;
    /// (0, 0, 0) outside the buffer. Alpha is never returned.
    bv::Vector3 GetPixelColor(bv::u16 x, bv::u16 y);
    bv::Vector3 GetBufferColor(bv::u16 x, bv::u16 y);
    /// The pixel value of a colour in the canvas format; 0 for other formats.
    bv::u32 VectorToColor(const bv::Vector3& colour) const;
    /// The colour of a pixel value (components value / 255, 15, 31 or 63).
    bv::Vector3 ColorToVector(bv::u32 pixel) const;

    /// Reads the current texture back into the buffer when stale.
    void CaptureBuffer();
    /// Uploads the whole buffer into the texture at (0, 0).
    void SendBuffer(bv::GLTexture* texture);

    /// Writes the buffer (width x height x 4 bytes) through the backed-up file
    /// protocol. False, with one line, when the main copy was not written.
    bool Save(const std::string& path);
    /// Reads a file of exactly that size (main copy, else its ".bak") and
    /// shows it in both textures. False leaves the canvas as it was.
    bool Load(const std::string& path);
    /// Whether Load would succeed; reads into scratch memory, so the canvas
    /// is untouched either way.
    bool IsSaved(const std::string& path);

    /// Formats 1 and 3: writes the thumbnail (every fourth pixel of every
    /// fourth row, 16-bit little-endian, no header) atomically. Every format:
    /// then uploads the buffer into the current texture. False, with one
    /// line, only when the file cannot be written.
    bool SaveThumbnail(const std::string& path);
    /// Formats 1 and 3: the texture becomes 128 x 64 in the canvas format with
    /// the thumbnail at (0, 0); a short file leaves the rest 0. False, with
    /// one line, only when the file cannot be opened (texture untouched).
    bool LoadThumbnail(const std::string& path, bv::GLTexture& texture);

    /// name + ".tex" from the texture folders; not found or unreadable: the
    /// draw texture stays as it was.
    void SetDrawTexture(const std::string& name);

    /// Exports the buffer as RGB bytes to the platform's gallery. False, with
    /// "Canvas::SaveToGallery() failed", when the platform keeps nothing.
    bool SaveToGallery(bool flag);

    bv::u32 GetBufferWidth() const { return m_bufferWidth; }
    bv::u32 GetBufferHeight() const { return m_bufferHeight; }
    /// Null before Initialize.
    const bv::u8* GetBuffer() const { return m_pBuffer.get(); }
    /// The stored value of buffer pixel (x, y); the caller keeps inside.
    bv::u32 GetStoredPixel(bv::u32 x, bv::u32 y) const { return LoadPixel(m_pBuffer.get(), x + y * m_bufferWidth); }
    bool IsBufferStale() const { return m_bBufferStale; }
    bv::GLTexture* GetCurrentTexture() const { return m_pCurrentTexture; }
    bv::GLTexture* GetUndoTexture() const { return m_pUndoTexture; }
    bv::PixelFormat::ePixelFormat GetPixelFormat() const { return m_pixelFormat; }

private:
    bv::u32 LoadPixel(const bv::u8* buffer, bv::u32 index) const;
    void StorePixel(bv::u8* buffer, bv::u32 index, bv::u32 value) const;
    /// The screen's own 2D projection (320 x 240, y down, viewport to match)
    /// over whatever the caller left, for the texture redraws and copies,
    /// whose quads are laid out for it; Pop restores the caller's.
    void PushScreenSpace();
    void PopScreenSpace();
    /// Binds the render target to the current texture in screen space, so
    /// the redraw lands texel for texel.
    void BindTarget();
    /// Uploads a block of width x height canvas pixels at (0, 0).
    void Upload(bv::GLTexture& texture, bv::u32 width, bv::u32 height, const bv::u8* pixels);
    /// The blending rule of the drawing calls.
    static void ApplyBlending(bv::Fixed alpha, bool replace);
    /// Invalidate, then the buffer is stale.
    void Painted(bv::Fixed left, bv::Fixed top, bv::Fixed right, bv::Fixed bottom);
    void DrawStroke(const bv::Vector3& from, const bv::Vector3& to, bv::Fixed width, const bv::GLTexture* texture);
    template <typename Pixel>
    void Fill(bv::s32 x0, bv::s32 y0, Pixel fill);

    bv::PixelFormat::ePixelFormat m_pixelFormat;
    bv::TextureFormat::eTextureFormat m_textureFormat;
    bv::RenderTarget m_renderTarget;
    bv::GLTexture m_textureA;
    bv::GLTexture m_textureB;
    bv::GLTexture* m_pCurrentTexture;
    bv::GLTexture* m_pUndoTexture;
    bv::u32 m_bufferWidth;
    bv::u32 m_bufferHeight;
    std::unique_ptr<bv::u8[]> m_pBuffer;
    bv::GLTexture m_drawTexture;
    bv::TextureFile m_textureFile;
    bool m_bBufferStale;

    /// The fill's queue, one entry (x | y << 16) per buffer pixel: a pixel is
    /// painted when queued, so no region can overflow it.
    std::vector<bv::u32> m_fillQueue;
    /// Format 0's 4-4-4-4 upload.
    std::vector<bv::u16> m_uploadScratch;
    /// The viewports BeginPaint and PushScreenSpace replaced.
    bv::s32 m_savedViewport[4];
    bv::s32 m_screenSpaceViewport[4];
};

}  // namespace bvfw
