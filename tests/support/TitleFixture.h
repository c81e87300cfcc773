#pragma once
// A power-on device with a folder tree (the title folder holds a "Debug"
// font in sizes 7 and 9, line height 10), llvmpipe, and a TestTitle entered
// on it: every engine singleton, the transition, the framework's settings, a
// TestSceneManager whose first scene has been created. Step() runs frames.
// TearDown leaves the title, so each test starts from nothing.

#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestTitle.h"

#include <memory>

namespace bvtest {

class TitleTest : public DeviceTest {
protected:
    /// The line height of the test "Debug" font.
    static constexpr bv::u16 kDebugLineHeight = 10;

    void SetUp() override;
    void TearDown() override;
    /// Called by SetUp before the title enters; cheats off by default.
    virtual bool CheatsEnabled() const { return false; }
    virtual bv::u32 FirstScene() const { return 10; }

    void Step(bv::u32 ms = 33) { m_stepper->Step(ms); }

    std::unique_ptr<DeviceTree> m_tree;
    std::unique_ptr<TestTitle> m_title;
    std::unique_ptr<FrameStepper> m_stepper;
};

}  // namespace bvtest
