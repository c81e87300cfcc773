#pragma once
// Keeps a fixed-size block of the caller's memory on disk so that a power loss
// during a save never loses it. The main copy at path is replaced through the
// platform's atomic write; before each save the previous main copy is copied
// to the companion path + ".bak". Reading takes the main copy when it is whole
// and falls back to the companion. A copy is whole exactly when its size is
// the block's size: there is no header and no checksum. The owner keeps one
// object per file for as long as the block lives, calls Read once at start
// and Write whenever the block should be saved. Write saves only when the
// block differs from the cache: after Read the cache holds the bytes read, so
// an unchanged block writes nothing; but a save leaves in the cache the main
// copy it replaced, so the next Write writes again even when nothing changed
// (CacheData after a Write stops that). Game thread only. The file operations
// that differ between platforms live in engine/platform/BackupFile_pf.cpp.

#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace bv {

class BackupFile : public NoCopy {
public:
    /// data stays the caller's and must outlive the object. Opens nothing.
    BackupFile(const std::string& path, u32 size, void* data);
    ~BackupFile() override;

    /// True when the block was filled from the main copy (then the companion
    /// is refreshed from it) or, failing that, from the companion (then the
    /// main copy is rebuilt from it). False leaves the block as it was.
    [[nodiscard]] bool Read();
    /// Saves the block when it differs from the cache: the whole main copy, if
    /// any, is read into the cache and becomes the companion, then the block
    /// replaces the main copy atomically. Returns whether the main copy was
    /// written; when the block equals the cache it writes nothing and returns
    /// the previous answer.
    bool Write();
    /// True when the block differs from the cache, or the cache was never
    /// filled (so the first Write before any Read always writes).
    bool IsCacheDirty() const;
    /// Lets the owner refuse a whole copy whose content it cannot use (a
    /// foreign record of the right size): a refused copy counts as not whole,
    /// so Read falls back to the companion and Write keeps the companion
    /// rather than replace it with the refused main copy. Without one every
    /// whole copy is taken.
    void SetContentCheck(std::function<bool(const void* copy)> usable);
    /// How a copy on disk stands, as ReadCopy found it.
    enum class Copy : u8 { Missing, WrongSize, Unreadable, Whole };
    /// Reads one copy (the main one, or the companion) into out when it is
    /// whole, whatever the content check would say, so the owner can mend or
    /// explain a refused copy. Writes nothing; the block and the cache stay
    /// as they are. out must hold the block's size.
    Copy ReadCopy(bool companion, void* out) const;
    /// Copies the block into the cache: the next Write sees no change.
    void CacheData();
    /// Writes the cache to the companion (an ordinary write).
    void WriteBackupFile();
    /// Writes the block to the main copy atomically. A failed write commits
    /// nothing: the main copy keeps its previous content.
    void WriteFile();

    /// The last WriteFile committed the main copy.
    bool IsWritten() const { return m_bWritten; }
    /// The last WriteBackupFile wrote the whole companion.
    bool IsBackupWritten() const { return m_bBackupWritten; }
    /// The last Read or Write read a whole main copy.
    bool IsMainRead() const { return m_bMainRead; }
    /// The last Read took the companion.
    bool IsRestored() const { return m_bRestored; }

    // Platform side.

    /// fopen: the stream, or null.
    static FILE* OpenFileForReadWrite(std::string path, std::string mode);
    /// A stream whose bytes replace the file only when AtomicClose commits it.
    static FILE* AtomicOpen(std::string path, std::string mode);
    /// Closes and commits; true when the file now holds the new bytes.
    static bool AtomicClose(FILE* stream);
    /// Closes without committing: the file keeps its previous content.
    static void AtomicAbort(FILE* stream);
    /// True when all size bytes were written.
    static bool DoWrite(FILE* stream, void* data, u32 size);
    /// Descriptor-based variant, unused by the protocol: open for writing,
    /// creating and truncating, mode 0666. -1 on failure.
    static int OpenFileAtomicWrite(std::string path);
    /// fsync.
    static int FlushContentsToDisk(int descriptor);
    /// close.
    static int CloseFile(int descriptor);

private:
    /// Reads the copy at path into the cache when it is whole.
    bool ReadWholeCopy(const std::string& path);

    void* m_pData;
    std::unique_ptr<u8[]> m_pCache;
    u32 m_size;
    std::string m_path;
    std::function<bool(const void*)> m_usable;
    bool m_bWritten = false;
    bool m_bBackupWritten = false;
    bool m_bMainRead = false;
    bool m_bRestored = false;
    /// The cache holds bytes from disk or from the block.
    bool m_bCacheValid = false;
};

}  // namespace bv
