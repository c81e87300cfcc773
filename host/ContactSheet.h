#pragma once
// The frames of a headless run on one picture: each at half size, in rows of
// eight, in the order taken, on a grey ground.

#include "device/DeviceControl.h"

namespace host {

class ContactSheet {
public:
    static constexpr uint32_t kColumns = 8;
    static constexpr uint32_t kGap = 2;

    /// Adds a frame (any size; 320 x 240 from the display).
    void Add(const device::Frame& frame);
    size_t Count() const { return thumbs_.size(); }
    /// The sheet; empty (0 x 0) with no frames.
    device::Frame Compose() const;

private:
    std::vector<device::Frame> thumbs_;
};

}  // namespace host
