/*
 * Checks that a ChaseDirector, driven through its Director base for a hundred rounds of input and
 * update, leaves both the world matrix and the inverse matrix of its camera exactly as they were
 * set.
 */
#include "framework/ChaseDirector.h"

#include "engine/3d/Camera3D.h"
#include "tests/engine/3d/Math3DOracle.h"

#include <gtest/gtest.h>

namespace {

using namespace bvtest;

TEST(ChaseDirector, NeverMovesItsCamera)
{
    bv::Camera3D camera;
    camera.SetRotation(bv::Quaternion(V(0, 1, 0), bv::Fixed(25)));
    camera.SetPosition(V(-3, 4, 8));
    const bv::Matrix4 world = camera.GetTransformable().GetWorldMatrix();
    const bv::Matrix4 view = camera.GetTransformable().GetInverseMatrix();

    bvfw::ChaseDirector chase;
    bvfw::Director& director = chase;
    director.SetCamera(&camera);
    for (bv::u32 i = 0; i < 100; ++i) {
        director.HandleInput();
        // Elapsed time grows by 37 each round, from 0 to 3663, so movement driven by time would
        // have had room to change the matrices.
        director.Update(i * 37);
    }
    EXPECT_EQ(camera.GetTransformable().GetWorldMatrix(), world);
    EXPECT_EQ(camera.GetTransformable().GetInverseMatrix(), view);
}

}  // namespace
