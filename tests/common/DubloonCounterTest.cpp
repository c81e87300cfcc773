// The doubloon counter under the virtual clock: the count-up's cadence and
// hold, amounts won at every stage, the badge check, the printed number and
// the spoken total, played through the sound manager and the audio stand-in.

#include "common/DubloonCounter.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/common/ActivityServicesFixture.h"
#include "tests/support/ContentReferences.h"
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

using game::DubloonCounter;

namespace {

// Tests DubloonCounter by writing its two-sequence art in SetUp and then driving it frame by frame
// with Step, which advances the title clock and passes the same milliseconds to Update as seconds.
// Make stores a saved total before it builds the counter, so each test starts from a known Save()
// value. The shown count starts at that total, and GetVoFromDoubloonAmount reads the save. Listen
// steps until the voice device has been quiet for ten frames and returns the clips that started,
// which the speech tests compare in order. kIdleFrames is the length of the Idle sequence, which
// must play through before the count-up takes its first step.
const int kIdleFrames = 4;

class DubloonCounterTest : public bvtest::ActivityServicesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the art is written into its AnimFolder and the
        // clip list is given to it.
        bvtest::ActivityServicesTest::SetUp();
        // 64 x 32, anchored on its centre; the number goes 6 pixels above it.
        bvtest::AnimFileBuilder b;
        // Both sequences carry the same Origin and Dubloon points and the same bounds. Highlight
        // is the sequence a tap switches to while the total is spoken.
        b.AddSequence("Idle")
            .AddFrames(kIdleFrames, 64, 32, {200, 160, 0, 255})
            .AddPoint("Origin", 32, 16)
            .AddPoint("Dubloon", 32, 10)
            .AddRect("_bounds", 0, 0, 64, 32);
        b.AddSequence("Highlight")
            .AddFrames(3, 64, 32, {255, 255, 0, 255})
            .AddPoint("Origin", 32, 16)
            .AddPoint("Dubloon", 32, 10)
            .AddRect("_bounds", 0, 0, 64, 32);
        b.WriteTo(AnimFolder(), "DubloonCounterAssets");
        // These are the clips the speech tests expect to hear. ATapSpeaksTheSavedTotal later
        // checks that the debug log reports no failure.
        Clips({"QTNA0224", "QTNA0225", "QTNA0228b", "QTNA0235", "QTNA0298", "QTNA0300", "QTNA0328", "QTNA0329",
               "QTNA0329b", "QTNA0329h", "QTNA0330", "QTNA0330b", "QTNA0330h"});
    }
    void TearDown() override
    {
        // The counter is destroyed before the base TearDown, so its destructor still finds the
        // engine from which it removes its two animations.
        counter_.reset();
        bvtest::ActivityServicesTest::TearDown();
    }

    DubloonCounter& Make(bv::u32 savedTotal)
    {
        // The old counter goes first, so two counters never hold animations in the engine at the
        // same time.
        counter_.reset();
        Save().SetData_Dubloons(savedTotal);
        // The counter is built after SetData_Dubloons, so it starts from savedTotal.
        counter_.reset(new DubloonCounter(*animData_, &engine_));
        return *counter_;
    }

    /// One title frame of ms, then the counter's update with ms as seconds.
    void Step(bv::u32 ms)
    {
        // Frame moves the virtual clock and the engine by ms, and Update then receives the same
        // span; for example, 250 ms becomes Fixed 0.25 s. This keeps the counter's timers and the
        // Idle animation in step.
        Frame(ms);
        counter_->Update(bv::Fixed(double(ms) / 1000.0));
    }

    /// Frames of 33 ms until no voice plays and none starts for a while;
    /// the clips started meanwhile.
    std::vector<std::string> Listen(int maxFrames = 120)
    {
        int quiet = 0;
        // Listening stops after ten silent frames in a row (330 ms) or after maxFrames. Any
        // playing voice resets the quiet run, so a gap between clips shorter than that does not
        // end it.
        for (int f = 0; f < maxFrames && quiet < 10; ++f) {
            Step(33);
            quiet = device::PlayingVoiceCount() == 0 ? quiet + 1 : 0;
        }
        return bvtest::StartedClips();
    }

    // The position is in screen pixels, converted to Fixed for StylusDown.
    void Tap(int x, int y) { counter_->StylusDown(bv::Vector2(bv::Fixed(x), bv::Fixed(y))); }

    // Tests compare this with bv::HashString of a sequence name.
    bv::u32 CurrentSequence() const { return counter_->GetCounterAnimation()->GetCurrentSequenceHash(); }

    // The fixture holds the counter so that Make and TearDown decide when its destructor runs.
    std::unique_ptr<DubloonCounter> counter_;
};

TEST_F(DubloonCounterTest, CountsOneDoubloonPerIntervalOnceIdleHasEndedThenHolds)
{
    // Frames per step: the step timer must pass 0.5 s strictly, and the
    // excess is dropped. Frames of the two-second hold after the last step:
    // 0.1 s is raw 6553, so twenty of them leave 12 raw of the hold.
    const struct {
        // At 250 ms the step timer reads 0.25, 0.5 and 0.75, and only the third frame passes 0.5
        // strictly, so a step takes three frames. At 600 ms every frame passes 0.5, and the excess
        // is dropped, so a step takes one frame. For the hold, eight 250 ms frames add up to
        // exactly 2.0 s. Three 600 ms frames give only 1.8 s, so a fourth frame is needed.
        bv::u32 ms;
        int framesPerStep;
        int holdFrames;
    } cases[] = {{250, 3, 8}, {500, 2, 4}, {600, 1, 4}, {100, 6, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        DubloonCounter& counter = Make(10);
        EXPECT_EQ(counter.GetShownCount(), 10u);
        counter.AddDubloons(3);
        // AddDubloons only queues the amount. The counter starts running on its next Update.
        EXPECT_FALSE(counter.IsRunning());
        EXPECT_EQ(Save().GetData_Dubloons(), 10u) << "queued, not yet saved";

        int idleEnded = -1;
        int lastStep = -1;
        int frame = 0;
        for (; frame < 200; ++frame) {
            Step(c.ms);
            // The first Update both starts the count-up and commits the queued 3 to the save.
            if (frame == 0) {
                EXPECT_TRUE(counter.IsRunning());
                EXPECT_EQ(Save().GetData_Dubloons(), 13u) << "committed as the count-up starts";
            }
            // idleEnded records the first frame on which the single pass of Idle reports that it
            // has ended.
            if (idleEnded < 0 && counter.GetCounterAnimation()->IsAnimEnded())
                idleEnded = frame;
            if (idleEnded < 0) {
                EXPECT_EQ(counter.GetShownCount(), 10u) << "frame " << frame;
                continue;
            }
            // The frame on which Idle ends already feeds the step timer, hence the +1. At 600 ms
            // the first doubloon shows on that very frame, and at 500 ms it shows one frame later.
            // min caps the steps at the 3 that were added.
            const int steps = std::min(3, (frame - idleEnded + 1) / c.framesPerStep);
            EXPECT_EQ(counter.GetShownCount(), 10u + bv::u32(steps)) << "frame " << frame;
            if (steps == 3 && lastStep < 0)
                lastStep = frame;
            // The loop breaks on the first frame that is not running, so frame is the last frame
            // of the hold.
            if (!counter.IsRunning())
                break;
        }
        // The single pass of "Idle" (four frames at 12 a second) comes first.
        EXPECT_GE(idleEnded, kIdleFrames - 1);
        // frame - lastStep counts the frames after the one that showed the final doubloon, which
        // is the holdFrames column.
        EXPECT_EQ(frame - lastStep, c.holdFrames);
        EXPECT_EQ(counter.GetShownCount(), 13u);
        EXPECT_EQ(Save().GetData_Dubloons(), 13u);
    }
}

TEST_F(DubloonCounterTest, AmountsWonAtAnyStageAreSavedOnceAndTheCountEndsOnTheTotal)
{
    // In each stage 4 more is added to the queued 3 on top of a saved 10: before the first Update,
    // when the shown count is 11 (mid count-up), or when it is 13 (holding).
    enum Stage { kTwiceBeforeTheStart, kWhileCounting, kWhileHolding };
    for (Stage stage : {kTwiceBeforeTheStart, kWhileCounting, kWhileHolding}) {
        SCOPED_TRACE(stage);
        DubloonCounter& counter = Make(10);
        counter.AddDubloons(3);
        if (stage == kTwiceBeforeTheStart)
            counter.AddDubloons(4);
        // The first stage has already made both calls, so it starts as added.
        bool added = stage == kTwiceBeforeTheStart;
        for (int frame = 0; frame < 100; ++frame) {
            Step(500);
            const bool counting = counter.IsRunning() && counter.GetShownCount() == 11u;
            const bool holding = counter.IsRunning() && counter.GetShownCount() == 13u;
            if (!added && ((stage == kWhileCounting && counting) || (stage == kWhileHolding && holding))) {
                counter.AddDubloons(4);
                // Unlike the queued amount checked in the first test, an amount added while the
                // counter runs reaches the save immediately.
                EXPECT_EQ(Save().GetData_Dubloons(), 17u) << "saved at once";
                added = true;
            }
            // The loop waits until the later 4 has also been counted and held.
            if (added && !counter.IsRunning())
                break;
        }
        EXPECT_TRUE(added);
        EXPECT_FALSE(counter.IsRunning());
        EXPECT_EQ(Save().GetData_Dubloons(), 17u);
        EXPECT_EQ(counter.GetShownCount(), 17u);
        // Nothing is left over for a later count-up.
        for (int frame = 0; frame < 10; ++frame)
            Step(500);
        EXPECT_FALSE(counter.IsRunning());
        EXPECT_EQ(Save().GetData_Dubloons(), 17u);
        EXPECT_EQ(counter.GetShownCount(), 17u);
    }
}

TEST_F(DubloonCounterTest, EveryCommittedTotalRunsTheBadgeCheck)
{
    DubloonCounter& counter = Make(15);
    counter.AddDubloons(10);
    EXPECT_FALSE(Save().GetData_Badge(25));
    // The first Update commits 15 + 10 = 25, and the badge check runs on that total.
    Step(500);
    EXPECT_TRUE(Save().GetData_Badge(25)) << "25 doubloons";
    EXPECT_FALSE(Save().GetData_Badge(26));
    // This add happens while the counter runs, so 45 is committed and checked at once, with no
    // Step in between.
    counter.AddDubloons(20);
    EXPECT_TRUE(Save().GetData_Badge(26)) << "45 doubloons, while running";
    // The device's badge log for player 0 must list exactly these ids, in this order.
    EXPECT_EQ(device::BadgesAdded(0), (std::vector<uint32_t>{26, 27}));
}

TEST_F(DubloonCounterTest, TheShownCountIsPrintedOnTheDubloonPointUnlessHidden)
{
    DubloonCounter& counter = Make(1234);
    // One Step lays out the text.
    Step(33);
    const bv::TextSurface& text = counter.GetTextSurface();
    ASSERT_EQ(text.GetRuns().size(), 1u);
    const bv::TextSurface::TextRun& run = text.GetRuns()[0];
    // Screen centre (160, 120) holds the origin (32, 16); "Dubloon" is (32, 10).
    EXPECT_EQ(run.rectangle.left, bv::Fixed(160));
    EXPECT_EQ(run.rectangle.top, bv::Fixed(114));
    // Eight triangles are two per digit glyph, so 1234 gives 8.
    EXPECT_EQ(run.triangles, 8u) << "four digits";
    EXPECT_EQ(run.properties.colour.x.raw, 9804);
    EXPECT_EQ(run.properties.colour.y.raw, 18835);
    EXPECT_EQ(run.properties.colour.z.raw, 29929);
    EXPECT_EQ(run.properties.hAlign, bv::u32(bv::TextProperties::eHCentre));
    EXPECT_EQ(run.properties.vAlign, bv::u32(bv::TextProperties::eVCentre));
    EXPECT_EQ(text.GetPosition().z, bv::Fixed(0));
    // The text surface spans the whole 320 x 240 screen.
    EXPECT_EQ(text.GetWidth(), 320u);
    EXPECT_EQ(text.GetHeight(), 240u);

    // Hidden: nothing printed, yet the count-up goes on.
    counter.SetVisible(false);
    // The count-up started by this add still commits and advances while the counter is hidden.
    counter.AddDubloons(2);
    int frame = 0;
    do {
        Step(500);
        EXPECT_TRUE(text.GetRuns().empty());
    } while (counter.IsRunning() && ++frame < 40);
    // 1234 + 2 is reached with no run ever printed.
    EXPECT_EQ(counter.GetShownCount(), 1236u);
    counter.SetVisible(true);
    Step(33);
    // One Step after SetVisible(true) prints the number again.
    ASSERT_EQ(text.GetRuns().size(), 1u);
}

TEST_F(DubloonCounterTest, TheDestructorTakesBothAnimationsOutOfTheEngine)
{
    Make(0);
    // The counter adds two animations to the engine, and GetCounterAnimation is one of them.
    EXPECT_EQ(engine_.GetAnimationCount(), 2u);
    EXPECT_TRUE(engine_.HasAnimation(counter_->GetCounterAnimation()));
    counter_.reset();
    EXPECT_EQ(engine_.GetAnimationCount(), 0u);
    // The engine runs on without the counter.
    Frame(33);
}

TEST_F(DubloonCounterTest, ATapSpeaksTheSavedTotal)
{
    // Each case lists only the clips between the fixed first and last clips. The remainder clip
    // follows the rule in ClipTablesFollowTheNumberRules, so 71 gives 229 + 71 = QTNA0300. For 171
    // in en-gb the hundreds clip is GetHundredNumberVo(1, false), which is QTNA0330. Totals 100
    // and 300 have no remainder and use the same clip in both locales.
    const struct {
        bv::u32 total;
        const char* locale;
        std::vector<std::string> middle;
    } cases[] = {
        {0, "en-us", {"QTNA0228b"}},
        {7, "en-us", {"QTNA0235"}},
        {70, "en-us", {"QTNA0298"}},
        {71, "en-us", {"QTNA0300"}},
        {171, "en-us", {"QTNA0329", "QTNA0300"}},
        {171, "en-gb", {"QTNA0330", "QTNA0300"}},
        {300, "en-us", {"QTNA0329b"}},
        {300, "en-gb", {"QTNA0329b"}},
        {100, "en-gb", {"QTNA0329"}},
        {999, "en-us", {"QTNA0329h", "QTNA0328"}},
        {999, "en-gb", {"QTNA0330h", "QTNA0328"}},
        // Past the tables: spoken as 999.
        {1000, "en-us", {"QTNA0329h", "QTNA0328"}},
        {1234, "en-gb", {"QTNA0330h", "QTNA0328"}},
        {0xFFFFFFFFu, "en-us", {"QTNA0329h", "QTNA0328"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " " + c.locale);
        device::SetLocale(c.locale);
        Make(c.total);
        Step(33);  // drawn once, so the hit test has tiles
        // The log is cleared so that only the tap's audio calls are checked.
        device::ClearAudioCalls();
        // The screen centre is where the counter's origin sits.
        Tap(160, 120);
        Step(33);
        // One Step after the tap, the counter plays Highlight.
        EXPECT_EQ(CurrentSequence(), bv::HashString("Highlight"));
        std::vector<std::string> expected = {"QTNA0224"};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back("QTNA0225");
        EXPECT_EQ(Listen(), expected);
        // Once the speech ends, the counter returns to Idle.
        EXPECT_EQ(CurrentSequence(), bv::HashString("Idle"));
        // Every file started for the spoken total uses priority 100.
        for (const device::AudioCall& call : device::AudioCalls()) {
            if (call.kind == device::AudioCall::StartFile) {
                EXPECT_EQ(call.priority, 100);
            }
        }
    }
    // This is checked once, across all cases.
    for (const std::string& line : device::DebugLines())
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
}

TEST_F(DubloonCounterTest, ATapElsewhereLeavesTheSpeechAndASecondTapRestartsIt)
{
    Make(7);
    Step(33);
    device::ClearAudioCalls();
    Tap(160, 120);
    for (int f = 0; f < 10; ++f)
        Step(33);
    // The counter spans x 128 to 192 and y 104 to 136 around the centre, so (20, 20) and (193,
    // 120) both miss it, and the speech runs on untouched.
    Tap(20, 20);
    Tap(193, 120);
    EXPECT_EQ(Listen(), (std::vector<std::string>{"QTNA0224", "QTNA0235", "QTNA0225"}));

    device::ClearAudioCalls();
    Tap(160, 120);
    for (int f = 0; f < 3; ++f)
        Step(33);
    // (130, 110) lies inside the counter, so the speech restarts. The opening clip is heard twice
    // because the first run was cut off after it.
    Tap(130, 110);
    EXPECT_EQ(Listen(), (std::vector<std::string>{"QTNA0224", "QTNA0224", "QTNA0235", "QTNA0225"}));
}

TEST_F(DubloonCounterTest, ClearSequencerStopsTheSpeechAndPlaysIdle)
{
    Make(7);
    Step(33);
    device::ClearAudioCalls();
    Tap(160, 120);
    for (int f = 0; f < 3; ++f)
        Step(33);
    // Three frames after the tap, the opening clip is still playing.
    ASSERT_EQ(device::PlayingVoiceCount(), 1u);
    // ClearSequencer takes effect without a Step: Idle restarts at frame 0, and nothing after the
    // opening clip is started.
    counter_->ClearSequencer();
    EXPECT_EQ(CurrentSequence(), bv::HashString("Idle"));
    EXPECT_EQ(counter_->GetCounterAnimation()->GetCurrentFrame(), 0u);
    EXPECT_EQ(Listen(), (std::vector<std::string>{"QTNA0224"}));
}

TEST_F(DubloonCounterTest, ClipTablesFollowTheNumberRules)
{
    DubloonCounter& counter = Make(0);
    for (bv::u32 total = 0; total <= 999; ++total) {
        Save().SetData_Dubloons(total);
        // GetVoFromDoubloonAmount depends only on the remainder, except for a total of 0.
        const bv::u32 r = total % 100;
        char expected[16] = "";
        if (total == 0)
            std::snprintf(expected, sizeof expected, "QTNA0228b");
        else if (r != 0)
            std::snprintf(expected, sizeof expected, "QTNA0%u", unsigned(r <= 70 ? 228 + r : 229 + r));
        // Worked examples: 170 has r = 70, giving 228 + 70 = QTNA0298. 171 has r = 71, giving 229
        // + 71 = QTNA0300. 100 has r = 0 and a non-zero total, giving an empty string.
        ASSERT_EQ(counter.GetVoFromDoubloonAmount(), expected) << total;
        // Remainders 1 to 70 map to 229 to 298 and 71 to 99 map to 300 to 328, so 299 never comes
        // up.
        ASSERT_NE(counter.GetVoFromDoubloonAmount(), "QTNA0299") << total;
    }
    const char* const hundreds[] = {"QTNA0329",  "QTNA0329a", "QTNA0329b", "QTNA0329c", "QTNA0329d",
                                    "QTNA0329e", "QTNA0329f", "QTNA0329g", "QTNA0329h"};
    // Only the exact string "en-gb" selects the other forms. "en-GB" and "en-gb " (with a trailing
    // space) get the en-us clips.
    for (const char* locale : {"en-us", "en-gb", "en-GB", "en-gb "}) {
        device::SetLocale(locale);
        const bool gb = std::string(locale) == "en-gb";
        for (bv::u32 h = 1; h <= 9; ++h) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(h));
            EXPECT_EQ(counter.GetHundredNumberVo(h, true), hundreds[h - 1]);
            // h = 1 gives QTNA0330, and h = 2 to 9 add the letters a to h.
            std::string lead = std::string("QTNA0330") + (h == 1 ? "" : std::string(1, char('a' + h - 2)));
            EXPECT_EQ(counter.GetHundredNumberVo(h, false), gb ? lead : hundreds[h - 1]);
        }
        // Hundreds outside 1 to 9 give an empty string.
        EXPECT_EQ(counter.GetHundredNumberVo(0, false), "");
        EXPECT_EQ(counter.GetHundredNumberVo(10, true), "");
    }
}

TEST_F(DubloonCounterTest, EveryClipTheCounterCanSpeakIsInTheManifest)
{
    DubloonCounter& counter = Make(0);
    std::set<std::string> clips;
    // Totals 0 to 999 cover every remainder clip.
    for (bv::u32 total = 0; total <= 999; ++total) {
        Save().SetData_Dubloons(total);
        clips.insert(counter.GetVoFromDoubloonAmount());
    }
    for (const char* locale : {"en-us", "en-gb"}) {
        device::SetLocale(locale);
        for (bv::u32 h = 1; h <= 9; ++h)
            clips.insert({counter.GetHundredNumberVo(h, true), counter.GetHundredNumberVo(h, false)});
    }
    clips.erase("");
    // Remainders 0 to 99, hundreds and their "en-gb" forms.
    EXPECT_EQ(clips.size(), 100u + 9u + 9u);
    // The clips are filed under the DubloonCounter table and checked against the content manifest.
    // Each clip that is absent is reported as its own failure.
    bvtest::ContentReferences refs;
    refs.SetTable("DubloonCounter");
    for (const std::string& clip : clips)
        refs.Clip(clip);
    bvcontent::Manifest manifest;
    ASSERT_TRUE(manifest.Load(std::string(BV_SOURCE_DIR) + "/content/manifest.json"));
    for (const std::string& missing : refs.MissingFrom(manifest))
        ADD_FAILURE() << missing;
}

}  // namespace
