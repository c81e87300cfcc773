// Fails on an include that reaches up the layer stack or into the device
// stand-in from portable code, directly or through the headers it includes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Violation {
    std::string file;
    /// The line of file's own include through which the include is reached.
    int line;
    std::string include;
    /// The header that includes it; file itself when direct.
    std::string via;
};

struct Include {
    int line;
    std::string path;
};

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The platform members that must be held by value, so that portable code
// compiles against their device headers: the game host's kernel service,
// input's touch queue and button service, and the sound player's kernel
// service and the audio listener it derives from. Nothing else may pass.
const std::set<std::pair<std::string, std::string>>& HeldByValue()
{
    static const std::set<std::pair<std::string, std::string>> allowed = {
        {"engine/platform/GameHost_pf.h", "device/CKernelMPI.h"},
        {"engine/platform/Input_pf.h", "device/CButtonMPI.h"},
        {"engine/platform/Input_pf.h", "device/CTouchEventQueue.h"},
        {"engine/platform/SoundPlayer_pf.h", "device/CKernelMPI.h"},
        {"engine/platform/SoundPlayer_pf.h", "device/IEventListener.h"},
    };
    return allowed;
}

// Which root-relative include prefixes a source file may not use.
std::vector<std::string> Forbidden(const std::string& rel)
{
    std::vector<std::string> out;
    const bool platformHalf = StartsWith(rel, "engine/platform/") || StartsWith(rel, "framework/platform/");
    if (StartsWith(rel, "engine/")) {
        out = {"framework/", "common/", "host/", "tests/"};
        if (!platformHalf)
            out.push_back("device/");
    } else if (StartsWith(rel, "framework/")) {
        out = {"common/", "host/", "tests/"};
        if (!platformHalf)
            out.push_back("device/");
    } else if (StartsWith(rel, "common/")) {
        // The title calls a few platform services directly.
        out = {"host/", "tests/"};
    } else if (StartsWith(rel, "device/")) {
        out = {"engine/", "framework/", "common/", "host/", "tests/"};
    } else if (StartsWith(rel, "host/")) {
        // The host loads the title as a shared library; it knows only the device.
        out = {"engine/", "framework/", "common/", "tests/"};
    }
    return out;
}

std::vector<Include> ReadIncludes(const fs::path& file)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        std::smatch m;
        if (std::regex_search(text, m, includeLine))
            out.push_back({lineNo, m[1].str()});
    }
    return out;
}

// Walks every include reachable from each source file, following headers of
// the project (root-relative paths that exist) but never into the device
// stand-in: once the device is reached, what it includes is its own affair.
std::vector<Violation> Scan(const fs::path& root)
{
    std::map<std::string, std::vector<Include>> includes;
    std::vector<std::string> sources;
    for (const char* top : {"engine", "framework", "common", "device", "host"}) {
        if (!fs::exists(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl"))
                continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            includes[rel] = ReadIncludes(entry.path());
            sources.push_back(rel);
        }
    }

    std::vector<Violation> found;
    for (const std::string& rel : sources) {
        const std::vector<std::string> forbidden = Forbidden(rel);
        // (header, line of rel's include that led there), breadth first.
        std::vector<std::pair<std::string, int>> queue = {{rel, 0}};
        std::set<std::string> seen = {rel};
        for (size_t next = 0; next < queue.size(); ++next) {
            const std::string file = queue[next].first;
            for (const Include& inc : includes[file]) {
                const int line = file == rel ? inc.line : queue[next].second;
                bool bad = false;
                for (const std::string& prefix : forbidden)
                    bad = bad || StartsWith(inc.path, prefix);
                if (bad && HeldByValue().count({file, inc.path}) == 0)
                    found.push_back({rel, line, inc.path, file});
                if (bad || StartsWith(inc.path, "device/") || includes.count(inc.path) == 0)
                    continue;
                if (seen.insert(inc.path).second)
                    queue.push_back({inc.path, line});
            }
        }
    }
    return found;
}

}  // namespace

TEST(Layering, NoUpwardOrPlatformIncludes)
{
    const std::vector<Violation> violations = Scan(BV_SOURCE_DIR);
    for (const Violation& v : violations)
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.include
                      << (v.via != v.file ? " through " + v.via : std::string());
    EXPECT_TRUE(violations.empty());
}

TEST(Layering, ScannerCatchesDirectAndTransitiveViolations)
{
    const fs::path root = fs::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
    fs::create_directories(root / "engine/graphics");
    fs::create_directories(root / "engine/platform");
    fs::create_directories(root / "engine/input");
    std::ofstream(root / "engine/graphics/Bad.cpp") << "#include \"framework/Title.h\"\n#include \"device/CKernelMPI.h\"\n";
    std::ofstream(root / "engine/platform/Good_pf.cpp") << "#include \"device/CKernelMPI.h\"\n";
    // A platform header holding a member the list does not name, reached
    // from portable code two headers down.
    std::ofstream(root / "engine/platform/Leaky_pf.h") << "#include \"device/CAudioMPI.h\"\n";
    std::ofstream(root / "engine/input/Middle.h") << "#include \"engine/platform/Leaky_pf.h\"\n";
    std::ofstream(root / "engine/input/User.cpp") << "// uses Middle\n#include \"engine/input/Middle.h\"\n";
    // The listed member passes.
    std::ofstream(root / "engine/platform/Input_pf.h") << "#include \"device/CButtonMPI.h\"\n";
    std::ofstream(root / "engine/input/Input.h") << "#include \"engine/platform/Input_pf.h\"\n";
    const std::vector<Violation> violations = Scan(root);
    fs::remove_all(root);
    std::set<std::string> seen;
    for (const Violation& v : violations)
        seen.insert(v.file + ":" + std::to_string(v.line) + " " + v.include + " via " + v.via);
    const std::set<std::string> expected = {
        "engine/graphics/Bad.cpp:1 framework/Title.h via engine/graphics/Bad.cpp",
        "engine/graphics/Bad.cpp:2 device/CKernelMPI.h via engine/graphics/Bad.cpp",
        "engine/input/Middle.h:1 device/CAudioMPI.h via engine/platform/Leaky_pf.h",
        "engine/input/User.cpp:2 device/CAudioMPI.h via engine/platform/Leaky_pf.h",
    };
    EXPECT_EQ(seen, expected);
}
