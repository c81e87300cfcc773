/*
 * Keeps at most one instance behind a static pointer; Create does nothing while one exists.
 */
#include "engine/graphics/OpenGLWrapper.h"

namespace bv {

OpenGLWrapper* OpenGLWrapper::sm_pInstance = nullptr;

void OpenGLWrapper::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new OpenGLWrapper();
}

void OpenGLWrapper::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

}  // namespace bv
