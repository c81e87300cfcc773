#include "device/AtomicFile.h"

#include "device/DeviceControl.h"
#include "device/FileFaults.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct OpenWrite {
    FILE* stream;
    /// The sibling's descriptor, which the stream owns.
    int fd;
    std::string path;
    std::string temp;
};

struct AtomicWrites {
    std::mutex lock;
    std::vector<OpenWrite> open;
};

AtomicWrites& Writes()
{
    static AtomicWrites writes;
    return writes;
}

// Takes the stream's record out of the list; false when it is not there.
bool Take(FILE* stream, OpenWrite& out)
{
    AtomicWrites& w = Writes();
    std::lock_guard<std::mutex> g(w.lock);
    for (auto it = w.open.begin(); it != w.open.end(); ++it) {
        if (it->stream == stream) {
            out = *it;
            w.open.erase(it);
            return true;
        }
    }
    return false;
}

// True when an injected fault fails this step of the commit.
bool Fails(device::FileStep step, const std::string& path)
{
    return device::FileFaultsSet() && device::FileStepFails(step, path);
}

// Keeps the rename in the folder holding path. Its failure is not reported
// (see the header).
void SyncFolderOf(const std::string& path)
{
    if (Fails(device::FileStep::FolderSync, path))
        return;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void Abandon(const OpenWrite& w)
{
    std::fclose(w.stream);
    ::unlink(w.temp.c_str());
}

}  // namespace

namespace device {

void ResetAtomicFiles()
{
    // Faults first: abandoning a stream flushes it.
    ClearFileFaults();
    std::vector<OpenWrite> open;
    {
        AtomicWrites& w = Writes();
        std::lock_guard<std::mutex> g(w.lock);
        open.swap(w.open);
    }
    for (const OpenWrite& w : open)
        Abandon(w);
}

std::vector<std::string> OpenAtomicWrites()
{
    AtomicWrites& w = Writes();
    std::lock_guard<std::mutex> g(w.lock);
    std::vector<std::string> paths;
    for (const OpenWrite& o : w.open)
        paths.push_back(o.path);
    return paths;
}

}  // namespace device

FILE* fopenAtomic(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || path[0] == '\0' || mode[0] != 'w') {
        errno = EINVAL;
        return nullptr;
    }
    AtomicWrites& w = Writes();
    std::lock_guard<std::mutex> g(w.lock);
    for (const OpenWrite& o : w.open) {
        if (o.path == path) {
            errno = EBUSY;
            return nullptr;
        }
    }
    const std::string temp = std::string(path) + ".tmp";
    const int access = std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
    const int fd = ::open(temp.c_str(), access | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    FILE* stream = device::FileFaultsSet() && device::FileFaultsReach(path) ? device::OpenFaultyStream(fd, path, mode)
                                                                              : ::fdopen(fd, mode);
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = error;
        return nullptr;
    }
    w.open.push_back({stream, fd, path, temp});
    return stream;
}

int fcloseAtomic(FILE* stream)
{
    OpenWrite w;
    if (stream == nullptr || !Take(stream, w)) {
        errno = EBADF;
        return EOF;
    }
    // Everything must reach the disk before the rename makes it the file. A
    // write that failed earlier left a gap in the bytes: never commit those.
    bool ok = !Fails(device::FileStep::Flush, w.path) && std::fflush(stream) == 0;
    if (ok && std::ferror(stream) != 0) {
        errno = EIO;
        ok = false;
    }
    ok = ok && !Fails(device::FileStep::Fsync, w.path) && ::fsync(w.fd) == 0;
    ok = std::fclose(stream) == 0 && ok;
    ok = ok && !Fails(device::FileStep::Rename, w.path) && ::rename(w.temp.c_str(), w.path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(w.temp.c_str());
        errno = error;
        return EOF;
    }
    SyncFolderOf(w.path);
    return 0;
}

int fabortAtomic(FILE* stream)
{
    OpenWrite w;
    if (stream == nullptr || !Take(stream, w)) {
        errno = EBADF;
        return EOF;
    }
    Abandon(w);
    return 0;
}
