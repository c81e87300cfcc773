#pragma once
// Marks the lifetime of the GL context: the screen manager creates it while
// it brings up the display and destroys it with the display. Holds no data.

namespace bv {

class OpenGLWrapper {
public:
    /// Creates the instance unless one exists.
    static void Create();
    /// Deletes the instance if any and clears the pointer.
    static void Destroy();

    static OpenGLWrapper* sm_pInstance;

private:
    OpenGLWrapper() {}
    ~OpenGLWrapper() {}
};

}  // namespace bv
