// The title's cut-scene scripts, and the intros whose films carry sound cues
// (callback series 0x451252C) that queue lines and complete the scene.

#include "common/BrevantLogoNis.h"
#include "common/GameSaveGame.h"
#include "common/GameTitleCardNis.h"
#include "common/IntroA1Scene.h"
#include "common/IntroA2Scene.h"
#include "common/IntroA3Scene.h"
#include "common/IntroA4Scene.h"
#include "common/IntroA5Scene.h"
#include "common/OutroA1Scene.h"
#include "common/OutroA2Scene.h"
#include "common/OutroA3Scene.h"
#include "common/OutroA5Scene.h"
#include "common/PelmarJrLogoNis.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/common/CutSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bv::HashString;
using bvfw::ExitReason;
using bvtest::AnimFileBuilder;

// Every placeholder frame in this file is filled with this opaque blue, so each sequence the
// scripts ask for has real frames to step through.
const AnimFileBuilder::Colour kBlue = {0, 0, 255, 255};
// Film tags each frame's cue under this series, the one the title's cut-scenes take from
// GameNisScene, so a film's cues reach the scene's script.
constexpr bv::u32 kCues = game::GameNisScene::kCueSeries;

/// Opens up the intros' animations.
class A3 : public game::IntroA3Scene {
public:
    // Accessors for the scene's protected animations: m_pAnimation is the background, and the rest
    // come out of the scene's smart pointers as raw pointers that are valid only while the scene
    // lives.
    bv::TileAnimation* Background() { return m_pAnimation; }
    bv::TileAnimation* CloseUp() { return m_closeUp.get(); }
    // Everything that must be hidden at the hand-over to the close-up; the test checks each of
    // these is invisible on the first frame the close-up shows.
    std::vector<bv::TileAnimation*> Others()
    {
        return {m_crew.get(), m_bigBugs.get(), m_middleBugs.get(), m_smallBugs.get(),
                m_bubble1.get(), m_bubble2.get(), m_gems.get()};
    }
    // The big bugs are checked at the background's Bug1 point and again after the hand-over, to
    // show their script goes on while hidden.
    bv::TileAnimation* BigBugs() { return m_bigBugs.get(); }
    bv::TileAnimation* Bubble1() { return m_bubble1.get(); }
    bv::TileAnimation* Bubble2() { return m_bubble2.get(); }
};

// Opens up the close-up, hero and bell so the test can see that the hero and bell are already
// hidden when the close-up first shows.
class A4 : public game::IntroA4Scene {
public:
    bv::TileAnimation* CloseUp() { return m_closeUp.get(); }
    bv::TileAnimation* Hero() { return m_hero.get(); }
    bv::TileAnimation* Bell() { return m_bell.get(); }
};

// The cut-scene fixture plus a save game, because the song outro reads and sets a watched flag in
// it.
class TitleCutScenesTest : public bvtest::CutSceneTest {
protected:
    void SetUp() override
    {
        bvtest::CutSceneTest::SetUp();
        // Made after the base fixture is set up and destroyed before it is torn down, so the save
        // game outlives every scene a test runs.
        game::GameSaveGame::Create();
    }
    void TearDown() override
    {
        game::GameSaveGame::Destroy();
        bvtest::CutSceneTest::TearDown();
    }

    /// A film whose sequence carries one cue value per frame (0: none).
    void Film(const std::string& name, const std::string& sequence, const std::vector<bv::u32>& cues)
    {
        AnimFileBuilder film;
        // One frame per cue value: for example {0, h, 0} makes three frames with cue h on frame 1
        // and none on frames 0 and 2.
        film.AddSequence(sequence).AddFrames(int(cues.size()), 16, 16, kBlue).AddCallbackHash(kCues, cues);
        Write(film, name);
    }
    // Sequences without cues, each `frames` long (two by default), for the animations a script
    // only shows, plays or waits on.
    void Plain(const std::string& name, const std::vector<std::string>& sequences, int frames = 2)
    {
        AnimFileBuilder anim;
        for (const std::string& s : sequences)
            anim.AddSequence(s).AddFrames(frames, 16, 16, kBlue);
        Write(anim, name);
    }

    /// Runs until the scene ends, noting the clips started in order and
    /// checking that the end comes only once every waited-for clip is over.
    std::vector<std::string> RunCollecting(bvfw::NisScene& scene, int limit)
    {
        // StartedClips clears the noted audio calls each time it is read, so appending after every
        // frame keeps the whole run's clips once each and in order.
        std::vector<std::string> clips;
        int frames = 0;
        // Stops at the first exit reason, or after `limit` frames if the scene never ends; either
        // way the check below then needs exactly one eDone.
        while (Reasons().empty() && frames++ < limit) {
            Run(scene);
            for (const std::string& c : StartedClips())
                clips.push_back(c);
        }
        EXPECT_EQ(Reasons(), std::vector<ExitReason::eExitReason>{ExitReason::eDone});
        return clips;
    }
};

TEST_F(TitleCutScenesTest, ShortScriptsEndWhenTheySay)
{
    Plain("BrevantLogo", {"Idle"}, 3);
    Plain("PelmarJrLogo", {"Idle"}, 3);
    Plain("GameTitleCard", {"Idle"}, 3);
    Plain("IntroOutro", {"A1_Intro1", "A5_Intro1"}, 30);
    // Written so the clip a script may ask for exists as a 200 ms file.
    Clip("QTNA0005");
    const struct Case {
        const char* what;
        std::function<bvfw::NisScene*()> make;
        int minFrames, maxFrames;
    } cases[] = {
        // "Idle" (3 frames at 12 a second), then 1000 ms, then the completion.
        {"studio logo", [] { return new game::BrevantLogoNis; }, 36, 42},
        {"licensor logo", [] { return new game::PelmarJrLogoNis; }, 36, 42},
        // Starts "Idle", then the title line (200 ms), then 1000 ms.
        {"title card", [] { return new game::GameTitleCardNis; }, 36, 42},
        // The film starts in the first update; the second completes.
        {"activity 1 intro", [] { return new game::IntroA1Scene; }, 2, 2},
        {"activity 5 intro", [] { return new game::IntroA5Scene; }, 2, 2},
        {"activity 1 outro", [] { return new game::OutroA1Scene; }, 1, 1},
        {"activity 2 outro", [] { return new game::OutroA2Scene; }, 1, 1},
        {"activity 3 outro", [] { return new game::OutroA3Scene; }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so one scene's end can't satisfy the next case's checks.
        Reasons().clear();
        // The scene is owned here and destroyed at the end of each pass, after Stop.
        std::unique_ptr<bvfw::NisScene> scene(c.make());
        Start(*scene);
        // Capped at 200 frames, so a scene that never ends fails the frame bounds instead of
        // hanging.
        const int frames = RunToEnd(*scene, 200);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(Reasons(), std::vector<ExitReason::eExitReason>{ExitReason::eDone});
        Stop(*scene);
    }
}

TEST_F(TitleCutScenesTest, IntroFilmsStartBeforeTheyComplete)
{
    Plain("IntroOutro", {"A1_Intro1", "A5_Intro1"}, 30);
    game::IntroA5Scene intro;
    Start(intro);
    Run(intro);
    // After the first update the film has started but the scene has not ended; the second update
    // brings the one completion.
    EXPECT_TRUE(Reasons().empty());
    Run(intro);
    EXPECT_EQ(Reasons().size(), 1u);
    Stop(intro);
}

TEST_F(TitleCutScenesTest, SongFilmPlaysOnMarksTheSongWatchedAndCompletes)
{
    Plain("A5S2_SingingBG", {"Idle"}, 4);
    Clip(game::OutroA5Scene::kSong);
    // Cleared first, so a true value read later can only have been set by this scene.
    game::GameSaveGame::s_pSaveGame->SetData_WatchedZirezEdeSongOnce(false);
    game::OutroA5Scene song;
    Start(song);
    Run(song);
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"MUS_ZirezEdeWellDoneCrew"});
    bool flaggedBeforeEnd = false;
    for (int i = 0; i < 300 && Reasons().empty(); ++i) {
        Run(song);
        // Read only on frames where the scene has not yet ended, so the flag must be set before
        // the completion and not by it.
        if (Reasons().empty())
            flaggedBeforeEnd |= game::GameSaveGame::s_pSaveGame->GetData_WatchedZirezEdeSongOnce();
    }
    ASSERT_EQ(Reasons().size(), 1u);
    EXPECT_TRUE(flaggedBeforeEnd);
    // The scene's view is still open when the script has ended.
    EXPECT_EQ(song.GetView(0)->GetWindowState(), bv::Window::eOpen);
    // The song is the manager's own copy: nothing stops it as the script ends.
    EXPECT_EQ(Count(device::AudioCall::Stop) + Count(device::AudioCall::StopAll), 0);
    Stop(song);
}

TEST_F(TitleCutScenesTest, ActivityTwoIntroIsScriptedByItsFilmsCues)
{
    Plain("A2_Background", {"Idle"}, 1);
    // Cues at frames 1, 4 and 6; an unknown value at frame 2; frame 5
    // repeats the second cue.
    Film("A2_Intro", "Idle",
         {0, HashString("QTQN0031"), HashString("NotACue"), 0, HashString("QTQN0032"), HashString("QTQN0032"),
          HashString("QTQN0033"), 0, 0, 0});
    Clips({"QTQN0031", "QTQN0032", "QTQN0033"});
    game::IntroA2Scene intro;
    Start(intro);
    const std::vector<std::string> clips = RunCollecting(intro, 300);
    // The unknown value starts nothing, and the cue repeated on frame 5 plays a second time rather
    // than being merged, giving four starts in all.
    EXPECT_EQ(clips, (std::vector<std::string>{"QTQN0031", "QTQN0032", "QTQN0032", "QTQN0033"}));
    // No voice is left playing, so the completion came only once the last line was over.
    EXPECT_EQ(device::PlayingVoiceCount(), 0u);
    Stop(intro);
}

TEST_F(TitleCutScenesTest, ActivityThreeIntroHandsOverToTheCloseUpWhoseLastCueCompletes)
{
    AnimFileBuilder background;
    // Points that place the bugs and bubbles, and a CloseUp sequence the background switches to at
    // the hand-over.
    background.AddSequence("Idle")
        .AddFrames(1, 16, 16, kBlue)
        .AddPoint("Bug0", 10, 20)
        .AddPoint("Bug1", 30, 40)
        .AddPoint("Bug2", 50, 60)
        .AddPoint("IntroBubble1", 70, 80)
        .AddPoint("IntroBubble2", 90, 100);
    background.AddSequence("CloseUp").AddFrames(1, 16, 16, kBlue);
    Write(background, "A3_Background");
    // The film's cues are hashes of names that are not clip files; the expected clip list below
    // shows what the scene starts for them.
    Film("A3_Intro", "A3_Intro", {0, HashString("a1"), 0, HashString("a2"), 0, HashString("a3"), 0, 0});
    Plain("A3_Tollo", {"Idle", "IdleTalk", "ArmsFront", "Point", "Idle18Talk", "OneArm"}, 1);
    for (const char* bugs : {"A3_Bugs", "A3_BugsMid", "A3_BugsSml"})
        Plain(bugs, {"Idle0", "Idle1", "Idle2", "Lookaround0", "Lookaround1", "Lookaround2"}, 6);
    Plain("A3_Bubble_Blue", {"Blue_Spawn", "Blue_Hover"}, 2);
    Plain("A3_Gems", {"Idle"}, 1);
    Clips({"QTTL0026", "QTTL0027", "QTTL0027a", "SFX_BubblesFloatUp", "MUS_ZimbleValley"});

    A3 intro;
    // Building the scene starts its music before Start is called.
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"MUS_ZimbleValley"});
    // Read from the background's current sequence; the big bugs are expected to be placed exactly
    // at this point.
    const bv::Vector3 bug1 = intro.Background()->GetPoint(HashString("Bug1"), -1, bv::AnimInfo::kCurrentSequence);
    EXPECT_EQ(intro.BigBugs()->GetPosition().x, bug1.x);
    EXPECT_EQ(intro.BigBugs()->GetPosition().y, bug1.y);
    // The close-up stays hidden until the scene hands over to it.
    EXPECT_FALSE(intro.CloseUp()->IsVisible());
    Start(intro);

    std::vector<std::string> clips;
    bool handedOver = false;
    bv::u32 bugSequenceAtHandOver = 0;
    int frames = 0;
    while (Reasons().empty() && frames++ < 400) {
        Run(intro);
        for (const std::string& c : StartedClips())
            clips.push_back(c);
        if (!handedOver && intro.CloseUp()->IsVisible()) {
            handedOver = true;
            for (bv::TileAnimation* other : intro.Others())
                EXPECT_FALSE(other->IsVisible());
            EXPECT_EQ(intro.Background()->GetCurrentSequenceHash(), HashString("CloseUp"));
            bugSequenceAtHandOver = intro.BigBugs()->GetCurrentSequenceHash();
            // The film had not started before everything else was hidden.
            EXPECT_EQ(intro.CloseUp()->GetCurrentFrame(), 0);
        }
    }
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(Reasons(), std::vector<ExitReason::eExitReason>{ExitReason::eDone});
    // The hidden bugs went on with their script.
    EXPECT_NE(intro.BigBugs()->GetCurrentSequenceHash(), bugSequenceAtHandOver);
    // Both bubbles are left looping at the end.
    EXPECT_TRUE(intro.Bubble1()->GetLoop());
    EXPECT_TRUE(intro.Bubble2()->GetLoop());
    // The script's own lines play unwaited; the film's cues follow in turn.
    EXPECT_EQ(clips, (std::vector<std::string>{"SFX_BubblesFloatUp", "QTTL0026", "QTTL0027", "QTTL0026", "QTTL0027",
                                               "QTTL0027a"}));
    Stop(intro);
}

TEST_F(TitleCutScenesTest, ActivityFourIntroHidesTheHeroAndBellBeforeTheCloseUp)
{
    AnimFileBuilder background;
    // The Tavi point, from which the scene can place its hero.
    background.AddSequence("Intro").AddFrames(1, 16, 16, kBlue).AddPoint("Tavi", 40, 50);
    background.AddSequence("CloseUp").AddFrames(1, 16, 16, kBlue);
    Write(background, "A4_Background");
    Film("A4_Intro", "Idle",
         {0, HashString("QTTV0042"), 0, HashString("SFX_VessaHappyBell"), 0, HashString("QTTV0043"), 0,
          HashString("QTTV0044"), 0});
    Plain("A4_Tavi", {"LeanBack", "IdleTalk", "OneArm", "Nod", "Idle10Talk", "LeanFwd", "TwoArms", "LookUp", "Idle"}, 1);
    Plain("A4_PA", {"Bell"}, 2);
    Clips({"QTTV0042", "QTTV0043", "QTTV0044", "SFX_VessaHappyBell", "MUS_RiduVariv"});

    A4 intro;
    // Building the scene starts its music before Start is called.
    EXPECT_EQ(StartedClips(), std::vector<std::string>{"MUS_RiduVariv"});
    Start(intro);
    std::vector<std::string> clips;
    bool handedOver = false;
    int frames = 0;
    while (Reasons().empty() && frames++ < 400) {
        Run(intro);
        for (const std::string& c : StartedClips())
            clips.push_back(c);
        if (!handedOver && intro.CloseUp()->IsVisible()) {
            handedOver = true;
            EXPECT_FALSE(intro.Hero()->IsVisible());
            EXPECT_FALSE(intro.Bell()->IsVisible());
        }
    }
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(Reasons(), std::vector<ExitReason::eExitReason>{ExitReason::eDone});
    // The order the clips start in, sound effect cues included, across the whole run until the one
    // completion.
    EXPECT_EQ(clips, (std::vector<std::string>{"QTTV0042", "SFX_VessaHappyBell", "QTTV0042", "SFX_VessaHappyBell",
                                               "QTTV0043", "QTTV0044"}));
    Stop(intro);
}

}  // namespace
