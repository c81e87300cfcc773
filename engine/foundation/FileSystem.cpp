/*
 * Passes each file operation straight to the C library's stdio and stat calls, narrowing counts
 * and positions to the engine's 32-bit types. The only logic of its own is the range check in
 * FileTell and the rewriting of a ctime string in GetBuildTimestamp.
 */
#include "engine/foundation/FileSystem.h"

#include "engine/foundation/PathRegistry.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include <sys/stat.h>

namespace bv {

FILE* FileSystem::FileOpen(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

int FileSystem::FileClose(FILE* file)
{
    return std::fclose(file);
}

u32 FileSystem::FileRead(void* buffer, u32 size, u32 count, FILE* file)
{
    return u32(std::fread(buffer, size, count, file));
}

u32 FileSystem::FileWrite(void* buffer, u32 size, u32 count, FILE* file)
{
    return u32(std::fwrite(buffer, size, count, file));
}

int FileSystem::FileError(FILE* file)
{
    return std::ferror(file);
}

s32 FileSystem::FileTell(FILE* file)
{
    const long position = std::ftell(file);
    // ftell reports failure as -1L, and a position above INT32_MAX would not survive the cast to
    // s32, so both cases come back as -1.
    if (position < 0 || position > long(INT32_MAX))
        return -1;
    return s32(position);
}

int FileSystem::FileSeek(FILE* file, s32 offset, int origin)
{
    return std::fseek(file, long(offset), origin);
}

void FileSystem::FileRewind(FILE* file)
{
    std::rewind(file);
}

bool FileSystem::FileExists(const char* path)
{
    struct stat st;
    // The null check comes first, so stat is never handed a null path.
    return path != nullptr && ::stat(path, &st) == 0;
}

void FileSystem::GetBuildTimestamp(char* buffer, int size)
{
    // With a null buffer or a non-positive size nothing is written, not even an empty string.
    if (buffer == nullptr || size <= 0)
        return;
    const char* const kUnknown = "unknown";
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    struct stat st;
    // With no path registry there is no application folder to look in, so that case gives the same
    // text as a failed stat.
    if (registry == nullptr || ::stat((registry->GetAppPath() + "/App.so").c_str(), &st) != 0) {
        std::snprintf(buffer, size_t(size), "%s", kUnknown);
        return;
    }
    const time_t modified = st.st_mtime;
    // ctime returns a pointer to static storage that later calls overwrite, so the text is parsed
    // at once.
    const char* text = std::ctime(&modified);
    // ctime: "Sun Dec 13 00:56:47 2026\n"; widths keep the names in their buffers.
    char dayName[8];
    char monthName[8];
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    if (text == nullptr ||
        std::sscanf(text, "%7s %7s %d %d:%d:%d %d", dayName, monthName, &day, &hour, &minute, &second, &year) != 7) {
        std::snprintf(buffer, size_t(size), "%s", kUnknown);
        return;
    }
    std::snprintf(buffer, size_t(size), "%s %d %d %02d:%02d:%02d", monthName, day, year, hour, minute, second);
}

void FileSystem::DebugPrintOpenFiles() {}

}  // namespace bv
