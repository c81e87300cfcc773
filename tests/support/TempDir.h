#pragma once
// A fresh, empty folder under $TMPDIR (or /tmp), removed with everything in it
// when the object goes away.

#include <string>
#include <vector>

namespace bvtest {

class TempDir {
public:
    TempDir();
    /// Under base instead; $TMPDIR (or /tmp) when base is empty.
    explicit TempDir(const std::string& base);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    /// Path() + "/" + relative.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    /// Writes bytes to path, creating its folders. Fails the test when it cannot.
    static void WriteFile(const std::string& path, const std::string& bytes);
    static void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
    /// The file's bytes; empty when it cannot be read.
    static std::string ReadFile(const std::string& path);
    static bool Exists(const std::string& path);
    /// Names of the entries of a folder, sorted.
    static std::vector<std::string> List(const std::string& folder);

private:
    std::string path_;
};

}  // namespace bvtest
