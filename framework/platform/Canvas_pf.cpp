// The canvas's one platform call: export to the picture gallery.

#include "framework/Canvas.h"

#include "device/CGalleryIO.h"
#include "engine/foundation/AutomationPrintf.h"

#include <memory>

namespace bvfw {

bool Canvas::SaveToGallery(bool flag)
{
    const bv::u32 w = m_bufferWidth;
    const bv::u32 h = m_bufferHeight;
    // Three bytes per pixel, in rows packed with no padding: a 320x240 buffer takes 230400 bytes.
    std::unique_ptr<bv::u8[]> image(new bv::u8[size_t(w) * h * 3u]);
    for (bv::u32 y = 0; y < h; ++y) {
        bv::u8* row = image.get() + size_t(w) * 3u * y;
        for (bv::u32 x = 0; x < w; ++x) {
            const bv::Vector3 c = GetBufferColor(bv::u16(x), bv::u16(y));
            // floor(component x 255) as a 16.16 product: 128/255 gives 127.
            row[x * 3u] = bv::u8((c.x * bv::Fixed(255)).ToInt());
            row[x * 3u + 1u] = bv::u8((c.y * bv::Fixed(255)).ToInt());
            row[x * 3u + 2u] = bv::u8((c.z * bv::Fixed(255)).ToInt());
        }
    }
    // The stride of w * 3 matches the packed rows built above.
    const tMediaInfo info = {w, h, w * 3u, image.get(), 4u};
    CGalleryIO gallery;
    const Glib::ustring path = gallery.SaveFile(info, tContentType(3), Glib::ustring(), flag);
    // The pixel buffer is freed as soon as SaveFile returns, whether or not the save worked.
    image.reset();
    // An empty path from the gallery is the failure case; the saved path is logged only on
    // success.
    if (path.empty()) {
        bv::AutomationPrintf("Canvas::SaveToGallery() failed");
        return false;
    }
    bv::AutomationPrintf("Canvas::SaveToGallery() path:%s", path.c_str());
    return true;
}

}  // namespace bvfw
