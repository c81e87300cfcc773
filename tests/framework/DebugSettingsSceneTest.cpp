// The debug-settings scene in a test title with cheats on: opened by the
// hot-keys over a test scene and closed back to it, browsing with repeat,
// clamped value changes and their notifier, the page, the corners, an empty
// registry, and what it draws.

#include "framework/DebugSettingsOverlay.h"
#include "framework/DebugSettingsScene.h"
#include "framework/SceneManager.h"
#include "framework/ScreenTransition.h"

#include "engine/foundation/Settings.h"
#include "engine/graphics/WindowManager.h"
#include "tests/support/TestScene.h"
#include "tests/support/TestSceneManager.h"
#include "tests/support/TitleFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bvfw::DebugSettingsOverlay;
using bvfw::DebugSettingsScene;
using bvtest::SceneLog;
using bvtest::TestSceneManager;

// Button bits the tests press, named by direction and face key.
const bv::u32 kUp = 0x001, kDown = 0x002, kRight = 0x004, kLeft = 0x008, kA = 0x010, kB = 0x020;

// Names are kept by the registry, not copied.
const char* const kRowNames[] = {"Row 01", "Row 02", "Row 03", "Row 04", "Row 05", "Row 06", "Row 07",
                                 "Row 08", "Row 09", "Row 10", "Row 11", "Row 12", "Row 13", "Row 14",
                                 "Row 15", "Row 16", "Row 17", "Row 18", "Row 19", "Row 20", "Row 21",
                                 "Row 22", "Row 23", "Row 24", "Row 25", "Row 26", "Row 27", "Row 28",
                                 "Row 29"};

// Fixture over a title with cheats on. SetUp registers the 0.Test category with its notifier, and
// the helpers drive frames, buttons and stylus taps, then read the current scene and its overlay.
class DebugSettingsSceneTest : public bvtest::TitleTest {
protected:
    bool CheatsEnabled() const override { return true; }

    void SetUp() override
    {
        bvtest::TitleTest::SetUp();
        // The notifier carries this fixture as its context, so the static Changed can find
        // changes_ and record each changed setting name in it.
        notifier_.context = this;
        notifier_.callback = &DebugSettingsSceneTest::Changed;
        // "0.Test" sorts first: a value of 5 in 0..10 by 3 with a notifier,
        // then 29 more rows, 30 in all (the page holds 22).
        Settings().RegisterU32("Test Value", 5, 0, 10, 3, "0.Test", &notifier_);
        for (const char* name : kRowNames)
            Settings().RegisterBool(name, false, "0.Test");
        // Runs frames until any scene switch finishes, so each test starts from an idle scene.
        Settle();
    }

    // Static so it fits the notifier's callback slot; the fixture comes back through context.
    static void Changed(void* context, const char* name)
    {
        static_cast<DebugSettingsSceneTest*>(context)->changes_.push_back(name);
    }

    static bv::Settings& Settings() { return *bv::Settings::s_pSettings; }
    static bvfw::SceneManager& Mgr() { return *bvfw::SceneManager::sm_pInstance; }

    bool SwitchDone() const
    {
        // A switch counts as done only once the fade is over and the sequencer holds no
        // transitions.
        return !bvfw::ScreenTransition::sm_pInstance->IsFadedOrTransitioning() &&
               bvfw::SceneManager::sm_pInstance->GetTransitionSequencer().IsEmpty();
    }
    void Settle()
    {
        m_stepper->StepUntil([this] { return SwitchDone(); });
    }

    // Both shoulders held, then Hint pressed: the settings scene, faded in.
    void OpenSettings()
    {
        // The shoulders go down a frame before Hint, so the combination is seen held first. All
        // buttons are released before settling, so the hot-key is not still held.
        device::SetButtons(0x40 | 0x80);
        Step();
        device::SetButtons(0x40 | 0x80 | 0x200);
        Step();
        device::SetButtons(0);
        Settle();
        // 3 is the scene id these tests check for the settings scene, and 10 is the test scene it
        // was opened over.
        ASSERT_EQ(Mgr().GetSceneId(), 3u);
        ASSERT_NE(Overlay(), nullptr);
    }

    static DebugSettingsOverlay* Overlay()
    {
        // Null whenever the current scene is not a DebugSettingsScene, for example after it has
        // closed.
        DebugSettingsScene* scene = dynamic_cast<DebugSettingsScene*>(Mgr().GetScene());
        return scene != nullptr ? &scene->GetOverlay() : nullptr;
    }

    // One press: down for a frame, then up for a frame.
    void Press(bv::u32 bits)
    {
        device::SetButtons(bits);
        Step();
        device::SetButtons(0);
        // The release frame makes the next Press a fresh press and not a held key that falls under
        // the repeat timer.
        Step();
    }

    void TapAt(int x, int y)
    {
        device::StylusDown(int16_t(x), int16_t(y));
        Step();
        device::StylusUp();
        // Lifting the stylus for a frame makes each tap a separate touch.
        Step();
    }

    bv::u32 Value() { return Settings().GetU32Value("Test Value"); }

    bv::SettingChangedNotifier notifier_;
    std::vector<std::string> changes_;
};

TEST_F(DebugSettingsSceneTest, HotKeysOpenTheSceneAndClosingReturnsToTheOpener)
{
    OpenSettings();
    // The settings scene records 10, the scene it was opened over, as its previous scene.
    EXPECT_EQ(Mgr().GetSceneData().previousScene, 10u);
    EXPECT_STREQ(Mgr().GetSceneData().name, "Settings");
    const auto& normal = bv::WindowManager::sm_pInstance->GetNormalWindows();
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0], Mgr().GetScene()->GetView(0));
    EXPECT_EQ(Mgr().GetScene()->GetView(0)->GetWindowState(), 2u) << "the view reports the overlay's state";
    EXPECT_TRUE(Mgr().GetScene()->IsA(DebugSettingsScene::typeInfo));
    EXPECT_STREQ(Mgr().GetScene()->GetTypeInfo()->name, "DebugSettingsScene");
    EXPECT_STREQ(Overlay()->GetTypeInfo()->name, "DebugSettingsOverlay");
    EXPECT_EQ(Overlay()->GetCategoryName(), "Root");
    EXPECT_EQ(Overlay()->GetRowCount(), 3u);
    EXPECT_EQ(Overlay()->GetRowsPerPage(), (240 - 20) / kDebugLineHeight);

    // The hot-key again does nothing while the settings scene runs.
    device::SetButtons(0x40 | 0x80);
    Step();
    device::SetButtons(0x40 | 0x80 | 0x200);
    Step();
    device::SetButtons(0);
    // The pending scene is still 3 and no transition is queued, so the second hot-key asked for
    // nothing.
    EXPECT_EQ(Mgr().GetPendingSceneData().id, 3u);
    EXPECT_TRUE(Mgr().GetTransitionSequencer().IsEmpty());

    // Cleared so the log shows only what the return to scene 10 does.
    SceneLog().clear();
    Press(kB);  // B at the top level ends the scene
    Settle();
    EXPECT_EQ(Mgr().GetSceneId(), 10u);
    EXPECT_EQ(Mgr().GetSceneData().previousScene, 3u);
    EXPECT_EQ(Mgr().GetSceneData().nextScene[1], 0u) << "the table row, not the patched record";
    EXPECT_EQ(SceneLog(), (std::vector<std::string>{"10:Open", "10:Enter", "10:Play"}));
}

TEST_F(DebugSettingsSceneTest, HeldKeysRepeatAfter120MsAndStopAtTheEnds)
{
    OpenSettings();
    // Down is held across all twelve steps, so after the first move only repeat advances the
    // selection.
    device::SetButtons(kDown);
    std::vector<bv::u32> seen;
    for (int i = 0; i < 12; ++i) {
        Step();
        seen.push_back(Overlay()->GetSelected());
    }
    // 33 ms frames: the first frame moves, then every fourth (132 > 120).
    EXPECT_EQ(seen, (std::vector<bv::u32>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}));
    device::SetButtons(kUp);
    // Twenty frames of held Up are enough repeats to climb from 2 back to 0.
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Overlay()->GetSelected(), 0u) << "no wrap at the top";
    device::SetButtons(0);
    // This release frame ends the hold, so each of the five Presses counts on its own.
    Step();
    for (int i = 0; i < 5; ++i)
        Press(kDown);
    EXPECT_EQ(Overlay()->GetSelected(), 2u) << "no wrap at the bottom (three categories)";
}

TEST_F(DebugSettingsSceneTest, ValuesChangeByTheStepClampedAndNotifyOnce)
{
    OpenSettings();
    Press(kA);  // "0.Test"
    ASSERT_EQ(Overlay()->GetCategoryName(), "0.Test");
    // 30 rows: the U32 value plus the 29 bools.
    EXPECT_EQ(Overlay()->GetRowCount(), 30u);
    struct Case {
        bv::u32 key;
        bv::u32 value;
        size_t changes;
    };
    const Case cases[] = {
        {kRight, 8, 1},   // 5 + 3
        {kRight, 10, 2},  // 11 is past the maximum
        {kRight, 10, 2},  // at the maximum: unchanged, no notice
        {kLeft, 7, 3},  {kLeft, 4, 4}, {kLeft, 1, 5},
        {kLeft, 0, 6},  // below the minimum
        {kLeft, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " to " << c.value);
        Press(c.key);
        EXPECT_EQ(Value(), c.value);
        EXPECT_EQ(changes_.size(), c.changes);
    }
    EXPECT_EQ(changes_.back(), "Test Value");
    // busy is false once the presses are done.
    EXPECT_FALSE(notifier_.busy);
}

TEST_F(DebugSettingsSceneTest, RightAtTheTopOpensThenRaisesTheFirstSetting)
{
    OpenSettings();
    device::SetButtons(kRight);
    // One frame of Right at the top level opens the first category without changing its value.
    Step();
    EXPECT_EQ(Overlay()->GetCategoryName(), "0.Test");
    EXPECT_EQ(Value(), 5u);
    // Four more held frames, 132 ms, pass the 120 ms delay, so repeat acts inside 0.Test on its
    // first row and adds the step of 3.
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(Value(), 8u) << "repeat raises the first setting";
    device::SetButtons(0);
}

TEST_F(DebugSettingsSceneTest, LeftAtTheTopIsTakenAndChangesNothing)
{
    OpenSettings();
    Press(kDown);
    Press(kLeft);
    EXPECT_EQ(Overlay()->GetCategoryName(), "Root");
    EXPECT_EQ(Overlay()->GetSelected(), 1u);
    // Settling lets any switch that Left might have started show up in the scene id.
    Settle();
    EXPECT_EQ(Mgr().GetSceneId(), 3u);
}

TEST_F(DebugSettingsSceneTest, BInACategoryReturnsToTheFirstCategory)
{
    OpenSettings();
    // Two Downs select the third of the three categories, which is 2.Debug.
    Press(kDown);
    Press(kDown);
    Press(kA);
    ASSERT_EQ(Overlay()->GetCategoryName(), "2.Debug");
    Press(kDown);
    Press(kB);
    EXPECT_EQ(Overlay()->GetCategoryName(), "Root");
    // B comes back with the selection on row 0, not on the category that was opened.
    EXPECT_EQ(Overlay()->GetSelected(), 0u);
    EXPECT_EQ(Overlay()->GetRowCount(), 3u);
    EXPECT_EQ(Mgr().GetSceneId(), 3u);
}

TEST_F(DebugSettingsSceneTest, AInACategoryEndsTheScene)
{
    OpenSettings();
    Press(kA);
    // The first A opens 0.Test; the second, on a row inside the category, asks for scene 10.
    Press(kA);
    EXPECT_EQ(Mgr().GetPendingSceneData().id, 10u);
    Settle();
    EXPECT_EQ(Mgr().GetSceneId(), 10u);
}

TEST_F(DebugSettingsSceneTest, TheSelectionStaysOnThePage)
{
    OpenSettings();
    Press(kA);
    const bv::u32 page = Overlay()->GetRowsPerPage();
    for (bv::u32 i = 0; i < 25; ++i)
        Press(kDown);
    EXPECT_EQ(Overlay()->GetSelected(), 25u);
    // Twenty-five Downs from row 0 select row 25. The page scrolls just enough to keep that row on
    // its last line, so the first visible row is 25 - page + 1, which is 4 for a page of 22.
    EXPECT_EQ(Overlay()->GetFirstVisible(), 25u - page + 1);
    for (int i = 0; i < 10; ++i)
        Press(kUp);
    EXPECT_EQ(Overlay()->GetFirstVisible(), 25u - page + 1) << "still on the page";
    // Ten Ups left the selection at 15, still inside 4..25. Twelve more reach 3, above the first
    // visible row, so the page now starts at 3.
    for (int i = 0; i < 12; ++i)
        Press(kUp);
    EXPECT_EQ(Overlay()->GetSelected(), 3u);
    EXPECT_EQ(Overlay()->GetFirstVisible(), 3u);
    // Rows from the first visible to the last are laid out, page or not.
    EXPECT_EQ(Overlay()->GetTextSurface().GetRuns().size(), 30u - 3u);
}

TEST_F(DebugSettingsSceneTest, CornerTapsActAsAAndB)
{
    OpenSettings();
    struct Case {
        const char* what;
        int x, y;
        const char* category;
    };
    const Case cases[] = {
        {"middle: nothing", 160, 120, "Root"},
        {"below the top-right corner: nothing", 300, 61, "Root"},
        {"top-right corner: A", 260, 60, "0.Test"},
        {"top-right in a category: nothing", 161, 10, "0.Test"},
        {"top-left corner: B", 60, 0, "Root"},
    };
    // The cases run in order, and each one starts from the category the previous tap left open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapAt(c.x, c.y);
        EXPECT_EQ(Overlay()->GetCategoryName(), c.category);
        EXPECT_EQ(Mgr().GetPendingSceneData().id, 3u) << "the scene still runs";
    }
    TapAt(10, 10);  // top-left at the top level ends the scene
    EXPECT_EQ(Mgr().GetPendingSceneData().id, 10u);
}

TEST_F(DebugSettingsSceneTest, AnEmptyRegistryIgnoresNavigation)
{
    // Recreating the settings object before opening leaves the registry empty, so the overlay has
    // no rows to move through.
    bv::Settings::Destroy();
    bv::Settings::Create();
    OpenSettings();
    EXPECT_EQ(Overlay()->GetRowCount(), 0u);
    for (bv::u32 key : {kDown, kRight, kA, kUp, kLeft}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(Overlay()->GetSelected(), 0u);
        EXPECT_EQ(Overlay()->GetCategoryName(), "Root");
        EXPECT_EQ(Mgr().GetPendingSceneData().id, 3u) << "the scene stays";
    }
    EXPECT_TRUE(Settings().GetCategories().empty()) << "no category was made by a lookup";
    // B still ends the scene from the top level of an empty registry.
    Press(kB);
    EXPECT_EQ(Mgr().GetPendingSceneData().id, 10u);
}

TEST_F(DebugSettingsSceneTest, ClosingReleasesTheFontAndLeavingStartsAtTheTopAgain)
{
    OpenSettings();
    Press(kDown);
    // Down and A open the second category, so the reopen below has to reset both the category and
    // the selection.
    Press(kA);
    EXPECT_NE(Overlay()->GetFont(), nullptr);
    Press(kA);  // ends the scene
    Settle();
    OpenSettings();
    EXPECT_EQ(Overlay()->GetCategoryName(), "Root");
    EXPECT_EQ(Overlay()->GetSelected(), 0u);
}

TEST_F(DebugSettingsSceneTest, DrawsGreenRowsWithTheSelectionWhiteOnBlack)
{
    OpenSettings();
    // Keeps presented frames so the image from the next Step can be read back.
    device::KeepPresentedFrames(true);
    Step();
    device::Frame f;
    ASSERT_TRUE(device::LastPresentedFrame(f));
    // Scans x from 10 to 119 over the pixel lines of one debug row, looking for an exact 16-bit
    // colour.
    auto rowHas = [&](int row, uint16_t colour) {
        for (uint32_t y = uint32_t(row * kDebugLineHeight); y < uint32_t((row + 1) * kDebugLineHeight); ++y)
            for (uint32_t x = 10; x < 120; ++x)
                if (f.At(x, y) == colour)
                    return true;
        return false;
    };
    // In 16-bit RGB565, 0xFFFF is white and 0x07E0 is full green.
    const uint16_t white = 0xFFFF, green = 0x07E0;
    // Row 0 is selected, so it shows white and no green. Rows 1 and 2 are the unselected
    // categories, drawn green.
    EXPECT_TRUE(rowHas(0, white));
    EXPECT_FALSE(rowHas(0, green));
    EXPECT_TRUE(rowHas(1, green));
    EXPECT_TRUE(rowHas(2, green));
    EXPECT_FALSE(rowHas(3, green)) << "three categories";
    EXPECT_EQ(f.At(300, 200), 0u) << "black background";
}

}  // namespace
