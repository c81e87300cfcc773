// Display set-up and presentation of bv::ScreenManager through the platform's
// OpenGL ES configuration and EGL.

#include "engine/platform/ScreenManager_pf.h"

#include "device/OskilOpenGLConfig.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/OpenGLWrapper.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/ScreenManager.h"

#include <EGL/egl.h>

namespace bv {

ScreenManager_pf::ScreenManager_pf() {}

// The configuration goes first (it is declared last), then the screens.
ScreenManager_pf::~ScreenManager_pf() {}

void ScreenManager::Initialize()
{
    m_pConfig.reset(new Quorvale::Oskil::OskilOpenGLConfig(2, 14));
    // A new context has nothing bound and nothing on. Caches left from an
    // earlier display would skip the first bind of a new texture that GL
    // gives the same name, or a batch's switching its state on.
    GLTexture::m_iBoundTexture = 0;
    RenderBuffer2D::ForgetGLState();
    OpenGLWrapper::Create();
    eglSwapInterval(m_pConfig->GetDisplay(), 1);
    m_screenCount = 1;
    m_screens[0] = Screen(0, 320, 240, 320, 240);
}

void ScreenManager::SwapBuffers(u32)
{
    eglSwapBuffers(m_pConfig->GetDisplay(), m_pConfig->GetSurface());
}

}  // namespace bv
