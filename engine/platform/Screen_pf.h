#pragma once
// Platform half of bv::Screen. The device has one fixed display, so there is
// nothing platform-specific to hold per screen.

namespace bv {

class Screen_pf {};

}  // namespace bv
