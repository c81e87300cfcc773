#pragma once
// Platform half of bv::ScreenManager: the screens and the platform's OpenGL ES
// configuration (display, surface, context) they are drawn through. Deleting
// the configuration releases the surface and the context.

#include "engine/graphics/Screen.h"

#include <memory>

namespace Quorvale {
namespace Oskil {
class OskilOpenGLConfig;
}  // namespace Oskil
}  // namespace Quorvale

namespace bv {

class ScreenManager_pf {
protected:
    ScreenManager_pf();
    ~ScreenManager_pf();
    ScreenManager_pf(const ScreenManager_pf&) = delete;
    ScreenManager_pf& operator=(const ScreenManager_pf&) = delete;

    /// Screen 0 is the first element: the device has one display.
    Screen m_screens[1];
    /// Null until Initialize.
    std::unique_ptr<Quorvale::Oskil::OskilOpenGLConfig> m_pConfig;
};

}  // namespace bv
