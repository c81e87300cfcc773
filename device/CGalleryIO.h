#pragma once
// The platform's picture gallery: a picture handed to SaveFile is kept as a
// file in the gallery and its path given back. Here the gallery is the folder
// device::GalleryFolder() and each picture a binary PPM (P6) of its RGB bytes,
// written atomically, so a failed save leaves no part of a picture behind.
// Built on the stack for one save. Controlled through device/DeviceControl.h.

#include <glibmm/ustring.h>

#include <cstdint>

/// One picture: width x height pixels of 3 bytes (R, G, B), rows top first,
/// each row starting bytesPerRow bytes after the one before. The pixels stay
/// the caller's. format is passed through as the caller gives it.
struct tMediaInfo {
    uint32_t width;
    uint32_t height;
    uint32_t bytesPerRow;
    const uint8_t* pixels;
    uint32_t format;
};

/// Kind of content handed to the gallery; passed through unchanged.
typedef uint32_t tContentType;

class CGalleryIO {
public:
    CGalleryIO() = default;
    ~CGalleryIO() = default;
    CGalleryIO(const CGalleryIO&) = delete;
    CGalleryIO& operator=(const CGalleryIO&) = delete;

    /// Keeps the picture as the next free "PictureNNNN.ppm" of the gallery;
    /// type, name and flag are recorded (device::GallerySaves), not used.
    /// Returns the picture's full path; empty when nothing was kept: no
    /// gallery folder, no pixels, an empty picture, rows shorter than
    /// 3 x width, a failed write, or the failure switch of
    /// device::SetGallerySaveFails.
    Glib::ustring SaveFile(const tMediaInfo& info, tContentType type, const Glib::ustring& name, bool flag);
};
