/*
 * Tests the button map tables, the per-frame masks a Controller derives from raw platform bits,
 * its input mask, its turning by screen orientation, and state packing. It also tests how
 * ScriptController merges scripted buttons with real ones. Step feeds one frame of bits through
 * Update and returns the resulting current mask, so each check reads as one frame in, one mask
 * out.
 */
#include "engine/input/ButtonMap.h"
#include "engine/input/Controller.h"
#include "engine/input/ScriptController.h"
#include "tests/engine/input/InputFixture.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// The platform bits, written out rather than taken from the code under test.
constexpr u32 kUp = 0x001, kDown = 0x002, kRight = 0x004, kLeft = 0x008, kA = 0x010, kB = 0x020, kLS = 0x040,
              kRS = 0x080, kMenu = 0x100, kHint = 0x200, kPause = 0x400, kTwelfth = 0x800;

u32 Step(Controller& c, u32 bits)
{
    // The second field is 0; only the button bits matter to these tests.
    ControllerState s{bits, 0};
    c.Update(s);
    return c.current;
}

TEST(ButtonMap, EntriesFollowTheFixedOrder)
{
    // Entry e of a map is the output for the platform button at order[e]. The normal map repeats
    // the order, so it is the identity.
    const u32 order[12] = {kA, kB, kHint, kMenu, kRight, kLeft, kUp, kDown, kRS, kLS, kPause, kTwelfth};
    // In the sideways map the hint slot sends pause, right sends up, left down, up left and down
    // right; the other buttons stay as they are.
    const u16 sideways[12] = {kA, kB, kPause, kMenu, kUp, kDown, kLeft, kRight, kRS, kLS, kPause, kTwelfth};
    for (int e = 0; e < 12; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(kButtonMapEntryButton[e], order[e]);
        EXPECT_EQ(ButtonMapNormal.entries[e], order[e]);  // the identity
        EXPECT_EQ(ButtonMapSideways.entries[e], sideways[e]);
        EXPECT_EQ(ButtonMapNull.entries[e], 0);
    }
    EXPECT_EQ(Button::eMenu, 0x100u);
}

// Without a screen manager the orientation reads as upright.
TEST(Controller, ButtonIsTriggeredThenHeldThenReleased)
{
    Controller c;
    struct Row {
        u32 bits, current, triggered, held, released;
    } rows[] = {
        {kA, kA, kA, 0, 0},
        {kA, kA, 0, kA, 0},
        {kA | kB, kA | kB, kB, kA, 0},
        {kB, kB, 0, kB, kA},
        {0, 0, 0, 0, kB},
        {0, 0, 0, 0, 0},
    };
    int frame = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(frame++);
        Step(c, r.bits);
        EXPECT_EQ(c.current, r.current);
        EXPECT_EQ(c.triggered, r.triggered);
        EXPECT_EQ(c.held, r.held);
        EXPECT_EQ(c.released, r.released);
        EXPECT_EQ(c.GetTriggeredButtons(kA), r.triggered & kA);
        // The getters mask with their argument: all ones returns held whole, while kA or kB keep
        // only that bit.
        EXPECT_EQ(c.GetHeldButtons(0xFFFFFFFF), r.held);
        EXPECT_EQ(c.GetReleasedButtons(kB), r.released & kB);
    }
}

TEST(Controller, InputMaskFiltersPlatformBits)
{
    Controller c;
    // The input mask drops A before mapping, so A|B comes out as B. Clear restores the all-ones
    // mask.
    c.inputMask = ~kA;
    EXPECT_EQ(Step(c, kA | kB), kB);
    c.Clear();
    EXPECT_EQ(c.inputMask, 0xFFFFFFFFu);
    EXPECT_EQ(Step(c, kA | kB), kA | kB);
}

TEST(Controller, SetButtonMapClearsSoAHeldButtonTriggersAgain)
{
    Controller c;
    Step(c, kA);
    Step(c, kA);
    EXPECT_EQ(c.held, kA);
    c.SetButtonMap(ButtonMapNormal);
    // SetButtonMap clears all five masks, so the still-pressed A is triggered again on the next
    // frame instead of being held.
    EXPECT_EQ(c.current | c.previous | c.triggered | c.held | c.released, 0u);
    Step(c, kA);
    EXPECT_EQ(c.triggered, kA);
}

TEST(Controller, NullMapSilencesEverything)
{
    Controller c;
    c.SetButtonMap(ButtonMapNull);
    // 0xFFF sets all twelve platform bits, and the null map still yields nothing.
    for (u32 bits : {0xFFFu, kA, kUp | kPause}) {
        Step(c, bits);
        EXPECT_EQ(c.current | c.triggered | c.held | c.released, 0u);
    }
}

TEST(Controller, SidewaysMapTurnsTheDpadAndSendsHintAsPause)
{
    Controller c;
    c.SetButtonMap(ButtonMapSideways);
    struct Row {
        u32 in, out;
    } rows[] = {{kRight, kUp}, {kLeft, kDown}, {kUp, kLeft}, {kDown, kRight}, {kHint, kPause},
                {kPause, kPause}, {kHint | kPause, kPause}, {kA | kB | kMenu, kA | kB | kMenu}, {kLS | kRS, kLS | kRS}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(Step(c, r.in), r.out);
    }
}

TEST(Controller, ButtonStatePacksFourSixteenBitMasks)
{
    Controller c;
    // The layout from the top is current, previous, triggered, released, 16 bits each. held is not
    // packed; it comes back as current & previous, here 0x0ABC & 0x0F0F = 0x0A0C.
    const u64 packed = (u64(0x0ABC) << 48) | (u64(0x0F0F) << 32) | (u64(0x0123) << 16) | u64(0x0456);
    c.SetButtonState(packed);
    EXPECT_EQ(c.current, 0x0ABCu);
    EXPECT_EQ(c.previous, 0x0F0Fu);
    EXPECT_EQ(c.triggered, 0x0123u);
    EXPECT_EQ(c.released, 0x0456u);
    EXPECT_EQ(c.held, 0x0ABCu & 0x0F0Fu);
    EXPECT_EQ(c.GetButtonState(), packed);
}

class ControllerTurning : public bvtest::ScreenFixture {};

TEST_F(ControllerTurning, DirectionsAndShouldersFollowTheOrientation)
{
    // Rows of the orientation table, as output bits of the normal map.
    struct Row {
        u32 orientation;
        u32 right, left, up, down, rs, ls;
    } rows[] = {
        {0, kRight, kLeft, kUp, kDown, kRS, kLS},
        {1, kUp, kDown, kLeft, kRight, kRS, kLS},
        {2, kDown, kUp, kRight, kLeft, kRS, kLS},
        {3, kLeft, kRight, kDown, kUp, kLS, kRS},
    };
    for (const Row& r : rows) {
        SetOrientation(r.orientation);
        const u32 in[6] = {kRight, kLeft, kUp, kDown, kRS, kLS};
        const u32 out[6] = {r.right, r.left, r.up, r.down, r.rs, r.ls};
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "orientation " << r.orientation << " button " << in[i]);
            Controller turned;
            EXPECT_EQ(Step(turned, in[i]), out[i]);
            // Turning off ignores the orientation.
            Controller straight;
            // A false second argument skips turning, so the bit comes out unchanged whatever the
            // orientation.
            straight.UpdateButtons(in[i], false);
            EXPECT_EQ(straight.current, in[i]);
        }
        // A, B, Hint, Menu, Pause and the twelfth button never turn.
        for (u32 b : {kA, kB, kHint, kMenu, kPause, kTwelfth}) {
            SCOPED_TRACE(testing::Message() << "orientation " << r.orientation << " button " << b);
            Controller c;
            EXPECT_EQ(Step(c, b), b);
        }
    }
}

TEST_F(ControllerTurning, SidewaysMapIsTurnedOnTopOfTheOrientation)
{
    // Upside down, right feeds the left entry, which the sideways map sends out as down.
    SetOrientation(3);
    Controller c;
    c.SetButtonMap(ButtonMapSideways);
    EXPECT_EQ(Step(c, kRight), kDown);
    // Upside down, RS is swapped to LS, and the sideways map passes shoulders through unchanged.
    EXPECT_EQ(Step(c, kRS), kLS);
    EXPECT_EQ(Step(c, kHint), kPause);
}

TEST(ScriptController, MergeAddsScriptBitsAndLeavesTheCallersStateAlone)
{
    // true merges the script bits with the real buttons.
    ScriptController c(true);
    c.SetButtonPressed(kA, true);
    ControllerState real{kB, 7};
    c.Update(real);
    // Update leaves the caller's state unchanged; the merge happens only in the controller's own
    // masks.
    EXPECT_EQ(real.buttons, kB);
    EXPECT_EQ(real.extra, 7u);
    EXPECT_EQ(c.current, kA | kB);
    EXPECT_EQ(c.GetTriggeredButtons(0xFFF), kA | kB);
    // The script mask is not filtered by the argument.
    EXPECT_EQ(c.GetTriggeredButtons(kB), kA | kB);
    // With mask 0 only the script's A remains, which shows the argument filters the real buttons
    // but never the script bits.
    EXPECT_EQ(c.GetTriggeredButtons(0), kA);

    // Real A released, script A still set: A stays down.
    ControllerState none{0, 0};
    c.Update(none);
    // Real B went up while script A stayed set, so A is held and only B is released.
    EXPECT_EQ(c.current, kA);
    EXPECT_EQ(c.GetHeldButtons(0xFFF), kA);
    EXPECT_EQ(c.GetReleasedButtons(0xFFF), kB);

    c.SetButtonPressed(kA, false);
    c.Update(none);
    EXPECT_EQ(c.current, 0u);
    EXPECT_EQ(c.GetReleasedButtons(0xFFF), kA);
}

TEST(ScriptController, WithoutMergeTheRealButtonsAreIgnored)
{
    // false: current comes only from the script, and the real A|B is ignored.
    ScriptController c(false);
    c.SetButtonPressed(kHint | kUp, true);
    ControllerState real{kA | kB, 0};
    c.Update(real);
    EXPECT_EQ(c.current, kHint | kUp);
    EXPECT_EQ(c.scriptCurrent, kHint | kUp);
    EXPECT_EQ(c.GetTriggeredButtons(0), kHint | kUp);
    // SetButtonMap's Clear is the script controller's own: the script bits go too.
    c.SetButtonMap(ButtonMapSideways);
    EXPECT_EQ(c.scriptState.buttons, 0u);
    c.Update(real);
    EXPECT_EQ(c.current, 0u);
    c.SetButtonPressed(kHint | kUp, true);
    c.Update(real);
    // The sideways map applies to script bits too: hint becomes pause and up becomes left.
    EXPECT_EQ(c.current, kPause | kLeft);
}

TEST(ScriptController, SetStateDrivesTheMasksFromTheGivenState)
{
    ScriptController c(false);
    // SetState drives the masks from the given state, so B is current and triggered in the same
    // call.
    c.SetState(ControllerState{kB, 0});
    EXPECT_EQ(c.current, kB);
    EXPECT_EQ(c.triggered, kB);
    EXPECT_EQ(c.GetTriggeredButtons(0xFFF), kB);
    c.SetState(ControllerState{0, 0});
    EXPECT_EQ(c.GetReleasedButtons(0xFFF), kB);
}

TEST(ScriptController, ClearDropsTheScriptAndWithMergeTheButtons)
{
    ScriptController merged(true);
    merged.SetButtonPressed(kA, true);
    ControllerState real{kB, 0};
    merged.Update(real);
    merged.Clear();
    EXPECT_EQ(merged.scriptState.buttons, 0u);
    EXPECT_EQ(merged.scriptCurrent | merged.scriptTriggered | merged.scriptHeld, 0u);
    // With merge, Clear empties the script state, the script masks and the controller masks.
    EXPECT_EQ(merged.current | merged.triggered, 0u);

    ScriptController alone(false);
    alone.SetButtonPressed(kA, true);
    alone.Update(real);
    // Clear still empties the script state here, but current keeps kA.
    alone.Clear();
    EXPECT_EQ(alone.scriptState.buttons, 0u);
    // Without merge the controller part is left as it was.
    EXPECT_EQ(alone.current, kA);
}

}  // namespace
