// Fails on an include that reaches up the layer stack or into the device
// stand-in from portable code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Violation {
    std::string file;
    int line;
    std::string include;
};

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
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

std::vector<Violation> Scan(const fs::path& root)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Violation> found;
    for (const char* top : {"engine", "framework", "common", "device", "host"}) {
        if (!fs::exists(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl"))
                continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            const std::vector<std::string> forbidden = Forbidden(rel);
            std::ifstream in(entry.path());
            std::string text;
            int lineNo = 0;
            while (std::getline(in, text)) {
                ++lineNo;
                std::smatch m;
                if (!std::regex_search(text, m, includeLine))
                    continue;
                for (const std::string& prefix : forbidden)
                    if (StartsWith(m[1].str(), prefix))
                        found.push_back({rel, lineNo, m[1].str()});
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
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.include;
    EXPECT_TRUE(violations.empty());
}

TEST(Layering, ScannerCatchesAViolation)
{
    const fs::path root = fs::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
    fs::create_directories(root / "engine/graphics");
    fs::create_directories(root / "engine/platform");
    std::ofstream(root / "engine/graphics/Bad.cpp") << "#include \"framework/Title.h\"\n#include \"device/CKernelMPI.h\"\n";
    std::ofstream(root / "engine/platform/Good_pf.cpp") << "#include \"device/CKernelMPI.h\"\n";
    const std::vector<Violation> violations = Scan(root);
    fs::remove_all(root);
    ASSERT_EQ(violations.size(), 2u);
    EXPECT_EQ(violations[0].include, "framework/Title.h");
    EXPECT_EQ(violations[1].include, "device/CKernelMPI.h");
}
