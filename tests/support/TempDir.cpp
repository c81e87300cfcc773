/*
 * Makes a uniquely named folder with mkdtemp and removes it with everything in it when the object
 * is destroyed. The static helpers work on any path. They report a failed write as a non-fatal
 * test failure. Reads, existence checks and listings return empty or false on error and never
 * throw.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace bvtest {

TempDir::TempDir() : TempDir(std::string())
{
}

TempDir::TempDir(const std::string& base)
{
    // An unset or empty TMPDIR falls back to /tmp, and a non-empty base overrides both.
    const char* env = std::getenv("TMPDIR");
    std::string pattern =
        (!base.empty() ? base : std::string(env != nullptr && env[0] != '\0' ? env : "/tmp")) + "/bvtest-XXXXXX";
    // mkdtemp overwrites the trailing XXXXXX of pattern in place, so path_ takes the created name
    // only after this call.
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code ignored;
    // Folder errors are ignored here; a missing folder shows up as a failed stream below.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // close() flushes, so checking after it also catches errors from the final write.
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

void TempDir::WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string TempDir::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::vector<std::string> TempDir::List(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Iteration stops at the first error, so a missing folder gives an empty list and a failure
    // part-way gives the names read so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the result comparable in tests.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace bvtest
