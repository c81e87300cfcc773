#pragma once
// What the host is asked to do: parsed from the command line, with the help
// text (key map and script format) printed by --help.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    /// The title library; empty: libtitle.so beside the host program.
    std::string library;

    // The device, configured before Enter.
    std::string root;       ///< device folders under it (Base, Cart, Downloads, Data); empty: <out>/device
    std::string title;      ///< the running title's folder; empty: <root>/Cart/Title
    int32_t player = 0;
    uint32_t grade = 1;
    std::string locale = "en-us";
    bool cheats = false;
    bool haveSeed = false;
    uint32_t seed = 0;      ///< the device calendar's start, which the title seeds from
    std::vector<std::string> downloads;
    enum class Clock : uint8_t { Default, Real, Virtual } clock = Clock::Default;

    // The run.
    bool headless = false;
    uint32_t frames = 0;    ///< frame limit; 0: none windowed, kDefaultHeadlessFrames headless
    /// headless: frames more at most past the limit while the title keeps
    /// input locked outside a cut-scene, so a lock that begins late is seen
    /// to its end or to this
    uint32_t runOnLocked = 0;
    uint32_t fps = 30;
    std::string script;     ///< headless input script; empty: the built-in one
    std::string out;        ///< headless output folder; empty: host-out
    uint32_t every = 30;    ///< headless: a PNG every N frames
    bool quiet = false;     ///< debug lines only to the output folder, not to stderr

    static constexpr uint32_t kDefaultHeadlessFrames = 900;
};

/// Exit codes of the host.
enum ExitCode : int {
    kExitClean = 0,
    kExitUsage = 1,       ///< bad arguments, unreadable script, output folder not writable
    kExitNoLibrary = 2,   ///< the title library cannot be loaded
    kExitNoCreateApp = 3, ///< the library exports no CreateApp (the title is not built yet)
    kExitNoApp = 4,       ///< CreateApp gave no object
    kExitNoWindow = 5,    ///< windowed run asked for, but SDL could not open a window
};

/// Fills options from argv. False with a message in error on a bad argument;
/// help is set (and true returned) for --help.
bool ParseOptions(int argc, char** argv, HostOptions& options, bool& help, std::string& error);

/// The --help text: options, key map, script format.
std::string HelpText();

}  // namespace host
