// A small application for the host's tests, built as a title library is:
// exports CreateApp only. It draws with OpenGL ES every frame (four coloured
// quarters, a yellow square under a held stylus), plays a tone from memory
// when A is pressed, asks the application manager to start a tutorial on B
// and to leave on Home, locks input for 40 updates on R and for good on L
// (reported as the title's frame status, scene 1, every update), and writes
// its life cycle to the debug output.

#include "device/AllocOverideEnable.h"
#include "device/CAppInterface.h"
#include "device/CAppManager.h"
#include "device/CAudioMPI.h"
#include "device/CButtonMPI.h"
#include "device/CDebugMPI.h"
#include "device/CEventMPI.h"
#include "device/CTouchEventQueue.h"
#include "device/OskilOpenGLConfig.h"
#include "device/TitleStatus.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Quorvale::Oskil;

// The tone: 440 Hz, a quarter second at 16 kHz.
constexpr uint32_t kToneRate = 16000;
constexpr uint32_t kToneSamples = kToneRate / 4;

class TestApp : public CAppInterface {
public:
    ~TestApp() override {}

    void Enter() override
    {
        AllocOverideEnable();
        debug_.SetDebugLevel(4);
        display_.reset(new OskilOpenGLConfig(2, 14));
        audio_.reset(new CAudioMPI());
        events_.RegisterEventListener(&touches_);
        tone_.resize(kToneSamples);
        for (uint32_t i = 0; i < kToneSamples; ++i)
            tone_[i] = int16_t(std::lround(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / kToneRate)));
        Print("testapp: Enter");
    }

    void Update() override
    {
        ++updates_;
        const uint32_t buttons = buttonService_.GetButtonState2().buttonState;
        const uint32_t pressed = buttons & ~previousButtons_;
        previousButtons_ = buttons;
        if (pressed & kButtonA) {
            const tAudioHeader header{sizeof(tAudioHeader), 0, uint16_t(kToneRate),
                                      uint32_t(tone_.size() * sizeof(int16_t))};
            audio_->StartAudio(header, tone_.data(), nullptr, 100, 100, 0, nullptr, 0, 0);
            Print("testapp: tone at update %u", updates_);
        }
        if (pressed & kButtonB)
            CAppManager::Instance()->PushApp("/Cart/Tutorial", "tutorialId=7");
        if (pressed & kButtonRightShoulder)
            lockedUpdates_ = kLockUpdates;
        if (pressed & kButtonLeftShoulder)
            lockedForGood_ = true;
        device::ReportTitleStatus(1, lockedUpdates_ != 0 || lockedForGood_, false);
        if (lockedUpdates_ != 0)
            --lockedUpdates_;
        if (pressed & kButtonMenu) {
            Print("testapp: PopApp at update %u", updates_);
            CAppManager::Instance()->PopApp();
        }

        tTouchQueue* queue = touches_.GetQueue();
        for (const tTouchData& t : *queue) {
            stylusDown_ = t.pressure != 0;
            stylusX_ = int16_t(t.x);
            stylusY_ = int16_t(t.y);
        }
        queue->clear();

        glEnable(GL_SCISSOR_TEST);
        Fill(0, 0, 160, 120, 1, 0, 0);
        Fill(160, 0, 160, 120, 0, 1, 0);
        Fill(0, 120, 160, 120, 0, 0, 1);
        Fill(160, 120, 160, 120, 1, 1, 1);
        if (stylusDown_)
            Fill(stylusX_ - 4, stylusY_ - 4, 8, 8, 1, 1, 0);
        glDisable(GL_SCISSOR_TEST);
        eglSwapBuffers(display_->GetDisplay(), display_->GetSurface());
    }

    void Exit() override
    {
        Print("testapp: Exit updates=%u suspends=%u resumes=%u", updates_, suspends_, resumes_);
        audio_->StopAllAudio();
        audio_.reset();
        events_.UnregisterEventListener(&touches_);
        display_.reset();
    }

    void Suspend() override
    {
        ++suspends_;
        audio_->PauseAllAudio();
        Print("testapp: Suspend %u", suspends_);
    }

    void Resume() override
    {
        ++resumes_;
        audio_->ResumeAllAudio();
        Print("testapp: Resume %u", resumes_);
    }

private:
    // A rectangle in screen pixels (top-left origin), by scissored clear.
    static void Fill(int x, int y, int w, int h, float r, float g, float b)
    {
        glScissor(x, OskilOpenGLConfig::kHeight - y - h, w, h);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[256];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line - 1, format, args);
        va_end(args);
        const size_t end = n < 0 ? 0 : std::min(size_t(n), sizeof line - 2);
        line[end] = '\n';
        line[end + 1] = '\0';
        debug_.DebugOut(4, line);
    }

    CDebugMPI debug_{0};
    CButtonMPI buttonService_;
    CEventMPI events_;
    CTouchEventQueue touches_;
    std::unique_ptr<OskilOpenGLConfig> display_;
    std::unique_ptr<CAudioMPI> audio_;
    std::vector<int16_t> tone_;
    static constexpr uint32_t kLockUpdates = 40;
    uint32_t lockedUpdates_ = 0;
    bool lockedForGood_ = false;
    uint32_t previousButtons_ = 0;
    uint32_t updates_ = 0;
    uint32_t suspends_ = 0;
    uint32_t resumes_ = 0;
    bool stylusDown_ = false;
    int16_t stylusX_ = 0;
    int16_t stylusY_ = 0;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new TestApp());
}
