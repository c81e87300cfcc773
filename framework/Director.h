#pragma once
// Steers a 3D camera. A scene gives a director its camera with SetCamera and
// then asks it once per frame for HandleInput and Update. This base holds the
// camera and does nothing with it. Game thread only.

#include "engine/foundation/Types.h"

namespace bv {
class Camera3D;
}

namespace bvfw {

class Director {
public:
    Director() = default;
    virtual ~Director() = default;
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    virtual void HandleInput() {}
    /// dt in milliseconds.
    virtual void Update(bv::u32 dt) { (void)dt; }
    /// Borrowed: the camera must outlive the director or be replaced first.
    virtual void SetCamera(bv::Camera3D* camera) { m_pCamera = camera; }

protected:
    bv::Camera3D* m_pCamera = nullptr;
};

}  // namespace bvfw
