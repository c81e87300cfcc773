#pragma once
// Thin wrappers over the C library's buffered files. Engine code reaches files
// through these, through bv::Loader (whole files, which opens them itself) or
// through the backed-up file's platform half (its atomic write). No instances
// and no state: every operation is static and hands back the C library's
// result unchanged. Paths are full paths, usually found with
// bv::PathRegistry::FindFile.

#include "engine/foundation/Types.h"

#include <cstdio>
#include <string>

namespace bv {

class FileSystem {
public:
    FileSystem() = delete;

    /// fopen: the handle, or null.
    static FILE* FileOpen(const std::string& path, const char* mode);
    static int FileClose(FILE* file);
    /// Items read / written (fread / fwrite).
    static u32 FileRead(void* buffer, u32 size, u32 count, FILE* file);
    static u32 FileWrite(void* buffer, u32 size, u32 count, FILE* file);
    static int FileError(FILE* file);
    /// ftell; -1 on failure, and for a position past 2 GiB, which the device's
    /// 32-bit offsets cannot express.
    static s32 FileTell(FILE* file);
    static int FileSeek(FILE* file, s32 offset, int origin);
    static void FileRewind(FILE* file);
    /// True when stat(path) succeeds: files and folders alike.
    static bool FileExists(const char* path);
    /// Writes the modification time of the application's code file
    /// (GetAppPath() + "/App.so") as "Dec 13 2026 00:56:47", in local time,
    /// cut to size - 1 characters. When the file cannot be examined (no path
    /// registry, no file) the text is "unknown".
    static void GetBuildTimestamp(char* buffer, int size);
    /// Does nothing.
    static void DebugPrintOpenFiles();
};

}  // namespace bv
