/*
 * Checks Loader's whole-file reads against real files in a per-test temporary folder. LoadFile
 * returns a buffer that goes back through UnloadFile, and it writes the size only when it
 * succeeds. GetFileSize reports 0 for a missing file. A read that fails or comes up short gives
 * null and exactly one debug line. The cases are a large file, a missing file, an empty file, a
 * null size pointer, a folder, and a file whose stated size is more than can be read.
 */
#include "engine/foundation/Loader.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/TempDir.h"

#include <string>

#include <sys/stat.h>

using bv::Loader;
using bv::u32;
using bv::u8;
using bvtest::TempDir;

namespace {

class LoaderTest : public bvtest::DeviceTest {
protected:
    // Each test gets its own temporary folder.
    TempDir dir;
};

TEST_F(LoaderTest, LoadsTheWholeFileIntoABufferOfItsSize)
{
    // 70000 bytes needs more than 16 bits of size, and the pattern 31i + 7 mod 256 also produces
    // zero bytes.
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 + 7);
    TempDir::WriteFile(dir / "data.bin", bytes);
    // Sentinel value, so the test shows the size is overwritten.
    u32 size = 0xDEADu;
    u8* buffer = Loader::LoadFile(dir / "data.bin", &size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), bytes);
    Loader::UnloadFile(buffer);
    EXPECT_EQ(Loader::GetFileSize(dir / "data.bin"), bytes.size());
}

TEST_F(LoaderTest, MissingFileGivesNullAndLeavesTheSizeAlone)
{
    u32 size = 1234;
    EXPECT_EQ(Loader::LoadFile(dir / "missing.bin", &size), nullptr);
    EXPECT_EQ(size, 1234u);
    EXPECT_EQ(Loader::GetFileSize(dir / "missing.bin"), 0u);
    // A missing file is not logged, unlike a failed read.
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(LoaderTest, EmptyFileGivesAnEmptyBufferNotNull)
{
    TempDir::WriteFile(dir / "empty.bin", std::string());
    u32 size = 99;
    u8* buffer = Loader::LoadFile(dir / "empty.bin", &size);
    // Even an empty file yields a non-null buffer, and that buffer still goes to UnloadFile.
    EXPECT_NE(buffer, nullptr);
    EXPECT_EQ(size, 0u);
    Loader::UnloadFile(buffer);
}

TEST_F(LoaderTest, NullSizePointerStillLoads)
{
    TempDir::WriteFile(dir / "a.txt", std::string("abc"));
    u8* buffer = Loader::LoadFile(dir / "a.txt", nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "abc");
    Loader::UnloadFile(buffer);
    // UnloadFile accepts null.
    Loader::UnloadFile(nullptr);
}

TEST_F(LoaderTest, AFileThatCannotBeReadInFullGivesNullAndOneLine)
{
    // A folder opens but reads nothing.
    u32 size = 5;
    EXPECT_EQ(Loader::LoadFile(dir.Path(), &size), nullptr);
    EXPECT_EQ(size, 5u);
    ASSERT_EQ(device::DebugLines().size(), 1u);
    // The single line starts with "LOAD: [" followed by the path and a closing bracket.
    EXPECT_EQ(device::DebugLines()[0].rfind("LOAD: [" + dir.Path() + "]", 0), 0u);
}

TEST_F(LoaderTest, AShortReadIsAFailureNotAPartBuffer)
{
    // sysfs reports a size of one page for attributes that hold a few bytes.
    const char* const path = "/sys/devices/system/cpu/online";
    struct stat st;
    // Skips where the attribute is absent or its stated size is small enough for a real read to
    // fill.
    if (::stat(path, &st) != 0 || st.st_size <= 64)
        GTEST_SKIP() << "no sysfs attribute with a stated size here";
    u32 size = 5;
    EXPECT_EQ(Loader::LoadFile(path, &size), nullptr);
    EXPECT_EQ(size, 5u);
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_NE(device::DebugLines()[0].find("Reading error"), std::string::npos);
}

}  // namespace
