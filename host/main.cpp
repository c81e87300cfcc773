// The desktop host: stands in for the tablet's application manager. Loads the
// title library, sets the device up, and drives the title's application
// object windowed or headless (host --help).

#include "host/HeadlessRun.h"
#include "host/HostOptions.h"
#include "host/WindowedRun.h"

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// libtitle.so beside the host program.
std::string DefaultLibrary()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "libtitle.so";
    std::string path(self, size_t(n));
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "libtitle.so";
}

}  // namespace

int main(int argc, char** argv)
{
    host::HostOptions options;
    bool help = false;
    std::string error;
    if (!host::ParseOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return host::kExitUsage;
    }
    if (help) {
        std::fputs(host::HelpText().c_str(), stdout);
        return host::kExitClean;
    }
    if (options.library.empty())
        options.library = DefaultLibrary();
    // A path without a slash would send dlopen searching the system's folders.
    if (options.library.find('/') == std::string::npos)
        options.library = "./" + options.library;

    if (!options.headless && host::OpenDisplay())
        return host::RunWindowed(options);
    if (!options.headless)
        std::printf("host: no display; running headless\n");
    return host::RunHeadless(options);
}
