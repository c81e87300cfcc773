// The desktop host runs a title library as the device's application manager
// does. These tests run the host program itself on a small application
// library (tests/host/app), and in a window the title itself on the generated
// placeholder folder, and read back what the run left behind.

#include "tests/support/FrameCapture.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using bvtest::TempDir;

struct HostRun {
    int exitCode = -1;
    std::string out;  ///< stdout and stderr
};

// Runs the host with args (and extra "NAME=value" environment entries) to
// its end; from workFolder when one is given.
HostRun RunHost(const std::vector<std::string>& args, const TempDir& dir,
                const std::vector<std::string>& env = {}, const std::string& workFolder = "")
{
    std::string command;
    if (!workFolder.empty())
        command += "-C '" + workFolder + "' ";
    for (const std::string& e : env)
        command += e + " ";
    command += std::string(BV_HOST_PROGRAM);
    for (const std::string& a : args)
        command += " '" + a + "'";
    const std::string log = dir / "host-output.txt";
    command += " > '" + log + "' 2>&1";
    HostRun run;
    const int status = std::system(("env " + command).c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TempDir::ReadFile(log);
    return run;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Index of the first line containing what, or -1.
int Find(const std::vector<std::string>& lines, const std::string& what)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(what) != std::string::npos)
            return int(i);
    return -1;
}

// The 16-bit stereo samples of a WAV file's data chunk.
bool ReadWav(const std::string& path, uint32_t& rate, std::vector<int16_t>& samples)
{
    const std::string bytes = TempDir::ReadFile(path);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    rate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 16 <= bytes.size())
            rate = u32(at + 12);
        if (bytes.compare(at, 4, "data") == 0) {
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            return rate != 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// Largest absolute sample over [fromMs, toMs) of interleaved stereo.
int Peak(const std::vector<int16_t>& s, uint32_t rate, uint32_t fromMs, uint32_t toMs)
{
    int peak = 0;
    for (size_t i = size_t(fromMs) * rate / 1000 * 2; i < size_t(toMs) * rate / 1000 * 2 && i < s.size(); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};
const Rgb kYellow{255, 255, 0};

Rgb At(const bvtest::DecodedPng& png, uint32_t x, uint32_t y)
{
    const uint8_t* p = &png.rgb[(size_t(y) * png.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// What the test application draws: four quarters, in screen pixels.
Rgb Quarter(uint32_t x, uint32_t y)
{
    return y < 120 ? (x < 160 ? kRed : kGreen) : (x < 160 ? kBlue : kWhite);
}

// The X, SDL and D-Bus libraries keep their allocations to the end.
std::string AsanOptionsForSdl()
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") + "detect_leaks=0";
}

class HostTest : public ::testing::Test {
protected:
    TempDir dir_;

    std::string Out() const { return dir_ / "out"; }
    std::string Script(const std::string& text) const
    {
        const std::string path = dir_ / "script.txt";
        TempDir::WriteFile(path, text);
        return path;
    }
    HostRun Headless(const std::string& script, uint32_t frames, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"--headless", "--quiet", "--out", Out(),  "--frames", std::to_string(frames),
                                         "--every",    "10",      "--fps", "30",   "--seed",   "1000",
                                         "--script",   Script(script)};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(BV_HOST_TEST_APP);
        return RunHost(args, dir_);
    }
};

TEST_F(HostTest, HeadlessRunDrivesTheAppToItsPopAndWritesEverything)
{
    const HostRun run = Headless("# stylus, tone, interruption, tutorial, Home\n"
                                 "8 down 100 60\n"
                                 "9 move 120 80\n"
                                 "12 up\n"
                                 "14 A\n"
                                 "15 none\n"
                                 "20 suspend\n"
                                 "25 resume\n"
                                 "30 B\n"
                                 "31 none\n"
                                 "40 Home\n"
                                 "41 none\n",
                                 100);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find(Out()), std::string::npos) << "the output folder is named at the end:\n" << run.out;

    // The life cycle, in the device's order; the pop ends the run after its
    // frame, and no Update follows it.
    const std::vector<std::string> log = Lines(TempDir::ReadFile(Out() + "/run.txt"));
    const std::vector<std::string> steps = {"frame 0: Enter",
                                            "frame 20: Suspend",
                                            "frame 25: Resume",
                                            "frame 30: PushApp \"/Cart/Tutorial\" with \"tutorialId=7\"",
                                            "frame 40: PopApp",
                                            "frame 41: Exit (PopApp) after 36 updates",
                                            "dropped the application",
                                            "unloaded " BV_HOST_TEST_APP};
    int previous = -1;
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        const int at = Find(log, step);
        EXPECT_GT(at, previous) << TempDir::ReadFile(Out() + "/run.txt");
        previous = at;
    }

    const std::vector<std::string> debug = Lines(TempDir::ReadFile(Out() + "/debug.txt"));
    EXPECT_GE(Find(debug, "testapp: Enter"), 0);
    EXPECT_GE(Find(debug, "testapp: tone at update 15"), 0);
    EXPECT_GE(Find(debug, "testapp: PopApp at update 36"), 0);
    EXPECT_GE(Find(debug, "testapp: Exit updates=36 suspends=1 resumes=1"), 0) << TempDir::ReadFile(Out() + "/debug.txt");

    // A PNG every 10 frames, none while suspended.
    std::vector<std::string> pngs;
    for (const std::string& name : TempDir::List(Out()))
        if (name.rfind("frame-", 0) == 0)
            pngs.push_back(name);
    EXPECT_EQ(pngs, (std::vector<std::string>{"frame-00000.png", "frame-00010.png", "frame-00030.png",
                                              "frame-00040.png"}));
    bvtest::DecodedPng frame;
    ASSERT_TRUE(bvtest::DecodePng(Out() + "/frame-00010.png", frame));
    ASSERT_EQ(frame.width, 320u);
    ASSERT_EQ(frame.height, 240u);
    // The held stylus, moved to (120, 80), shows as an 8 x 8 square there.
    for (uint32_t y = 0; y < 240; y += 3) {
        for (uint32_t x = 0; x < 320; x += 3) {
            const bool marker = x >= 116 && x < 124 && y >= 76 && y < 84;
            if (At(frame, x, y) != (marker ? kYellow : Quarter(x, y))) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
        }
    }
    bvtest::DecodedPng sheet;
    ASSERT_TRUE(bvtest::DecodePng(Out() + "/contact-sheet.png", sheet));
    EXPECT_EQ(sheet.width, 2u + 4u * (160u + 2u));
    EXPECT_EQ(sheet.height, 2u + 120u + 2u);
    EXPECT_TRUE(At(sheet, 2 + 10, 2 + 10) == kRed);

    // The mix: silence, the tone from frame 14 (467 ms), silence while
    // suspended (frames 20 to 24: 667 to 833 ms), the tone's last 50 ms.
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    ASSERT_TRUE(ReadWav(Out() + "/audio.wav", rate, samples));
    EXPECT_GE(samples.size() / 2, size_t(rate) * 1300 / 1000) << "the whole run is in the WAV";
    EXPECT_EQ(Peak(samples, rate, 0, 460), 0);
    EXPECT_GT(Peak(samples, rate, 480, 650), 5000);
    EXPECT_EQ(Peak(samples, rate, 680, 820), 0);
    EXPECT_GT(Peak(samples, rate, 840, 870), 5000);
    EXPECT_EQ(Peak(samples, rate, 900, 1300), 0);
}

TEST_F(HostTest, TwoHeadlessRunsGiveTheSameBytes)
{
    const std::string script = "3 down 50 50\n6 A\n7 none\n10 up\n";
    std::vector<std::string> wav;
    std::vector<std::string> png;
    for (int i = 0; i < 2; ++i) {
        const HostRun run = Headless(script, 21);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        wav.push_back(TempDir::ReadFile(Out() + "/audio.wav"));
        png.push_back(TempDir::ReadFile(Out() + "/contact-sheet.png"));
    }
    EXPECT_FALSE(wav[0].empty());
    EXPECT_TRUE(wav[0] == wav[1]);
    EXPECT_FALSE(png[0].empty());
    EXPECT_TRUE(png[0] == png[1]);
}

TEST_F(HostTest, ExitWhileSuspendedResumesFirst)
{
    const HostRun run = Headless("5 suspend\n", 10);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> log = Lines(TempDir::ReadFile(Out() + "/run.txt"));
    const int suspend = Find(log, "frame 5: Suspend");
    const int resume = Find(log, "frame 10: Resume");
    const int exit = Find(log, "frame 10: Exit (frame limit) after 5 updates");
    EXPECT_GE(suspend, 0);
    EXPECT_GT(resume, suspend);
    EXPECT_GT(exit, resume);
    EXPECT_GE(Find(Lines(TempDir::ReadFile(Out() + "/debug.txt")), "testapp: Exit updates=5 suspends=1 resumes=1"), 0);
}

TEST_F(HostTest, ScriptedExitEndsBeforeItsFrame)
{
    const HostRun run = Headless("# the system ends the title\n7 exit\n", 100);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_GE(Find(Lines(TempDir::ReadFile(Out() + "/run.txt")), "frame 7: Exit (scripted exit) after 7 updates"), 0);
}

// A lock that the frame limit cuts is seen to its end: past the limit the
// app runs on, without the script's later input, until it takes input again
// or the run-on's frames are spent. R locks the app's input for 40 updates.
TEST_F(HostTest, AtTheFrameLimitALockRunsOnWithoutInputUntilItEnds)
{
    const struct {
        const char* what;
        const char* script;
        const char* runOn;
        uint32_t frames;  // updates the run made
        const char* why;
        const char* lastStatus;
    } cases[] = {
        {"the lock ends in the run-on", "6 R\n7 none\n12 Home\n13 none\n", "100", 47,
         "frame limit, then input taken", "46 1 I -"},
        {"the run-on ends first", "6 R\n7 none\n", "5", 15, "frame limit, then input locked to the run-on's end",
         "14 1 L -"},
        {"no run-on", "6 R\n7 none\n", "0", 10, "frame limit", "9 1 L -"},
        {"no lock", "12 Home\n13 none\n", "100", 10, "frame limit", "9 1 I -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun run = Headless(c.script, 10, {"--run-on-locked", c.runOn});
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const std::string exit = "frame " + std::to_string(c.frames) + ": Exit (" + c.why + ") after " +
                                 std::to_string(c.frames) + " updates";
        const std::vector<std::string> log = Lines(TempDir::ReadFile(Out() + "/run.txt"));
        EXPECT_GE(Find(log, exit), 0) << TempDir::ReadFile(Out() + "/run.txt");
        EXPECT_EQ(Find(log, "buttons 0x100"), -1) << "input past the limit";
        const std::vector<std::string> status = Lines(TempDir::ReadFile(Out() + "/status.txt"));
        ASSERT_EQ(status.size(), c.frames);
        EXPECT_EQ(status.back(), c.lastStatus);
    }
}

// A skip-in drops the events after it up to its last frame when the app is
// in its scene (the test app reports scene 1), an only-in when it is not;
// the events after the last frame are played either way.
TEST_F(HostTest, SkipInAndOnlyInDropTheirEventsByTheScene)
{
    const struct {
        const char* guard;
        bool homeTaken;
        const char* logged;
    } cases[] = {
        {"5 skip-in 1 7\n", false, "frame 5: in scene 1: the script's events to frame 7 skipped"},
        {"5 skip-in 2 7\n", true, nullptr},
        {"5 skip-in 1 5\n", true, "frame 5: in scene 1: the script's events to frame 5 skipped"},
        {"5 only-in 2 7\n", false, "frame 5: not in scene 2: the script's events to frame 7 skipped"},
        {"5 only-in 1 7\n", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guard);
        const HostRun run = Headless(std::string(c.guard) + "6 Home\n7 none\n12 A\n13 none\n", 20);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const std::string debug = TempDir::ReadFile(Out() + "/debug.txt");
        EXPECT_EQ(debug.find("testapp: PopApp at update 7") != std::string::npos, c.homeTaken) << debug;
        EXPECT_EQ(debug.find("testapp: tone at update 13") != std::string::npos, !c.homeTaken) << debug;
        const std::vector<std::string> log = Lines(TempDir::ReadFile(Out() + "/run.txt"));
        // One line, saying what was skipped, or none.
        EXPECT_EQ(Find(log, "the script's events to frame"), c.logged != nullptr ? Find(log, c.logged) : -1);
        if (c.logged != nullptr) {
            EXPECT_GE(Find(log, c.logged), 0);
        }
    }
}

// A display that cannot be reached is no display: SDL would otherwise fall
// back to a driver that draws nowhere, and the run would show nothing.
TEST_F(HostTest, AnUnreachableDisplayRunsHeadless)
{
    const HostRun run = RunHost({"--quiet", "--frames", "3", "--out", Out(), BV_HOST_TEST_APP}, dir_,
                                {"-u WAYLAND_DISPLAY", "DISPLAY=:64999", AsanOptionsForSdl()});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("host: no display; running headless"), std::string::npos) << run.out;
    EXPECT_GE(Find(Lines(TempDir::ReadFile(Out() + "/run.txt")), "frame 3: Exit (frame limit)"), 0);
}

TEST_F(HostTest, LibrariesThatCannotStartAreRefusedWithAReason)
{
    struct Case {
        const char* library;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        // Loads, but has no entry: the state of the title until it is built.
        {BV_DEVICE_LIBRARY, 3, "the title is not built yet"},
        {"/nonexistent/libtitle.so", 2, "cannot load the title library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const HostRun run = RunHost({"--headless", "--quiet", "--out", Out(), c.library}, dir_);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}

TEST_F(HostTest, BadScriptLinesAreNamed)
{
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"10 Home\nsoon A\n", "line 2: a frame number first"},
        {"3 down 10\n", "line 1: down needs x and y"},
        {"\n\n4 Jump\n", "line 3: unknown event \"Jump\""},
        {"5 skip-in 1 4\n", "line 1: skip-in needs a scene id and a last frame not before its own"},
        {"5 skip-in one 9\n", "line 1: skip-in needs"},
        {"5 skip-in 1\n", "line 1: skip-in needs"},
        {"5 only-in 1 2\n", "line 1: only-in needs a scene id and a last frame not before its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const HostRun run = Headless(c.script, 10);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}

TEST_F(HostTest, HelpListsTheKeysAndTheScriptFormat)
{
    const HostRun run = RunHost({"--help"}, dir_);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* text : {"arrows", "Esc Home", "Z   A", "<frame> down <x> <y>", "--headless"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(run.out.find(text), std::string::npos);
    }
}

// The title on a folder named relative to the working folder, as `make run`
// names it: the main menu's first spoken line (the only clip in the folder)
// is in the mix, and the audio service refused no clip (it names each one it
// cannot open).
TEST(HostTitleTest, ATitleFolderGivenRelativeIsHeardInTheHeadlessMix)
{
    TempDir dir;
    TempDir::WriteFile(dir / "title/Audio/Dialogue/QTNA0010.ogg",
                       TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg"));
    const HostRun run = RunHost({"--headless", "--quiet", "--seed", "1000", "--every", "900", "--root", "device",
                                 "--title", "title", "--out", "out", BV_TITLE_LIBRARY},
                                dir, {}, dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_NE(run.out.find("(PopApp)"), std::string::npos) << "the main menu was not reached\n" << run.out;
    const std::vector<std::string> debug = Lines(TempDir::ReadFile(dir / "out/debug.txt"));
    const int refused = Find(debug, "AUDIO:");
    EXPECT_LT(refused, 0) << debug[size_t(refused)];
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    ASSERT_TRUE(ReadWav(dir / "out/audio.wav", rate, samples));
    EXPECT_GT(Peak(samples, rate, 0, uint32_t(samples.size() / 2 * 1000 / rate)), 1000) << "the mix is silent";
}

// --- Windowed, under a virtual X server ---------------------------------------

// Starts a program (found on the PATH) with both its output streams to
// output; its process id, or -1 when it cannot start.
pid_t Spawn(std::vector<std::string> args, const std::string& output, char* const* envp)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Xvfb on a free display number, its screen memory-mapped as an XWD file.
// The server names its display once it accepts clients: its socket is there
// earlier, and a client that connects before then can be turned away.
class Xvfb {
public:
    explicit Xvfb(const std::string& fbdir)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                         "800x600x24", "-fbdir",    fbdir,                    "-nolisten", "tcp",
                                         "-br"};
        const pid_t pid = Spawn(args, "/dev/null", environ);
        close(ready[1]);
        if (pid > 0) {
            pid_ = pid;
            // Its display number and a newline; an end of file if it quit. A
            // loaded machine can take long over the keyboard map.
            std::string number;
            char c = 0;
            pollfd p{ready[0], POLLIN, 0};
            while (poll(&p, 1, 60000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
                number += c;
            if (c == '\n' && !number.empty() && access(Screen(fbdir).c_str(), R_OK) == 0)
                display_ = std::atoi(number.c_str());
            else
                Stop();
        }
        close(ready[0]);
    }
    ~Xvfb() { Stop(); }
    bool Running() const { return pid_ > 0; }
    std::string Display() const { return ":" + std::to_string(display_); }
    static std::string Screen(const std::string& fbdir) { return fbdir + "/Xvfb_screen0"; }

private:
    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int display_ = 0;
};

struct Screenshot {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgb> pixels;
    Rgb At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

// Reads a 32-bit TrueColor XWD file (header big-endian, pixels in its byte order).
bool ReadXwd(const std::string& path, Screenshot& out)
{
    // Read at once: the server rewrites it as it draws.
    std::string bytes;
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (!in || size < 100)
        return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    in.read(&bytes[0], size);
    if (!in)
        return false;
    uint32_t h[25];
    for (int i = 0; i < 25; ++i) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + 4 * i;
        h[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    const uint32_t headerSize = h[0], width = h[4], height = h[5], byteOrder = h[7], bpp = h[11],
                   bytesPerLine = h[12], ncolors = h[19];
    const uint64_t start = uint64_t(headerSize) + uint64_t(ncolors) * 12;
    if (bpp != 32 || width == 0 || height == 0 || start + uint64_t(bytesPerLine) * height > bytes.size())
        return false;
    auto shiftOf = [](uint32_t mask) {
        int s = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++s;
        }
        return s;
    };
    const int rs = shiftOf(h[14]), gs = shiftOf(h[15]), bs = shiftOf(h[16]);
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + start + size_t(y) * bytesPerLine + 4 * x;
            const uint32_t v = byteOrder == 0 ? (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0])
                                              : (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
            out.pixels[size_t(y) * width + x] = {uint8_t(v >> rs), uint8_t(v >> gs), uint8_t(v >> bs)};
        }
    }
    return true;
}

// The same colour as a 5-6-5 display shows it, whichever way each side
// widened it to eight bits.
bool Same565(const Rgb& a, const uint8_t* b)
{
    return (a.r >> 3) == (b[0] >> 3) && (a.g >> 2) == (b[1] >> 2) && (a.b >> 3) == (b[2] >> 3);
}

// Whether the window, centred on the screen as the host opens it, shows the
// frame at twice its size: every screen pixel of each 2 x 2 block.
bool ShowsTwiceItsSize(const Screenshot& shot, const bvtest::DecodedPng& frame)
{
    const uint32_t w = frame.width * 2, h = frame.height * 2;
    if (shot.width < w || shot.height < h)
        return false;
    const uint32_t left = (shot.width - w) / 2, top = (shot.height - h) / 2;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            if (!Same565(shot.At(left + x, top + y), &frame.rgb[(size_t(y / 2) * frame.width + x / 2) * 3]))
                return false;
    return true;
}

// The title's frames as a headless run on the same folder and seed presents
// them: each different picture once, leaving out single-colour ones (a
// blank or faded screen shows nothing of the frame's content).
std::vector<bvtest::DecodedPng> DistinctFrames(const std::string& out, uint32_t frames)
{
    std::vector<bvtest::DecodedPng> distinct;
    for (uint32_t f = 0; f < frames; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05u.png", f);
        bvtest::DecodedPng png;
        if (!bvtest::DecodePng(out + name, png) || png.rgb.size() < 3)
            continue;
        bool plain = true;
        for (size_t i = 3; i < png.rgb.size() && plain; ++i)
            plain = png.rgb[i] == png.rgb[i % 3];
        bool seen = plain;
        for (const bvtest::DecodedPng& d : distinct)
            seen = seen || d.rgb == png.rgb;
        if (!seen)
            distinct.push_back(std::move(png));
    }
    return distinct;
}

// The title itself, on the generated placeholder folder, in a window: the
// screen shows a frame the title presents, at twice its size.
TEST(HostWindowTest, ShowsTheTitlesFrameAtTwiceItsSize)
{
    TempDir dir;
    const std::string fbdir = dir / "fb";
    mkdir(fbdir.c_str(), 0755);
    Xvfb server(fbdir);
    if (!server.Running())
        GTEST_SKIP() << "Xvfb cannot start here";

    const std::string title = dir / "title";
    bvtest::CopyGeneratedTitle(title);
    // The logo and the title card, headless, under the same seed.
    const uint32_t kReferenceFrames = 150;
    const HostRun reference =
        RunHost({"--headless", "--quiet", "--seed", "1000", "--frames", std::to_string(kReferenceFrames), "--every",
                 "1", "--root", dir / "reference", "--title", title, "--out", dir / "reference-out", BV_TITLE_LIBRARY},
                dir);
    ASSERT_EQ(reference.exitCode, 0) << reference.out;
    const std::vector<bvtest::DecodedPng> frames = DistinctFrames(dir / "reference-out", kReferenceFrames);
    ASSERT_GE(frames.size(), 2u) << "the logo and the title card";

    // The host runs until the screen has shown one of them (at most 900 frames).
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            env.push_back(*e);
    env.push_back("DISPLAY=" + server.Display());
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back(AsanOptionsForSdl());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::vector<std::string> args = {BV_HOST_PROGRAM, "--clock", "virtual", "--seed", "1000", "--frames", "900",
                                     "--root", dir / "window", "--title", title, "--out", dir / "window-out",
                                     BV_TITLE_LIBRARY};
    const std::string log = dir / "host-output.txt";
    const pid_t host = Spawn(args, log, envp.data());
    ASSERT_GT(host, 0);

    bool seen = false;
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1200 && !ended; ++i) {
        Screenshot shot;
        if (!seen && ReadXwd(Xvfb::Screen(fbdir), shot)) {
            for (const bvtest::DecodedPng& frame : frames)
                seen = seen || ShowsTwiceItsSize(shot, frame);
            // Seen: the system ends the title, as closing the window does.
            if (seen)
                kill(host, SIGTERM);
        }
        ended = waitpid(host, &status, WNOHANG) == host;
        if (!ended)
            usleep(50000);
    }
    if (!ended) {
        kill(host, SIGKILL);
        waitpid(host, &status, 0);
        FAIL() << "the host did not end:\n" << TempDir::ReadFile(log);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempDir::ReadFile(log);
    ASSERT_TRUE(seen) << "no frame of the title at twice its size on the screen\n" << TempDir::ReadFile(log);
    const std::vector<std::string> lines = Lines(TempDir::ReadFile(log));
    EXPECT_GE(Find(lines, "Exit (window closed)"), 0) << TempDir::ReadFile(log);
    EXPECT_GE(Find(lines, "unloaded "), 0);
}

}  // namespace
