/*
 * Keeps the single instance in sm_pInstance: Create builds and initialises it once, and Destroy
 * deletes it and clears the pointer so Create can run again, then tears down the OpenGL wrapper.
 * Viewport and position mapping are fixed to screen 0.
 */
#include "engine/graphics/ScreenManager.h"

#include "engine/graphics/OpenGLWrapper.h"

#include <GLES/gl.h>

namespace bv {

ScreenManager* ScreenManager::sm_pInstance = nullptr;

ScreenManager::ScreenManager() : m_screenCount(0) {}

ScreenManager::~ScreenManager() {}

void ScreenManager::Create()
{
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new ScreenManager();
    sm_pInstance->Initialize();
}

void ScreenManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
    OpenGLWrapper::Destroy();
}

void ScreenManager::SetActiveScreen(u32) { glViewport(0, 0, 320, 240); }

bool ScreenManager::GlobalToScreen(const Vector2& global, Screen*& screen, Vector2& local)
{
    screen = &m_screens[0];
    local = global;
    return true;
}

}  // namespace bv
