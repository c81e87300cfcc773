#include "device/FileFaults.h"

#include "device/DeviceControl.h"

#include <atomic>
#include <cerrno>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FaultState {
    std::mutex lock;
    device::FileFaults faults;
    device::FileFaultsSeen seen;
    /// A NoSpace fault fired: the disk is full for the files the faults reach.
    bool diskFull = false;
};

// Read without the lock on every open and commit: the whole cost when off.
std::atomic<bool> g_set{false};

FaultState& State()
{
    static FaultState state;
    return state;
}

bool Reaches(const device::FileFaults& f, const std::string& path)
{
    return f.path.empty() || f.path == path;
}

// One open stream that meets the faults.
struct FaultyFile {
    int fd;
    std::string path;
    bool append;
    /// Where the next write lands (ignored when appending).
    off_t offset;
};

// The bytes of one write call, starting at file offset start, that the disk
// takes; -1 when the call fails with ENOSPC.
ssize_t Allowed(const std::string& path, off_t start, size_t size)
{
    FaultState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    // A stream may outlive the faults it was opened under.
    if (!g_set.load(std::memory_order_relaxed) || !Reaches(s.faults, path))
        return ssize_t(size);
    ++s.seen.writeCalls;
    if (s.diskFull)
        return -1;
    const device::FileFaults& f = s.faults;
    if (f.write == device::WriteFault::None || s.seen.writeFired)
        return ssize_t(size);
    off_t point;
    if (f.writeCall != 0) {
        if (s.seen.writeCalls != f.writeCall)
            return ssize_t(size);
        point = start + off_t(f.write == device::WriteFault::Short ? size / 2 : 0);
    } else {
        point = off_t(f.writeOffset);
        if (point < start || point >= start + off_t(size))
            return ssize_t(size);
    }
    s.seen.writeFired = true;
    if (f.write == device::WriteFault::NoSpace) {
        s.diskFull = true;
        if (point == start)
            return -1;
    }
    return ssize_t(point - start);
}

// One write(2), as the faults let it through.
ssize_t WriteCall(FaultyFile& file, const char* data, size_t size)
{
    off_t start = file.offset;
    if (file.append) {
        struct stat st;
        start = ::fstat(file.fd, &st) == 0 ? st.st_size : 0;
    }
    const ssize_t allowed = Allowed(file.path, start, size);
    if (allowed < 0) {
        errno = ENOSPC;
        return -1;
    }
    if (allowed == 0)
        return 0;
    const ssize_t n = ::write(file.fd, data, size_t(allowed));
    if (n > 0)
        file.offset = file.append ? start + n : file.offset + n;
    return n;
}

// As the C library writes to a file: short counts are followed by a call for
// the rest, an error ends it. The count written; short means an error.
ssize_t CookieWrite(void* cookie, const char* data, size_t size)
{
    FaultyFile& file = *static_cast<FaultyFile*>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = WriteCall(file, data + done, size - done);
        if (n < 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

ssize_t CookieRead(void* cookie, char* data, size_t size)
{
    FaultyFile& file = *static_cast<FaultyFile*>(cookie);
    const ssize_t n = ::read(file.fd, data, size);
    if (n > 0)
        file.offset += n;
    return n;
}

int CookieSeek(void* cookie, off64_t* position, int whence)
{
    FaultyFile& file = *static_cast<FaultyFile*>(cookie);
    const off_t at = ::lseek(file.fd, off_t(*position), whence);
    if (at < 0)
        return -1;
    file.offset = at;
    *position = at;
    return 0;
}

int CookieClose(void* cookie)
{
    FaultyFile* file = static_cast<FaultyFile*>(cookie);
    const bool flushFails = device::FileStepFails(device::FileStep::Flush, file->path);
    int result = ::close(file->fd);
    delete file;
    if (flushFails) {
        errno = EIO;
        result = -1;
    }
    return result;
}

}  // namespace

namespace device {

bool FileFaultsSet()
{
    return g_set.load(std::memory_order_relaxed);
}

bool FileFaultsReach(const std::string& path)
{
    FaultState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return g_set.load(std::memory_order_relaxed) && Reaches(s.faults, path);
}

FILE* OpenFaultyStream(int fd, const std::string& path, const char* mode)
{
    const bool append = mode[0] == 'a';
    FaultyFile* file = new FaultyFile{fd, path, append, 0};
    if (!append) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        file->offset = at < 0 ? 0 : at;
    }
    const cookie_io_functions_t io = {CookieRead, CookieWrite, CookieSeek, CookieClose};
    FILE* stream = ::fopencookie(file, mode, io);
    if (stream == nullptr)
        delete file;
    return stream;
}

bool FileStepFails(FileStep step, const std::string& path)
{
    if (!FileFaultsSet())
        return false;
    FaultState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    if (!Reaches(s.faults, path))
        return false;
    bool FileFaults::*wanted = nullptr;
    bool FileFaultsSeen::*fired = nullptr;
    switch (step) {
    case FileStep::Flush:
        wanted = &FileFaults::flush;
        fired = &FileFaultsSeen::flushFired;
        break;
    case FileStep::Fsync:
        wanted = &FileFaults::fsync;
        fired = &FileFaultsSeen::fsyncFired;
        break;
    case FileStep::Rename:
        wanted = &FileFaults::rename;
        fired = &FileFaultsSeen::renameFired;
        break;
    case FileStep::FolderSync:
        wanted = &FileFaults::folderSync;
        fired = &FileFaultsSeen::folderSyncFired;
        break;
    }
    if (!(s.faults.*wanted) || s.seen.*fired)
        return false;
    s.seen.*fired = true;
    errno = EIO;
    return true;
}

void SetFileFaults(const FileFaults& faults)
{
    FaultState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.faults = faults;
    s.seen = FileFaultsSeen();
    s.diskFull = false;
    g_set.store(true, std::memory_order_relaxed);
}

void ClearFileFaults()
{
    SetFileFaults(FileFaults());
    g_set.store(false, std::memory_order_relaxed);
}

FileFaultsSeen FileFaultsReport()
{
    FaultState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.seen;
}

}  // namespace device
