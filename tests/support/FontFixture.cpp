/*
 * Layers font setup over the display fixture: tree, then path registry. Teardown runs in reverse,
 * with the font manager and overlay before the registry and the tree before the display.
 */
#include "tests/support/FontFixture.h"

#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"

namespace bvtest {

void FontTest::SetUp()
{
    DisplayTest::SetUp();
    m_tree.reset(new DeviceTree());
    bv::PathRegistry::Create();
}

void FontTest::TearDown()
{
    bv::DebugOverlay::Destroy();
    bv::FontManager::Destroy();
    bv::PathRegistry::Destroy();
    m_tree.reset();
    DisplayTest::TearDown();
}

std::string FontTest::FontFolder() const { return m_tree->Folders().title + "/Fonts"; }

}  // namespace bvtest
