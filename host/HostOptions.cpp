/*
 * Turns the host's command line into a HostOptions and supplies the --help text. ParseOptions
 * walks argv once from left to right. Its value and number lambdas take the following argument as
 * an option's value, and ParseU32/ParseS32 check numbers strictly, so the first bad argument stops
 * parsing with a message in error. A later option overwrites an earlier one of the same name,
 * except --download, which collects, and the first bare argument becomes the title library.
 */
#include "host/HostOptions.h"

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

// Reads an unsigned 32-bit number in decimal, hex with 0x or octal with a leading 0 (strtoull with
// base 0), so "0x110" gives 272 and "010" gives 8. The whole text must be consumed, so "12ab"
// fails.
bool ParseU32(const std::string& text, uint32_t& out)
{
    // strtoull accepts a minus sign and wraps the result, so "-1" would come back as 0xFFFFFFFF; a
    // leading '-' is refused here instead.
    if (text.empty() || text[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    // errno catches values beyond unsigned long long; the explicit bound catches ones that fit
    // there but not in 32 bits, such as 0x100000000.
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    out = uint32_t(v);
    return true;
}

// Signed counterpart used for --player: same base rules, range INT32_MIN..INT32_MAX, so "-1" is
// accepted here while ParseU32 refuses it.
bool ParseS32(const std::string& text, int32_t& out)
{
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    // On an empty string end stays at its start, where *end is already '\0', so emptiness has to
    // be refused explicitly.
    if (text.empty() || errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = int32_t(v);
    return true;
}

}  // namespace

std::string HelpText()
{
    return R"(Usage: host [options] [TITLE_LIBRARY]

Runs a title library (default: libtitle.so beside this program) as the
tablet's application manager does: looks up CreateApp, calls Enter, Update once
a frame, Suspend/Resume between frames, and Exit when the title pops itself
(CAppManager::PopApp), the window closes or the frame limit is reached; then
drops the object and unloads the library. Windowed when a display is there,
else headless.

Device, set before Enter (relative folders are taken from the working folder):
  --root DIR         device folders under DIR: Base, Cart, Cart/Title,
                     Downloads, Data, Base/Audio (created; default <out>/device)
  --title DIR        the running title's folder (assets, meta.inf)
  --player N         current player id (default 0)
  --grade N          that player's grade (default 1; 255 is pre-K)
  --locale TEXT      system locale (default en-us)
  --cheats           developer cheats on
  --seed N           the device calendar starts at N seconds, so the title's
                     time-seeded random numbers repeat (default: real time)
  --download DIR     an installed download package of the player (repeatable)
  --clock real|virtual   default: real windowed, virtual headless

Run:
  --headless         no window, even with a display
  --frames N         stop after N frames (headless default 900; windowed none)
  --run-on-locked N  headless: when the frame limit comes with input locked
                     outside a cut-scene, go on without input until the title
                     takes input again, up to N frames more (default 0)
  --fps N            frames per second the host paces (default 30)
  --script FILE      headless: scripted input (format below; default: a
                     built-in script that waits for the main menu, then Home)
  --out DIR          headless: output folder (default host-out)
  --every N          headless: a PNG of the frame every N frames (default 30)
  --quiet            debug lines only into the output folder
  --help             this text

Keys (windowed; the mouse is the stylus, the window shows the screen x2):
  arrows             D-pad                Z   A
  X                  B                    H   Hint
  P                  Pause                Esc Home
  Losing the focus or minimising the window suspends the title; getting it
  back resumes it.

Headless output folder: frame-NNNNN.png (every N frames), contact-sheet.png,
audio.wav (the mix), debug.txt (debug lines), activity-log.jsonl (the
activity log), run.txt (what the host did, frame by frame), status.txt (per
frame: "<frame> <scene id> L|I C|-", input locked or taken, cut-scene or
not; "<frame> -" when the title drew nothing). Exit code 0 on a clean exit.

Script format: one event per line, applied before that frame's Update (frames
count from 0; lines may come in any order; '#' starts a comment):
  <frame> <buttons>        the button word from then on: a number (0x110) or
                           names joined by '+': Up Down Right Left A B L R
                           Home Hint Pause; "none" releases all
  <frame> down <x> <y>     the stylus touches device pixel (x, y)
  <frame> move <x> <y>     the held stylus moves
  <frame> up               the stylus lifts
  <frame> tap <x> <y>      down at this frame, up at the next
  <frame> suspend          the title is interrupted (no Update until resume)
  <frame> resume
  <frame> exit             the system ends the title before this frame
  <frame> skip-in <scene> <last>   when the title is in scene <scene> (its
                           last frame's report), the events after this line
                           up to frame <last> are dropped: a way into a scene
                           that is not taken from inside it
  <frame> only-in <scene> <last>   the same when the title is not in it
)";
}

// Fields of o not named on the command line keep what they held on entry, so the caller's defaults
// survive; error is written only on failure.
bool ParseOptions(int argc, char** argv, HostOptions& o, bool& help, std::string& error)
{
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as this option's value and advances i past it, so the value is
        // never read as an option: "--out --quiet" sets out to "--quiet".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A value that must be an unsigned 32-bit number; shared by the unsigned options so their
        // error messages have one form.
        auto number = [&](uint32_t& out) {
            std::string v;
            if (!value(v))
                return false;
            if (!ParseU32(v, out)) {
                error = a + ": not a number: " + v;
                return false;
            }
            return true;
        };
        std::string v;
        // Returns at once: arguments after --help are not looked at, even bad ones.
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        } else if (a == "--root") {
            if (!value(o.root))
                return false;
        } else if (a == "--title") {
            if (!value(o.title))
                return false;
        } else if (a == "--player") {
            // player is signed, so it goes through value and ParseS32 rather than number.
            if (!value(v))
                return false;
            if (!ParseS32(v, o.player)) {
                error = "--player: not a number: " + v;
                return false;
            }
        } else if (a == "--grade") {
            if (!number(o.grade))
                return false;
        } else if (a == "--locale") {
            if (!value(o.locale))
                return false;
        } else if (a == "--cheats") {
            o.cheats = true;
        } else if (a == "--seed") {
            if (!number(o.seed))
                return false;
            // Records that a seed was given, so --seed 0 is told apart from no --seed at all.
            o.haveSeed = true;
        } else if (a == "--download") {
            if (!value(v))
                return false;
            // Repeatable: each --download adds one folder, in command-line order.
            o.downloads.push_back(v);
        } else if (a == "--clock") {
            if (!value(v))
                return false;
            if (v == "real")
                o.clock = HostOptions::Clock::Real;
            else if (v == "virtual")
                o.clock = HostOptions::Clock::Virtual;
            else {
                error = "--clock: real or virtual, not " + v;
                return false;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!number(o.frames))
                return false;
        } else if (a == "--run-on-locked") {
            if (!number(o.runOnLocked))
                return false;
        } else if (a == "--fps") {
            if (!number(o.fps))
                return false;
            // The windowed loop divides 1000000 by fps for its frame period, so 0 is refused; at
            // 1000 the period is 1000 us.
            if (o.fps == 0 || o.fps > 1000) {
                error = "--fps: 1 to 1000";
                return false;
            }
        } else if (a == "--script") {
            if (!value(o.script))
                return false;
        } else if (a == "--out") {
            if (!value(o.out))
                return false;
        } else if (a == "--every") {
            if (!number(o.every))
                return false;
            // every is the spacing of saved frames, so 0 is refused.
            if (o.every == 0) {
                error = "--every: at least 1";
                return false;
            }
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a + " (see --help)";
            return false;
        } else if (o.library.empty()) {
            o.library = a;
        } else {
            error = "one title library only: " + a;
            return false;
        }
    }
    return true;
}

}  // namespace host
