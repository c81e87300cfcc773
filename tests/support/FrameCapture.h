#pragma once
// Presented frames for tests: collects the frames the device presents and
// decodes PNG files back with libpng, so a written capture can be compared
// with what GL drew.

#include "device/DeviceControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvtest {

/// Keeps every presented frame while it lives (device frame callback).
class FrameCapture {
public:
    FrameCapture();
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    const std::vector<device::Frame>& Frames() const { return m_frames; }

private:
    std::vector<device::Frame> m_frames;
};

/// An 8-bit RGB image as libpng decodes it.
struct DecodedPng {
    uint32_t width = 0;
    uint32_t height = 0;
    /// Three bytes per pixel, top row first.
    std::vector<uint8_t> rgb;
};

/// False when the file is missing or not a PNG libpng can read.
bool DecodePng(const std::string& path, DecodedPng& out);

}  // namespace bvtest
