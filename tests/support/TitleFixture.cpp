/*
 * SetUp builds the device, its folder tree, the Debug font and an entered title, then a stepper
 * over it. TearDown takes them down in the reverse order.
 */
#include "tests/support/TitleFixture.h"

#include "tests/support/FontBuilder.h"
#include "tests/support/GLFixture.h"

namespace bvtest {

void TitleTest::SetUp()
{
    DeviceTest::SetUp();
    UseSoftwareGL();
    m_tree.reset(new DeviceTree());
    FontBuilder font(kDebugLineHeight);
    font.AddAscii(5, 6, 1, 4);
    font.WriteTo(m_tree->Title("Fonts"), "Debug", 7);
    font.WriteTo(m_tree->Title("Fonts"), "Debug", 9);
    // Set before the title is built, so a subclass's choice holds from the first scene on.
    device::SetCheatsEnabled(CheatsEnabled());
    m_title.reset(new TestTitle(FirstScene()));
    m_title->Enter();
    m_stepper.reset(new FrameStepper(*m_title));
}

void TitleTest::TearDown()
{
    if (m_title) {
        m_title->Leave();
        m_title.reset();
    }
    m_stepper.reset();
    m_tree.reset();
    DeviceTest::TearDown();
}

}  // namespace bvtest
