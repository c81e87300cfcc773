/*
 * Mirrors a caller-owned block onto a main file and a .bak companion, with a byte cache that
 * stands for the last copy read. Read and Write both go through ReadWholeCopy, which fills the
 * cache only from a copy of exactly the block's size that the optional content check accepts. The
 * cache then feeds the companion, while the block itself goes to the main copy through the atomic
 * open, close and abort calls. The flags record the outcome of the last call of each kind.
 */
#include "engine/foundation/BackupFile.h"

#include "engine/foundation/FileSystem.h"

#include <cstring>
#include <utility>

namespace bv {

BackupFile::BackupFile(const std::string& path, u32 size, void* data)
    : m_pData(data), m_pCache(new u8[size]()), m_size(size), m_path(path)
{
}

BackupFile::~BackupFile() = default;

bool BackupFile::ReadWholeCopy(const std::string& path)
{
    FILE* file = OpenFileForReadWrite(path, "rb");
    if (file == nullptr)
        return false;
    bool whole = false;
    if (FileSystem::FileSeek(file, 0, SEEK_END) == 0) {
        const s32 length = FileSystem::FileTell(file);
        FileSystem::FileRewind(file);
        // A copy of the wrong size, a failed seek or a negative tell leaves the cache and its
        // valid flag as they were.
        if (length >= 0 && u32(length) == m_size) {
            whole = FileSystem::FileRead(m_pCache.get(), 1, m_size, file) == m_size;
            if (whole && m_usable)
                whole = m_usable(m_pCache.get());
            // A short read or a refused copy leaves the cache holding bytes
            // that were never the block's: they match nothing.
            m_bCacheValid = whole;
        }
    }
    FileSystem::FileClose(file);
    return whole;
}

BackupFile::Copy BackupFile::ReadCopy(bool companion, void* out) const
{
    FILE* file = OpenFileForReadWrite(companion ? m_path + ".bak" : m_path, "rb");
    if (file == nullptr)
        return Copy::Missing;
    Copy state = Copy::Unreadable;
    if (FileSystem::FileSeek(file, 0, SEEK_END) == 0) {
        const s32 length = FileSystem::FileTell(file);
        FileSystem::FileRewind(file);
        // A negative tell matches neither branch, so it falls through as Unreadable.
        if (length >= 0 && u32(length) != m_size)
            state = Copy::WrongSize;
        else if (length >= 0 && FileSystem::FileRead(out, 1, m_size, file) == m_size)
            state = Copy::Whole;
    }
    FileSystem::FileClose(file);
    return state;
}

bool BackupFile::Read()
{
    m_bRestored = false;
    m_bMainRead = false;
    if (ReadWholeCopy(m_path)) {
        m_bMainRead = true;
        std::memcpy(m_pData, m_pCache.get(), m_size);
        WriteBackupFile();
        return true;
    }
    // The main copy was missing, the wrong size or refused, so the companion is tried next. A
    // restored block is then written back as a new main copy.
    if (ReadWholeCopy(m_path + ".bak")) {
        m_bRestored = true;
        std::memcpy(m_pData, m_pCache.get(), m_size);
        WriteFile();
    }
    return m_bRestored;
}

bool BackupFile::Write()
{
    if (!IsCacheDirty())
        return m_bWritten;
    m_bMainRead = false;
    m_bWritten = false;
    m_bBackupWritten = false;
    // Only a whole, accepted main copy becomes the companion. Otherwise the existing companion is
    // kept, while the main copy is still replaced.
    if (ReadWholeCopy(m_path)) {
        m_bMainRead = true;
        WriteBackupFile();
    }
    WriteFile();
    return m_bWritten;
}

void BackupFile::SetContentCheck(std::function<bool(const void* copy)> usable)
{
    m_usable = std::move(usable);
}

bool BackupFile::IsCacheDirty() const
{
    // A cache that was never filled counts as dirty without its zeroed bytes being compared.
    return !m_bCacheValid || std::memcmp(m_pData, m_pCache.get(), m_size) != 0;
}

void BackupFile::CacheData()
{
    std::memcpy(m_pCache.get(), m_pData, m_size);
    m_bCacheValid = true;
}

void BackupFile::WriteBackupFile()
{
    m_bBackupWritten = false;
    FILE* file = OpenFileForReadWrite(m_path + ".bak", "wb");
    if (file == nullptr)
        return;
    const bool whole = DoWrite(file, m_pCache.get(), m_size);
    // Buffered bytes that fail to reach the file show up at the close.
    const bool closed = FileSystem::FileClose(file) == 0;
    m_bBackupWritten = whole && closed;
}

void BackupFile::WriteFile()
{
    m_bWritten = false;
    FILE* stream = AtomicOpen(m_path, "wb");
    if (stream == nullptr)
        return;
    if (!DoWrite(stream, m_pData, m_size)) {
        AtomicAbort(stream);
        return;
    }
    m_bWritten = AtomicClose(stream);
}

}  // namespace bv
