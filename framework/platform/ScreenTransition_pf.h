#pragma once
// Platform half of bvfw::ScreenTransition: no members. Its source file holds
// ScreenTransition::Capture, the copy of the frame buffer into the capture
// texture.

namespace bvfw {

class ScreenTransition_pf {
protected:
    ScreenTransition_pf() = default;
    ~ScreenTransition_pf() = default;
};

}  // namespace bvfw
