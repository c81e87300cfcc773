#pragma once
// The platform's view frame: the border artwork the device shows around the
// title's screen, chosen by name. The stand-in draws nothing; it records each
// request, with the fallback name, for device::ViewFrameChanges. Held by the
// title's scene manager for the whole run. Game thread only.

#include <glibmm/ustring.h>

class CGameViewFrameIO {
public:
    CGameViewFrameIO() = default;
    ~CGameViewFrameIO() = default;
    CGameViewFrameIO(const CGameViewFrameIO&) = delete;
    CGameViewFrameIO& operator=(const CGameViewFrameIO&) = delete;

    /// Shows the frame name, or fallback when the device has no frame of that
    /// name. The stand-in only records the pair.
    void ChangeViewFrame(const Glib::ustring& name, const Glib::ustring& fallback);
};
