#pragma once
// For GL tests that draw in screen pixels without a screen manager: an
// orthographic projection over the 320 x 240 surface, y down from the top
// left, z from -10 to 10, an identity model-view matrix and a cleared frame.

#include "engine/foundation/FixedPoint.h"

#include <GLES/gl.h>

namespace bvtest {

inline void ApplyPixelProjectionAndClear(GLfloat r = 0, GLfloat g = 0, GLfloat b = 0)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, bv::Fixed(320).raw, bv::Fixed(240).raw, 0, -bv::Fixed(10).raw, bv::Fixed(10).raw);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace bvtest
