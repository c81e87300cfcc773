// The treasure room on the real title and the placeholder content, with save
// records set through the accessors: what is locked and found for treasure
// indices none, 5 and 29 and the trophy's flag; the no-treasure prompt and
// the reminders' timing; the pop-up, its closing tap and the lines a tap
// queues (overlapping hot spots included); the sparkle of the newest
// treasure and the flag cleared on leaving; the scroll frame by frame, its
// arrival on the centre and the input it ignores.

#include "common/GameSaveGame.h"
#include "common/activity/a6/A6Scene.h"
#include "common/activity/a6/TreasurePiece.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/Button.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {

/// The room's state, for the tests.
struct A6SceneInspector {
    explicit A6SceneInspector(A6Scene& s) : scene(s) {}
    A6Scene& scene;

    bv::TileAnimation* Page(bv::u32 i) { return scene.m_pPages[i].get(); }
    bv::TileAnimation* PopUp() { return scene.m_pPopUp.get(); }
    bv::TileAnimation* Highlight() { return scene.m_pHighlight.get(); }
    bv::TileAnimation* Sparkle() { return scene.m_pSparkle.get(); }
    bv::TileAnimation* Arrows() { return scene.m_pArrows.get(); }
    bv::TileAnimation* BackButton() { return scene.m_pBackButton->GetAnimation(); }
    bv::u32& IdleTime() { return scene.m_iIdleTime; }
    bv::s32 TreasureIndex() const { return scene.m_iTreasureIndex; }
    bool SequenceEmpty() { return scene.m_QuestionManager.GetSequencer().IsEmpty(); }
};

}  // namespace game

namespace {

using bvtest::ActivityDriver;
using game::A6Scene;
using game::A6SceneInspector;

constexpr bv::u32 kScene = 18;
constexpr bv::u32 kW = 320;
constexpr const char* kClick = "h_OROM_MenuSelectSfx_6";

class A6SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the reminders' half minutes in fewer sanitised frames.
        options.frameMs = kFrameMs;
        return options;
    }
    static constexpr uint32_t kFrameMs = 100;

    struct Save {
        uint32_t treasure = 0xFFFFFFFFu;
        bool trophy = false;
        bool newTreasure = false;
    };

    /// Starts the title, sets the record and opens the room.
    A6Scene& Open(const Save& save)
    {
        ActivityDriver& d = Driver();
        d.Start();
        SetRecord(save);
        EXPECT_TRUE(d.Open(kScene));
        A6Scene* scene = d.SceneAs<A6Scene>();
        EXPECT_NE(scene, nullptr);
        opened_ = device::ClockNow();
        return *scene;
    }
    static void SetRecord(const Save& save)
    {
        game::GameSaveGame* record = game::GameSaveGame::s_pSaveGame;
        record->SetData_CurrentTreasure(save.treasure);
        record->SetData_TeamworkTrophy(save.trophy);
        record->SetData_NewRoomTreasure(save.newTreasure);
    }

    bool Alive(A6Scene& scene) { return Driver().Scene() == static_cast<bv::Scene*>(&scene); }

    /// Clip names of a category from position from on.
    std::vector<std::string> ClipsOf(bv::u32 category, size_t from = 0)
    {
        std::vector<std::string> names;
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            if (clips[i].category == category)
                names.push_back(clips[i].name);
        return names;
    }
    size_t Count(const std::string& name)
    {
        const std::vector<std::string> all = Driver().ClipNames();
        return size_t(std::count(all.begin(), all.end(), name));
    }
    /// Device clock, relative to the opening, at which the clip first started; -1 when never.
    int64_t StartOf(const std::string& name, size_t from = 0)
    {
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            if (clips[i].name == name)
                return int64_t(clips[i].ms) - int64_t(opened_);
        return -1;
    }

    /// Taps the centre of the page's rectangle.
    void TapRect(const bv::TileAnimation& page, const char* rect)
    {
        const bv::Rectangle r = page.GetRect(bv::HashString(rect), -1, bv::AnimInfo::kCurrentSequence);
        Driver().Tap(((r.left + r.right) / bv::Fixed(2)).ToInt(), ((r.top + r.bottom) / bv::Fixed(2)).ToInt());
    }
    bool TapPiece(A6Scene& scene, bv::u32 index)
    {
        return Driver().TapAnimation(*scene.GetTreasurePiece(index)->GetAnimation());
    }
    static bool Locked(A6Scene& scene, bv::u32 index)
    {
        const game::TreasurePiece& piece = *scene.GetTreasurePiece(index);
        const std::string name = piece.GetInfo().name;
        const bv::u32 sequence = piece.GetAnimation()->GetCurrentSequenceHash();
        EXPECT_EQ(piece.GetInfo().unlocked, sequence == bv::HashString(name.c_str())) << name;
        return sequence == bv::HashString((name + "_Locked").c_str());
    }

    /// Leaves by the back button; true when the room is gone.
    bool Leave(A6Scene& scene)
    {
        ActivityDriver& d = Driver();
        A6SceneInspector room(scene);
        if (!d.TapAnimation(*room.BackButton()))
            return false;
        if (d.StepUntil([&] { return !d.DoneReasons().empty(); }, 300) < 0)
            return false;
        EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eLeave);
        return d.StepUntil([&] { return !Alive(scene); }, 300) >= 0;
    }

    uint32_t opened_ = 0;
};

TEST_F(A6SceneTest, NoTreasureLocksAllButTheTrophyPromptsOnceAndRemindsAfterTwentySeconds)
{
    ActivityDriver& d = Driver();
    Save save;
    save.trophy = true;
    A6Scene& scene = Open(save);
    A6SceneInspector room(scene);
    EXPECT_EQ(room.TreasureIndex(), -1);
    for (bv::u32 i = 0; i < A6Scene::kTrophy; ++i)
        EXPECT_TRUE(Locked(scene, i)) << i;
    EXPECT_FALSE(Locked(scene, A6Scene::kTrophy));
    EXPECT_EQ(room.Highlight()->GetCurrentSequenceHash(), bv::HashString("EX2_TeamTreasureHunt_Open"));
    EXPECT_TRUE(room.Highlight()->IsVisible());
    // The room's own music.
    bv::StreamingSound* music = bv::SoundManager::sm_pInstance->GetBackgroundMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->GetName().find("MUS_TreasureRoom"), std::string::npos) << music->GetName();

    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    EXPECT_FALSE(room.Highlight()->IsVisible());
    EXPECT_EQ(ClipsOf(1), (std::vector<std::string>{"QTNA0221", "QTNA0222"}));
    // Nothing sparkles without a new treasure.
    EXPECT_FALSE(room.Sparkle()->IsVisible());

    // The first reminder: the back button selected while "QTNA1105" plays.
    ASSERT_GT(d.StepUntil([&] { return Count("QTNA1105") == 1; }, 900), 0);
    const int64_t first = StartOf("QTNA1105");
    EXPECT_GE(first, 19000);
    EXPECT_LE(first, 20500);
    EXPECT_EQ(room.BackButton()->GetCurrentSequenceHash(), bv::HashString("Select"));
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    d.Step();
    EXPECT_EQ(room.BackButton()->GetCurrentSequenceHash(), bv::HashString("Active"));
    EXPECT_EQ(ClipsOf(1), (std::vector<std::string>{"QTNA0221", "QTNA0222", "QTNA1105"}));

    // A locked treasure says the one line, with the click queued before it.
    d.ClearClips();
    ASSERT_TRUE(TapPiece(scene, 3));
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    EXPECT_EQ(ClipsOf(1), (std::vector<std::string>{kClick, "QTNA0223"}));
    EXPECT_FALSE(room.PopUp()->IsVisible());

    ASSERT_TRUE(Leave(scene));
    EXPECT_FALSE(game::GameSaveGame::s_pSaveGame->GetData_NewRoomTreasure());
}

TEST_F(A6SceneTest, FoundTreasuresShowTheirPopUpTheNewestSparklesAndLeavingClearsTheFlag)
{
    ActivityDriver& d = Driver();
    Save save;
    save.treasure = 5;
    save.newTreasure = true;
    A6Scene& scene = Open(save);
    A6SceneInspector room(scene);
    for (bv::u32 i = 0; i < A6Scene::kPieceCount; ++i)
        EXPECT_EQ(Locked(scene, i), i > 5) << i;
    EXPECT_FALSE(room.Highlight()->IsVisible());
    EXPECT_TRUE(room.SequenceEmpty());
    // The doubloon lookups read the record.
    game::GameSaveGame::s_pSaveGame->SetData_Dubloons(107);
    EXPECT_EQ(scene.GetVoFromDoubloonAmount(), "QTNA0235");
    game::GameSaveGame::s_pSaveGame->SetData_Dubloons(100);
    EXPECT_EQ(scene.GetVoFromDoubloonAmount(), "");
    EXPECT_EQ(scene.GetHundredNumberVo(9), "QTNA0345");

    // The newest treasure sparkles at its point, in front.
    d.Step();
    const bv::TileAnimation& newest = *scene.GetTreasurePiece(5)->GetAnimation();
    const bv::Vector3 point = newest.GetPoint(bv::HashString("TreasureHighlight"), -1, bv::AnimInfo::kCurrentSequence);
    ASSERT_TRUE(room.Sparkle()->IsVisible());
    EXPECT_EQ(room.Sparkle()->GetPosition(), bv::Vector3(point.x, point.y, bv::Fixed()));

    // A found treasure: the pop-up shows it and its name follows the click;
    // the sparkle waits.
    ASSERT_TRUE(TapPiece(scene, 3));
    EXPECT_TRUE(room.PopUp()->IsVisible());
    EXPECT_EQ(room.PopUp()->GetCurrentSequenceHash(), bv::HashString("TennisRacket"));
    EXPECT_FALSE(room.Sparkle()->IsVisible());
    ASSERT_GT(d.StepUntil([&] { return Count("QTTV0063") == 1; }, 300), 0);
    EXPECT_EQ(ClipsOf(1), (std::vector<std::string>{kClick, "QTTV0063"}));
    // The next tap (on another treasure) only closes it, with the click at once.
    const size_t before = d.Clips().size();
    ASSERT_TRUE(TapPiece(scene, 4));
    EXPECT_FALSE(room.PopUp()->IsVisible());
    EXPECT_TRUE(room.Sparkle()->IsVisible());
    EXPECT_EQ(ClipsOf(10, before), std::vector<std::string>{kClick});
    EXPECT_TRUE(ClipsOf(1, before).empty());
    EXPECT_FALSE(room.SequenceEmpty()) << "the name line goes on";

    // Overlapping hot spots: treasure 4 laid over 3, a tap hits both and only
    // the later one's lines are heard; the line that played is cut.
    ASSERT_TRUE(TapPiece(scene, 3));
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 300), 0);
    d.Step();
    ASSERT_FALSE(room.PopUp()->IsVisible());
    game::TreasurePiece& four = *scene.GetTreasurePiece(4);
    const bv::Vector2 was = four.GetPosition();
    // Their pictures sit apart in the page: bring 4's hot spot onto 3's.
    const auto hotspot = [&](bv::u32 i) {
        return scene.GetTreasurePiece(i)->GetAnimation()->GetRect(bv::HashString("Hotspot0"), -1,
                                                                  bv::AnimInfo::kCurrentSequence);
    };
    const bv::Rectangle r3 = hotspot(3);
    const bv::Rectangle r4 = hotspot(4);
    four.SetPosition(bv::Vector2(was.x + r3.left - r4.left, was.y + r3.top - r4.top));
    d.Step();
    d.ClearClips();
    ASSERT_TRUE(TapPiece(scene, 3));
    EXPECT_EQ(room.PopUp()->GetCurrentSequenceHash(), bv::HashString("Boomerang"));
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 300), 0);
    EXPECT_EQ(ClipsOf(1), (std::vector<std::string>{kClick, "QTQN0058"}));
    four.SetPosition(was);

    // With a treasure found the first reminder came after about 10 s.
    ASSERT_GT(d.StepUntil([&] { return Count("QTNA1105") == 1; }, 900), 0);

    ASSERT_TRUE(Leave(scene));
    EXPECT_FALSE(game::GameSaveGame::s_pSaveGame->GetData_NewRoomTreasure());
    // The next visit: nothing sparkles.
    ASSERT_TRUE(d.Open(kScene));
    A6Scene* again = d.SceneAs<A6Scene>();
    ASSERT_NE(again, nullptr);
    d.Step(3);
    EXPECT_FALSE(A6SceneInspector(*again).Sparkle()->IsVisible());
}

TEST_F(A6SceneTest, RemindersComeEveryThirtyIdleSecondsAndWaitForTheLineHintAddsOneAtRest)
{
    ActivityDriver& d = Driver();
    Save save;
    save.treasure = 29;
    A6Scene& scene = Open(save);
    A6SceneInspector room(scene);
    for (bv::u32 i = 0; i < A6Scene::kTrophy; ++i)
        EXPECT_FALSE(Locked(scene, i)) << i;
    EXPECT_TRUE(Locked(scene, A6Scene::kTrophy));

    ASSERT_GT(d.StepUntil([&] { return Count("QTNA1105") == 1; }, 900), 0);
    const int64_t first = StartOf("QTNA1105");
    EXPECT_GE(first, 9000);
    EXPECT_LE(first, 10500);
    ASSERT_GT(d.StepUntil([&] { return Count("QTNA1105") == 2; }, 1200), 0);
    const std::vector<std::string> names = d.ClipNames();
    const size_t firstAt = size_t(std::find(names.begin(), names.end(), "QTNA1105") - names.begin());
    const int64_t second = StartOf("QTNA1105", firstAt + 1);
    EXPECT_GE(second - first, 30000);
    EXPECT_LE(second - first, 30000 + 2000);

    // Due while a line plays: on the first frame the sequence is empty.
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    const size_t from = d.Clips().size();
    ASSERT_TRUE(TapPiece(scene, 0));
    room.IdleTime() = 29990;
    bool overdueWhileBusy = false;
    ASSERT_GT(d.StepUntil(
                  [&] {
                      if (Count("QTNA1105") == 3)
                          return true;
                      overdueWhileBusy = overdueWhileBusy || (!room.SequenceEmpty() && room.IdleTime() > 30000);
                      return false;
                  },
                  600),
              0);
    EXPECT_TRUE(overdueWhileBusy);
    // It was queued in the frame that ended the line; its clip starts in the next.
    EXPECT_EQ(room.IdleTime(), kFrameMs);
    EXPECT_EQ(ClipsOf(1, from), (std::vector<std::string>{kClick, "QTTV0062", "QTNA1105"}));

    // Hint while a line plays: only the hint's own sound.
    ASSERT_FALSE(room.SequenceEmpty());
    d.ClearClips();
    d.Press(ActivityDriver::kHint);
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    EXPECT_EQ(Count("h_OROM_HintButtonSfx_6"), 1u);
    EXPECT_TRUE(ClipsOf(1).empty());
    // Hint at rest: the reminder too.
    d.Step();
    d.ClearClips();
    room.IdleTime() = 20000;
    d.Press(ActivityDriver::kHint);
    // Reset in the press's frame, then counted on through its two frames.
    EXPECT_EQ(room.IdleTime(), 2 * kFrameMs);
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    EXPECT_EQ(Count("h_OROM_HintButtonSfx_6"), 1u);
    EXPECT_EQ(ClipsOf(1), std::vector<std::string>{"QTNA1105"});
}

// A tap on a piece cuts the reminder's line, but the back button, lit up for
// the line, still goes back to its plain look.
TEST_F(A6SceneTest, ATapOnAPieceDuringTheReminderPutsTheBackButtonBack)
{
    ActivityDriver& d = Driver();
    Save save;
    save.treasure = 29;
    A6Scene& scene = Open(save);
    A6SceneInspector room(scene);
    ASSERT_GT(d.StepUntil([&] { return Count("QTNA1105") == 1; }, 900), 0);
    ASSERT_EQ(room.BackButton()->GetCurrentSequenceHash(), bv::HashString("Select"));
    const size_t from = d.Clips().size();
    ASSERT_TRUE(TapPiece(scene, 0));
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    EXPECT_EQ(ClipsOf(1, from), (std::vector<std::string>{kClick, "QTTV0062"}));
    EXPECT_EQ(room.BackButton()->GetCurrentSequenceHash(), bv::HashString("Active"));
}

/// The title's own frame time.
class A6ScrollTest : public A6SceneTest {
protected:
    ActivityDriver::Options DriverOptions() const override { return ActivityDriver::Options(); }
};

TEST_F(A6ScrollTest, ScrollsFrameByFrameLandExactlyOnTheCentreAndIgnoreInput)
{
    ActivityDriver& d = Driver();
    Save save;
    save.treasure = 29;
    A6Scene& scene = Open(save);
    A6SceneInspector room(scene);
    ASSERT_GT(d.StepUntil([&] { return room.SequenceEmpty(); }, 600), 0);
    const bv::s32 half = bv::s32(kW / 2) << 16;
    // 500 px/s for 33 ms: 16.5 px, exact in 16.16.
    constexpr bv::s32 kStep = 16 * 65536 + 32768;

    struct Scroll {
        const char* trigger;  // "arrow" or "dpad"
        bool left;
        bv::s32 from, to;     // pages
        bv::s32 start;        // the incoming page's first x, raw
    };
    const Scroll scrolls[] = {
        {"arrow", true, 0, 3, -half},
        {"dpad", false, 3, 0, 3 * half},
        {"dpad", true, 0, 3, -half},
        {"arrow", false, 3, 0, 3 * half},
    };
    for (const Scroll& s : scrolls) {
        SCOPED_TRACE(std::string(s.trigger) + (s.left ? " left" : " right"));
        ASSERT_EQ(scene.GetCurrentPage(), s.from);
        const size_t clipsBefore = d.Clips().size();
        const bv::u32 idleBefore = room.IdleTime();
        if (std::string(s.trigger) == "arrow") {
            TapRect(*room.Page(s.from), s.left ? "LeftButton" : "RightButton");
            EXPECT_LT(room.IdleTime(), 100u);
        } else {
            d.Hold(s.left ? ActivityDriver::kLeft : ActivityDriver::kRight);
            d.Step();
            d.Release(s.left ? ActivityDriver::kLeft : ActivityDriver::kRight);
            // The D-pad keeps the idle count going.
            EXPECT_GT(room.IdleTime(), idleBefore);
        }
        ASSERT_TRUE(scene.IsScrolling());
        EXPECT_EQ(ClipsOf(10, clipsBefore), std::vector<std::string>{kClick});
        EXPECT_EQ(room.Arrows()->GetCurrentSequenceHash(), bv::HashString(s.left ? "Left" : "Right"));
        EXPECT_EQ(scene.GetCurrentPage(), s.to);
        EXPECT_TRUE(room.Page(s.to)->IsVisible());
        EXPECT_TRUE(room.Page(s.from)->IsVisible());

        // Frame by frame: both pages, and the incoming page's pieces, move by
        // the step until the incoming one is within a step of the centre.
        bv::s32 expected = room.Page(s.to)->GetPosition().x.raw;
        const bv::s32 sign = s.left ? 1 : -1;
        // The press's own frames have moved it already.
        const bv::s32 moved = (expected - s.start) * sign;
        EXPECT_TRUE(moved > 0 && moved <= 2 * kStep && moved % kStep == 0) << moved;
        bool tappedDuring = false;
        while (scene.IsScrolling()) {
            const size_t clips = d.Clips().size();
            if (!tappedDuring && std::abs(expected - half) < 5 * kStep) {
                // A tap on the arrow or a treasure and a D-pad press do nothing now.
                tappedDuring = true;
                TapRect(*room.Page(s.to), "LeftButton");
                d.Press(ActivityDriver::kLeft);
                EXPECT_EQ(d.Clips().size(), clips);
                EXPECT_EQ(scene.GetCurrentPage(), s.to);
                expected = room.Page(s.to)->GetPosition().x.raw;
                continue;
            }
            d.Step();
            const bv::s32 x = room.Page(s.to)->GetPosition().x.raw;
            if (scene.IsScrolling()) {
                expected += sign * kStep;
                ASSERT_EQ(x, expected);
            } else {
                // The last step lands exactly on the centre.
                EXPECT_LE(std::abs(expected - half), kStep);
                ASSERT_EQ(x, half);
            }
            EXPECT_EQ(room.Page(s.from)->GetPosition().x.raw, x + sign * bv::s32(kW << 16));
            EXPECT_EQ(room.Page(s.to)->GetPosition().y, bv::Fixed(120));
            for (bv::u32 i = 0; i < A6Scene::kPieceCount; ++i) {
                const game::TreasurePiece& piece = *scene.GetTreasurePiece(i);
                if (piece.GetInfo().page == s.to) {
                    ASSERT_EQ(piece.GetPosition().x.raw, x) << i;
                } else if (piece.GetInfo().page == s.from) {
                    ASSERT_EQ(piece.GetPosition().x.raw, x + sign * bv::s32(kW << 16)) << i;
                }
            }
            ASSERT_LT(d.Frames(), 5000u);
        }
        EXPECT_TRUE(tappedDuring);
        EXPECT_EQ(room.Arrows()->GetCurrentSequenceHash(), bv::HashString("Idle"));
        for (bv::u32 i = 0; i < A6Scene::kPageCount; ++i)
            EXPECT_EQ(room.Page(i)->IsVisible(), bv::s32(i) == s.to) << i;
    }

    // The D-pad does not close the pop-up.
    ASSERT_TRUE(TapPiece(scene, 0));
    ASSERT_TRUE(room.PopUp()->IsVisible());
    d.Press(ActivityDriver::kRight);
    EXPECT_TRUE(room.PopUp()->IsVisible());
    EXPECT_TRUE(scene.IsScrolling());

    // Nothing in play sets the manager's state; entered, its operations
    // judge an answer wrong and count it.
    game::A6QuestionManager& m = scene.GetQuestionManager();
    EXPECT_EQ(m.GetActivityId(), 18u);
    const size_t from = d.Clips().size();
    m.Setup();
    EXPECT_EQ(m.GetState(), bvfw::QuestionManager::eWaitForAnswer);
    // Entering a state runs it: the wrong-answer feedback follows at once.
    m.ProcessAnswer();
    EXPECT_EQ(m.GetWrongAnswers(), 1u);
    EXPECT_EQ(m.GetState(), bvfw::QuestionManager::eFeedbackComplete);
    EXPECT_EQ(ClipsOf(2, from), std::vector<std::string>{"PEL_WrongAnswerSfx"});
    m.FeedbackCa();
    EXPECT_EQ(m.GetWrongAnswers(), 0u);
}

}  // namespace
