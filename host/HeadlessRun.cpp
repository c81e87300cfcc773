/*
 * Runs a title without a window for a bounded number of frames. It first sets up the output
 * folder, the input script and the device, then starts an AppSession. Each frame it plays the
 * script's events, calls Frame, writes a status line, paces the clock, advances audio and drains
 * the debug lines. Presented frames reach the loop through the device's frame callback, and every
 * o.every-th one becomes a PNG and a contact-sheet cell. Afterwards the session exits, the
 * callback is cleared, and the sheet, activity log and summary are written.
 */
#include "host/HeadlessRun.h"

#include "device/DeviceControl.h"
#include "host/ActivityLogOutput.h"
#include "host/AppSession.h"
#include "host/ContactSheet.h"
#include "host/DeviceSetup.h"
#include "host/InputScript.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace host {

namespace {

// Lets File close its log on any return, so each early exit after the logs open closes those
// opened.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f != nullptr)
            std::fclose(f);
    }
};
typedef std::unique_ptr<FILE, FileCloser> File;

// Moves the debug lines captured so far into the file.
void DrainDebugLines(FILE* out)
{
    // A newline is added to any captured line that lacks one. The device's buffer is cleared
    // afterwards, so no line is written twice.
    for (const std::string& line : device::DebugLines()) {
        std::fputs(line.c_str(), out);
        if (line.empty() || line.back() != '\n')
            std::fputc('\n', out);
    }
    device::ClearDebugLines();
    std::fflush(out);
}

// One line per frame: the frame, then the title's report of it (scene id,
// L locked or I input, C cut-scene or -), or "-" when the title drew no frame
// (suspended, or gone).
void WriteStatusLine(FILE* out, uint32_t frame, uint32_t reportsBefore)
{
    const device::TitleStatus s = device::LastTitleStatus();
    // reports is a running count, so an unchanged count means the title reported nothing during
    // this frame.
    if (s.reports == reportsBefore)
        std::fprintf(out, "%u -\n", frame);
    else
        std::fprintf(out, "%u %u %c %c\n", frame, s.sceneId, s.inputLocked ? 'L' : 'I', s.cutScene ? 'C' : '-');
}

std::string FramePath(const std::string& out, uint32_t frame)
{
    char name[32];
    // Zero padding keeps the files sorted in frame order; frame 42 gives frame-00042.png.
    std::snprintf(name, sizeof name, "frame-%05u.png", frame);
    return out + "/" + name;
}

}  // namespace

int RunHeadless(const HostOptions& o)
{
    const std::string out = o.out.empty() ? std::string("host-out") : o.out;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "host: cannot make the output folder %s: %s\n", out.c_str(), ec.message().c_str());
        return kExitUsage;
    }
    InputScript script;
    std::string error;
    // With no script file the built-in script is parsed instead. A bad script, like the folder
    // failures below, is a usage error.
    if (!(o.script.empty() ? script.Parse(InputScript::BuiltIn(), error) : script.Load(o.script, error))) {
        std::fprintf(stderr, "host: script: %s\n", error.c_str());
        return kExitUsage;
    }
    const device::ClockMode clock =
        o.clock == HostOptions::Clock::Real ? device::ClockMode::Real : device::ClockMode::Virtual;
    // With no root in the options, the device's folders go under out/device.
    if (!SetUpDevice(o, clock, out + "/device", error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return kExitUsage;
    }
    File runLog(std::fopen((out + "/run.txt").c_str(), "w"));
    File debugFile(std::fopen((out + "/debug.txt").c_str(), "w"));
    File statusFile(std::fopen((out + "/status.txt").c_str(), "w"));
    if (!runLog || !debugFile || !statusFile) {
        std::fprintf(stderr, "host: cannot write into %s\n", out.c_str());
        return kExitUsage;
    }
    device::CaptureDebugOutput(true);
    device::TeeDebugOutput(!o.quiet);

    // Each presented frame is kept until the host has seen the frame's end.
    device::Frame presented;
    bool havePresented = false;
    // The callback only copies the frame. havePresented is cleared before each Frame call, so only
    // a frame presented during that frame is saved.
    device::SetFrameCallback([&](const device::Frame& f) {
        presented = f;
        havePresented = true;
    });
    const std::string wavPath = out + "/audio.wav";
    // A failed capture does not stop the run; it only leaves out audio.wav.
    const bool capturing = device::StartAudioCapture(wavPath);

    AppSession session(runLog.get());
    const int started = session.Start(o.library);
    if (started != kExitClean) {
        // The callback holds references to this function's locals, so it must be cleared before
        // returning.
        device::SetFrameCallback(nullptr);
        device::StopAudioCapture();
        return started;
    }
    const uint32_t limit = o.frames != 0 ? o.frames : HostOptions::kDefaultHeadlessFrames;
    session.Log("headless: %s clock, %u fps, frame limit %u, a PNG every %u frames",
                clock == device::ClockMode::Virtual ? "virtual" : "real", o.fps, limit, o.every);
    const uint32_t start = device::ClockNow();
    // Audio is advanced by the clock time since the last advance, so it follows virtual and real
    // clocks alike, through Enter, every frame and Exit.
    uint32_t audioClock = start;
    auto advanceAudio = [&]() {
        const uint32_t now = device::ClockNow();
        device::AdvanceAudio(now - audioClock);
        audioClock = now;
    };

    ContactSheet sheet;
    uint32_t written = 0;
    session.Enter();
    advanceAudio();
    DrainDebugLines(debugFile.get());

    uint32_t frame = 0;
    const char* why = "frame limit";
    // Past the limit, a title that kept input locked outside a cut-scene
    // runs on without input until it takes input again (or runOnLocked
    // frames more): a lock that began late is seen to its end.
    bool locked = false;
    static const std::vector<InputScript::Event> kNoInput;
    // Events up to this frame are dropped (a skip-in that found its scene, an
    // only-in that did not).
    bool skipping = false;
    uint32_t skipThrough = 0;
    for (;; ++frame) {
        // Past the limit the loop stops, unless the last frame left input locked outside a
        // cut-scene. Then it runs on, without script events, until input is taken or runOnLocked
        // extra frames pass. With a limit of 100 and runOnLocked of 30, a title still locked stops
        // at frame 130.
        if (frame >= limit) {
            if (!locked || frame - limit >= o.runOnLocked) {
                // Stopping exactly at the limit keeps the reason "frame limit"; only a run-on
                // changes it.
                if (frame > limit)
                    why = locked ? "frame limit, then input locked to the run-on's end" : "frame limit, then input taken";
                break;
            }
            if (frame == limit)
                session.Log("frame %u: the frame limit, with input locked; running on without input for up to %u frames",
                            frame, o.runOnLocked);
        }
        bool exitNow = false;
        for (const InputScript::Event& e : frame < limit ? script.Take(frame) : kNoInput) {
            // While skipping, events at or before skipThrough are dropped, and the first later
            // event ends the skip.
            if (skipping && e.frame <= skipThrough)
                continue;
            skipping = false;
            switch (e.kind) {
            case InputScript::Event::SkipIn:
            case InputScript::Event::OnlyIn: {
                const device::TitleStatus s = device::LastTitleStatus();
                // Before the title's first report it counts as being in no scene.
                const bool in = s.reports != 0 && s.sceneId == e.scene;
                // SkipIn skips when the title is in the scene, OnlyIn when it is not; either way
                // the events through e.last are then dropped.
                if (in == (e.kind == InputScript::Event::SkipIn)) {
                    skipping = true;
                    skipThrough = e.last;
                    session.Log("frame %u: %s scene %u: the script's events to frame %u skipped", frame,
                                in ? "in" : "not in", e.scene, e.last);
                }
                break;
            }
            case InputScript::Event::Buttons:
                device::SetButtons(e.buttons);
                session.Log("frame %u: buttons 0x%03x", frame, e.buttons);
                break;
            case InputScript::Event::Down:
                device::StylusDown(e.x, e.y);
                session.Log("frame %u: stylus down %d %d", frame, e.x, e.y);
                break;
            case InputScript::Event::Move:
                device::StylusMove(e.x, e.y);
                session.Log("frame %u: stylus move %d %d", frame, e.x, e.y);
                break;
            case InputScript::Event::Up:
                device::StylusUp();
                session.Log("frame %u: stylus up", frame);
                break;
            case InputScript::Event::Suspend:
                session.Suspend(frame);
                break;
            case InputScript::Event::Resume:
                session.Resume(frame);
                break;
            case InputScript::Event::Exit:
                // The rest of this frame's events are still handled, and the loop then ends before
                // this frame's Frame call.
                exitNow = true;
                break;
            }
        }
        if (exitNow) {
            why = "scripted exit";
            break;
        }

        havePresented = false;
        const uint32_t reportsBefore = device::LastTitleStatus().reports;
        const bool goOn = session.Frame(frame);
        WriteStatusLine(statusFile.get(), frame, reportsBefore);
        const device::TitleStatus status = device::LastTitleStatus();
        // Input counts as locked only on a frame the title reported, so a silent frame, such as a
        // suspended one, counts as unlocked.
        locked = status.reports != reportsBefore && status.inputLocked && !status.cutScene;
        // The host paces: a frame lasts at least its share of the second.
        // Whatever the title slept itself already moved the clock.
        const uint32_t due = start + uint32_t((uint64_t(frame) + 1) * 1000u / o.fps);
        const uint32_t now = device::ClockNow();
        // Due times count from start, so lateness never piles up: at 30 fps, frame 2 is due at
        // start + 100 ms. The signed difference treats a due time already past, even across
        // wraparound, as nothing to wait for.
        if (int32_t(due - now) > 0) {
            if (clock == device::ClockMode::Virtual)
                device::AdvanceClock(due - now);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
        }
        advanceAudio();
        DrainDebugLines(debugFile.get());

        // The sheet takes the frame even when its PNG write failed, while written counts only PNGs
        // actually written.
        if (havePresented && frame % o.every == 0) {
            if (device::WriteFramePng(presented, FramePath(out, frame)))
                ++written;
            sheet.Add(presented);
        }
        if (!goOn) {
            // The popping frame is counted, so frame ends as the number of frames run, as it does
            // at the limit.
            ++frame;
            why = "PopApp";
            break;
        }
    }

    const bool unloaded = session.Exit(frame, why);
    advanceAudio();
    DrainDebugLines(debugFile.get());
    // Cleared only after the title is gone, since a late present would write into presented.
    device::SetFrameCallback(nullptr);
    if (capturing)
        device::StopAudioCapture();

    const device::Frame composed = sheet.Compose();
    // With no frame saved, the sheet is empty and no file is written.
    const bool haveSheet = composed.width != 0 && device::WriteFramePng(composed, out + "/contact-sheet.png");
    const std::string activityPath = out + "/activity-log.jsonl";
    const bool haveActivity = WriteActivityLog(activityPath);
    if (!haveActivity)
        session.Log("activity log: cannot be written");
    session.Log("end: %u frames, %u updates, %u PNG frames%s%s", frame, session.Updates(), written,
                haveSheet ? ", contact sheet" : "", capturing ? ", audio.wav" : "");

    std::printf("host: %u frames (%s); output in %s\n", frame, why, out.c_str());
    std::printf("  frames: %u PNG%s, audio: %s, debug lines: debug.txt, activity log: %s, run log: run.txt, status: status.txt\n",
                written, haveSheet ? " + contact-sheet.png" : "", capturing ? "audio.wav" : "none",
                haveActivity ? "activity-log.jsonl" : "none");
    // Turned off only after the last drain, so the debug lines from Exit still reach debug.txt.
    device::CaptureDebugOutput(false);
    if (!unloaded)
        std::printf("  the title library stayed mapped after its unload (run.txt)\n");
    // Every run that got this far returns clean, even when the library stayed mapped or the
    // activity log failed.
    return kExitClean;
}

}  // namespace host
