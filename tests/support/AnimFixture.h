#pragma once
// Tile animations in tests: the display fixture (game host, screen manager,
// GL on llvmpipe) plus a device folder tree and the path registry, so that
// animations written with bvtest::AnimFileBuilder into AnimFolder() load by
// name. Pixel() reads back what was drawn under the 2D projection that
// UsePixelProjection sets (320 x 240, y down, depth 0 near to 1000 far).

#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/TileAnimData.h"
#include "tests/support/AnimFileBuilder.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace bvtest {

/// Orthographic 320 x 240 pixels, y down, z 0 (near) to 1000 (far); clears
/// colour to black and depth to far.
inline void UsePixelProjection()
{
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, 320 << 16, 240 << 16, 0, 0, -(1000 << 16));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClearDepthx(1 << 16);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

class AnimTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // Each test reports its own refusals, whatever earlier tests printed.
        bv::TileAnimData::ForgetReportedFaults();
        tree_.reset(new DeviceTree());
        bv::PathRegistry::Create();
    }

    /// Debug lines holding needle.
    static int CountLines(const std::string& needle)
    {
        int n = 0;
        for (const std::string& line : device::DebugLines())
            if (line.find(needle) != std::string::npos)
                ++n;
        return n;
    }
    /// Debug lines that start with head and go on to say what.
    static int CountLines(const std::string& head, const std::string& what)
    {
        int n = 0;
        for (const std::string& line : device::DebugLines())
            if (line.rfind(head, 0) == 0 && line.find(what, head.size()) != std::string::npos)
                ++n;
        return n;
    }

    void TearDown() override
    {
        bv::PathRegistry::Destroy();
        tree_.reset();
        DisplayTest::TearDown();
    }

    /// The title's animation-data folder.
    std::string AnimFolder() const { return tree_->Title("AnimData"); }
    AnimFileBuilder::Layout Write(const AnimFileBuilder& b, const std::string& name) const
    {
        return b.WriteTo(AnimFolder(), name);
    }

    static void UsePixelProjection() { bvtest::UsePixelProjection(); }

    std::unique_ptr<DeviceTree> tree_;
};

}  // namespace bvtest
