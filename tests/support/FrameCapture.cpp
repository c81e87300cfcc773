/*
 * Collects presented frames through the device frame callback, which the destructor clears, and
 * decodes PNGs with libpng's simplified API.
 */
#include "tests/support/FrameCapture.h"

#include <png.h>

#include <cstring>

namespace bvtest {

FrameCapture::FrameCapture()
{
    device::SetFrameCallback([this](const device::Frame& f) { m_frames.push_back(f); });
}

FrameCapture::~FrameCapture() { device::SetFrameCallback(nullptr); }

bool DecodePng(const std::string& path, DecodedPng& out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    // Asking for RGB makes libpng convert any colour type to three bytes per pixel, so
    // PNG_IMAGE_SIZE is width × height × 3.
    image.format = PNG_FORMAT_RGB;
    out.width = image.width;
    out.height = image.height;
    out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace bvtest
