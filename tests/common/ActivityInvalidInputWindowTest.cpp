// The invalid-input window in a running activity scene: the prompts and dead
// clicks by turns, their timing under the virtual clock, the sound paused
// around category 8, and the scene paused and resumed around the window.

#include "common/ActivityInvalidInputWindow.h"

#include "common/GameActivityScene.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameSoundManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "tests/common/ClipsHeard.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/WavBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using game::ActivityInvalidInputWindow;

// One title frame of virtual time. With 250 ms waits, a wait spans 5 frames, and kPromptFrames
// comes to 8 * 5 + 11 = 51.
const bv::u32 kFrameMs = 50;
// Eight waits of 250 ms in 50 ms frames, and eleven one-frame steps (the
// hint, show, eight holds, hide).
const int kPromptFrames = 8 * 5 + 11;

// Passes true to GameActivityScene and opens the scene's protected animations and window to the
// tests. taps counts only the StylusDown calls that actually reach the scene.
class Activity : public game::GameActivityScene {
public:
    Activity() : game::GameActivityScene(true) {}
    void StylusDown(bv::Vector2 position) override
    {
        ++taps;
        GameActivityScene::StylusDown(position);
    }
    bv::TileAnimation& DPad() { return *m_pDPadAnimation; }
    bv::TileAnimation& Stylus() { return *m_pStylusAnimation; }
    ActivityInvalidInputWindow& Window() { return m_invalidInputWindow; }
    int taps = 0;
};

class InvalidInputWindowTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        // Settings gets the three sound values registered before the sound player and the title's
        // sound manager are created.
        bv::Input::Create(1);
        bv::WindowManager::Create();
        bv::Settings::Create();
        bv::Settings* s = bv::Settings::s_pSettings;
        s->RegisterU32("Sound Duck Amount", 15, 0, 100, 5, "1.Global");
        s->RegisterU32("Sound Duck Step", 5, 1, 10, 1, "1.Global");
        s->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
        bv::SoundPlayer::Create(16, false);
        bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        game::GameSoundManager::Create();
        game::GameSaveGame::Create();
        (void)game::GameSaveGame::s_pSaveGame->ReadAllData();
        game::GameSceneManager::Create();

        // Each sequence gets one 8x8 white frame with its origin at 0,0, which is enough for
        // visibility and sequence checks.
        auto plain = [this](const char* name, std::vector<const char*> sequences) {
            bvtest::AnimFileBuilder b;
            for (const char* seq : sequences)
                b.AddSequence(seq).AddFrames(1, 8, 8, {255, 255, 255, 255}).AddPoint("Origin", 0, 0);
            Write(b, name);
        };
        plain("DPad", {"Idle", "IdleHighlight"});
        plain("Stylus", {"Show", "Blank"});
        plain("TrainingOverlay", {"Idle", "Flash"});
        bvtest::AnimFileBuilder button;
        for (const char* state : {"Active", "Inactive", "Trigger"})
            button.AddSequence(state)
                .AddFrames(1, 32, 32, {0, 255, 0, 255})
                .AddPoint("Origin", 0, 0)
                .AddRect("Hotspot0", 0, 0, 32, 32)
                .AddRect("_bounds", 0, 0, 32, 32);
        Write(button, "BackButton");
        // SLNA0004 is the D-pad prompt's hint, SLNA0003 the stylus prompt's, and
        // h_OROM_DeadClickSfx_6 the click between prompts. The two CANA clips are installed as
        // well.
        bvtest::InstallToneClips(*tree_, {"CANA0062", "CANA0063", "SLNA0003", "SLNA0004", "h_OROM_DeadClickSfx_6"});
        // The looping sounds that stand for every category's playing sound.
        bvtest::TempDir::WriteFile(tree_->Title("Audio/Loop.wav"),
                                   bvtest::WavBuilder::Pcm16(1, 16000, std::vector<int16_t>(1600, 1000)));

        // The scene's view is opened as a window before Enter. The audio calls are then cleared,
        // so StartedClips reports only what the test itself causes.
        scene_.reset(new Activity());
        bv::WindowManager::sm_pInstance->OpenWindow(scene_->GetView(0), false);
        scene_->Enter();
        device::ClearAudioCalls();
    }
    void TearDown() override
    {
        // Teardown runs in reverse. The scene leaves before its window closes, and the test's loop
        // sounds are released before the sound manager is destroyed.
        scene_->Leave();
        bv::WindowManager::sm_pInstance->CloseWindow(scene_->GetView(0));
        scene_.reset();
        sounds_.clear();
        game::GameSceneManager::Destroy();
        game::GameSaveGame::Destroy();
        bv::SoundManager::Destroy();
        bv::SoundPlayer::m_pSoundPlayer->Shutdown();
        bv::SoundPlayer::Destroy();
        bv::Settings::Destroy();
        bvtest::AnimTest::TearDown();
    }

    /// The title's frame: input to the windows, the scene, the windows, the sounds.
    void Frame(bv::u32 ms = kFrameMs)
    {
        // The clock and audio advance first, so timers and sound state are current. The window
        // manager's HandleInput runs before scene_->Update, which lets an open window take the
        // frame's input ahead of the paused scene.
        device::AdvanceClock(ms);
        device::AdvanceAudio(ms);
        bv::GameHost::s_pGameHost->Update();
        bv::Input::s_pInput->Update(0);
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
        bv::WindowManager::sm_pInstance->HandleInput();
        scene_->Update(ms);
        bv::WindowManager::sm_pInstance->Update(ms);
        bv::SoundManager::sm_pInstance->Update(ms);
    }
    /// The D-pad used where the stylus is wanted, or the other way round.
    void Misuse(bool dpad)
    {
        if (dpad)
            scene_->DPadIsInvalid();
        else
            scene_->StylusIsInvalid();
    }
    // Any state other than eClosed counts as open, including states on the way in or out.
    bool WindowOpen() { return scene_->Window().GetWindowState() != bv::Window::eClosed; }

    /// Frames until the window has closed; -1 when it stays open.
    int FramesUntilClosed(int limit = 200)
    {
        // The count is 1-based: a window that closes during the first frame returns 1.
        for (int f = 1; f <= limit; ++f) {
            Frame();
            if (!WindowOpen())
                return f;
        }
        return -1;
    }

    /// A looping sound playing in the category, owned by the test.
    bv::MemorySound& PlayLoop(bv::u32 category)
    {
        // The name "Loop" plays Audio/Loop.wav, written in SetUp. Keeping the sound in sounds_
        // keeps it alive for as long as the manager may hold it.
        sounds_.emplace_back(new bv::MemorySound("Loop", true));
        bv::MemorySound& s = *sounds_.back();
        s.SetLoop(true);
        EXPECT_TRUE(bv::SoundManager::sm_pInstance->Play(&s, category, false)) << category;
        return s;
    }

    std::unique_ptr<Activity> scene_;
    std::vector<std::unique_ptr<bv::MemorySound>> sounds_;
};

TEST_F(InvalidInputWindowTest, RegistersItsOwnTypeUnderTheWindow)
{
    // The window's type info is reached through the RTTI base, and must be its own entry chained
    // to Window's.
    const bv::RTTIBase& asBase = scene_->Window();
    EXPECT_EQ(asBase.GetTypeInfo(), &ActivityInvalidInputWindow::typeInfo);
    EXPECT_STREQ(ActivityInvalidInputWindow::typeInfo.name, "ActivityInvalidInputWindow");
    EXPECT_EQ(ActivityInvalidInputWindow::typeInfo.hash, bv::HashString("ActivityInvalidInputWindow"));
    EXPECT_EQ(ActivityInvalidInputWindow::typeInfo.parent, &bv::Window::typeInfo);
}

TEST_F(InvalidInputWindowTest, AD_PadMisuseBlinksTheStylusFourTimesWithTheHint)
{
    // Right after the misuse, the scene is paused and the window is open, yet neither animation
    // shows: the hint comes first.
    scene_->DPadIsInvalid();
    EXPECT_TRUE(scene_->IsPaused());
    EXPECT_TRUE(WindowOpen());
    EXPECT_FALSE(scene_->Stylus().IsVisible());
    EXPECT_FALSE(scene_->DPad().IsVisible());

    // The stylus animation's (visible, sequence) after every frame, changes only.
    std::vector<std::string> shown;
    // Starting from "hidden" means the first recorded change is the first visible sequence. "?"
    // would flag any sequence other than the two written.
    std::string last = "hidden";
    int frames = 0;
    while (WindowOpen() && frames < 200) {
        Frame();
        ++frames;
        const bv::TileAnimation& a = scene_->Stylus();
        const bv::u32 seq = a.GetCurrentSequenceHash();
        const std::string now = !a.IsVisible() ? "hidden"
                              : seq == bv::HashString("Show") ? "Show"
                              : seq == bv::HashString("Blank") ? "Blank" : "?";
        if (now != last)
            shown.push_back(now);
        last = now;
    }
    // Four Show/Blank pairs, then the animation is hidden again.
    EXPECT_EQ(shown, (std::vector<std::string>{"Show", "Blank", "Show", "Blank", "Show", "Blank", "Show", "Blank",
                                               "hidden"}));
    // The last step runs in frame kPromptFrames; the next input pass closes.
    EXPECT_EQ(frames, kPromptFrames + 1);
    EXPECT_FALSE(scene_->IsPaused());
    EXPECT_FALSE(scene_->DPad().IsVisible());
    // A D-pad misuse plays only SLNA0004; there is no dead click on a first misuse.
    EXPECT_EQ(bvtest::StartedClips(), std::vector<std::string>{"SLNA0004"});
}

TEST_F(InvalidInputWindowTest, EachKindPromptsEverySecondTimeAndClicksOtherwise)
{
    // All turns run on one scene, so each kind's toggle carries over from one turn to the next. A
    // prompt takes kPromptFrames + 1 = 52 frames and a dead click closes after 1.
    const struct {
        bool dpad;
        std::vector<std::string> clips;
        int frames;
    } turns[] = {
        {true, {"SLNA0004"}, kPromptFrames + 1},
        {true, {"h_OROM_DeadClickSfx_6"}, 1},
        // The stylus has its own toggle: its first misuse prompts.
        {false, {"SLNA0003"}, kPromptFrames + 1},
        {true, {"SLNA0004"}, kPromptFrames + 1},
        {false, {"h_OROM_DeadClickSfx_6"}, 1},
        {false, {"SLNA0003"}, kPromptFrames + 1},
    };
    int turn = 0;
    for (const auto& t : turns) {
        SCOPED_TRACE(turn++);
        device::ClearAudioCalls();
        if (t.dpad)
            scene_->DPadIsInvalid();
        else
            scene_->StylusIsInvalid();
        EXPECT_TRUE(scene_->IsPaused());
        EXPECT_EQ(FramesUntilClosed(), t.frames);
        EXPECT_FALSE(scene_->IsPaused());
        EXPECT_EQ(bvtest::StartedClips(), t.clips);
    }
}

TEST_F(InvalidInputWindowTest, TheStylusPromptBlinksTheD_PadFromIdle)
{
    // The highlighted D-pad checks that opening the stylus prompt resets it to Idle and hides it,
    // while keeping its flip.
    scene_->DPad().Play(bv::HashString("IdleHighlight"), 0, true, false);
    scene_->StylusIsInvalid();
    EXPECT_EQ(scene_->DPad().GetCurrentSequenceHash(), bv::HashString("Idle"));
    EXPECT_TRUE(scene_->DPad().GetHFlip()) << "flips kept";
    EXPECT_FALSE(scene_->DPad().IsVisible());
    int highlights = 0;
    bool wasHighlight = false;
    while (WindowOpen()) {
        Frame();
        const bool h = scene_->DPad().IsVisible() &&
                       scene_->DPad().GetCurrentSequenceHash() == bv::HashString("IdleHighlight");
        // Counts rising edges, so a highlight that lasts several frames counts as one blink.
        highlights += h && !wasHighlight;
        wasHighlight = h;
        EXPECT_FALSE(scene_->Stylus().IsVisible());
    }
    EXPECT_EQ(highlights, 4);
    EXPECT_FALSE(scene_->DPad().IsVisible());
}

TEST_F(InvalidInputWindowTest, EveryCategoryButEightIsPausedWhileOpen)
{
    bvtest::InstallToneClips(*tree_, {"Music"});
    bv::StreamingSound music("Music", true);
    music.SetLoop(true);
    bv::SoundManager::sm_pInstance->SetBackgroundMusic(&music);
    bv::SoundManager::sm_pInstance->PlayBackgroundMusic("Music", true);
    ASSERT_TRUE(music.IsPlaying());

    // The title plays at most five sounds, the music counted: three loops a
    // batch leave room for the hint. Category 3 takes none. The loop in
    // category 8 plays until the hint takes the category's one voice.
    const std::vector<std::vector<bv::u32>> batches = {{1, 2, 4}, {5, 6, 7}, {8, 9, 10}, {11}};
    // Each kind prompts every second time; a click in between when due.
    int calls[2] = {0, 0};
    // The kinds alternate batch by batch: D-pad, stylus, D-pad, stylus. By the third batch
    // calls[1] is 1, which is odd, so the dead click comes first and the prompt follows. The
    // fourth batch does the same for the stylus.
    bool dpad = true;
    for (const std::vector<bv::u32>& batch : batches) {
        SCOPED_TRACE(batch.front());
        if (calls[dpad] % 2 == 1) {
            ++calls[dpad];
            Misuse(dpad);
            ASSERT_EQ(FramesUntilClosed(), 1) << "the dead click";
            // Played out, so that it takes none of the five voices.
            for (int f = 0; f < 100 && bv::SoundManager::sm_pInstance->IsPlaying(10); ++f)
                Frame();
            Frame();
        }
        std::vector<bv::MemorySound*> playing;
        for (bv::u32 c : batch)
            playing.push_back(&PlayLoop(c));
        // One frame lets the manager start the loops before the window opens.
        Frame();
        ++calls[dpad];
        Misuse(dpad);
        dpad = !dpad;
        EXPECT_TRUE(music.IsPaused());
        for (size_t i = 0; i < batch.size(); ++i) {
            // At the moment of opening, every category except 8 is paused. Each loop still counts
            // as playing, so it can resume later.
            EXPECT_EQ(playing[i]->IsPaused(), batch[i] != 8) << batch[i];
            EXPECT_TRUE(playing[i]->IsPlaying()) << batch[i];
        }
        // The hint starts in category 8 and plays, the rest stay paused.
        Frame();
        EXPECT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(8)) << "the hint plays";
        ASSERT_NE(bv::SoundManager::sm_pInstance->GetSound(8), nullptr);
        EXPECT_FALSE(bv::SoundManager::sm_pInstance->GetSound(8)->IsPaused());
        EXPECT_TRUE(music.IsPaused());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (batch[i] != 8) {
                EXPECT_TRUE(playing[i]->IsPaused() && playing[i]->IsPlaying()) << batch[i];
            }
        }
        // One frame already ran after the misuse, so the total comes to 1 + kPromptFrames = 52,
        // the same as one prompt.
        EXPECT_EQ(FramesUntilClosed(), kPromptFrames);
        EXPECT_FALSE(music.IsPaused());
        for (size_t i = 0; i < batch.size(); ++i) {
            EXPECT_FALSE(playing[i]->IsPaused()) << batch[i];
            // The category 8 loop lost its voice to the hint and is not brought back.
            EXPECT_EQ(playing[i]->IsPlaying(), batch[i] != 8) << batch[i];
        }
        for (bv::MemorySound* s : playing)
            s->Stop();
        // The manager counts its sounds afresh in its next update.
        Frame();
    }
    // music is a local, so it is stopped and detached before teardown destroys the manager.
    bv::SoundManager::sm_pInstance->StopBackgroundMusic();
    bv::SoundManager::sm_pInstance->SetBackgroundMusic(nullptr);
}

TEST_F(InvalidInputWindowTest, InputDuringAPromptReachesNeitherTheWindowNorThePausedScene)
{
    scene_->DPadIsInvalid();
    Frame();
    // This press and release span two frames, and with the frame before them three prompt frames
    // have gone. That leaves 52 - 3 = 49 frames until the window closes.
    device::StylusDown(100, 100);
    Frame();
    device::StylusUp();
    Frame();
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(scene_->taps, 0);
    EXPECT_EQ(FramesUntilClosed(), kPromptFrames + 1 - 3);
    device::StylusDown(100, 100);
    Frame();
    device::StylusUp();
    Frame();
    // Once the window has closed and the scene has resumed, the same tap reaches the scene.
    EXPECT_EQ(scene_->taps, 1);
}

TEST_F(InvalidInputWindowTest, APauseCutsThePromptOffAndHidesBothAnimations)
{
    for (bool dpad : {true, false}) {
        SCOPED_TRACE(dpad);
        if (dpad)
            scene_->DPadIsInvalid();
        else
            scene_->StylusIsInvalid();
        // The hint starts, then the animation shows.
        Frame();
        Frame();
        ASSERT_TRUE(scene_->Stylus().IsVisible() || scene_->DPad().IsVisible());
        ASSERT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(8));
        // Pausing closes the window at once and hides both animations, but the scene itself stays
        // paused. The hint stops within the next frame.
        scene_->Pause();
        EXPECT_FALSE(WindowOpen());
        EXPECT_TRUE(scene_->IsPaused());
        EXPECT_FALSE(scene_->Stylus().IsVisible());
        EXPECT_FALSE(scene_->DPad().IsVisible());
        Frame();
        EXPECT_FALSE(bv::SoundManager::sm_pInstance->IsPlaying(8)) << "the hint stopped";
        scene_->Resume();
        // The next misuse of the same kind is the dead click.
        device::ClearAudioCalls();
        if (dpad)
            scene_->DPadIsInvalid();
        else
            scene_->StylusIsInvalid();
        EXPECT_EQ(FramesUntilClosed(), 1);
        EXPECT_EQ(bvtest::StartedClips(), std::vector<std::string>{"h_OROM_DeadClickSfx_6"});
    }
}

}  // namespace
