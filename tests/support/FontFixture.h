#pragma once
// The display fixture plus a device folder tree whose title folder has a
// "Fonts" folder, the path registry built over it, and teardown of the font
// manager and the debug overlay when a test made them. Write fonts with
// bvtest::FontBuilder into FontFolder().

#include "tests/support/DeviceTree.h"
#include "tests/support/GLFixture.h"

#include <memory>
#include <string>

namespace bvtest {

class FontTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The title's font folder.
    std::string FontFolder() const;

    std::unique_ptr<DeviceTree> m_tree;
};

}  // namespace bvtest
