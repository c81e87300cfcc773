/*
 * Works as fopen, except when file faults are set and reach the path and the mode writes: the file
 * is then opened with open(2) and wrapped in a stream whose writes and close meet those faults.
 * OpenFlags maps the fopen mode to open flags for that path.
 */
#include "device/DeviceFile.h"

#include "device/FileFaults.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// open(2) flags for an fopen mode; -1 for a mode fopen would refuse.
int OpenFlags(const char* mode)
{
    const bool update = std::strchr(mode, '+') != nullptr;
    int flags;
    switch (mode[0]) {
    case 'r':
        flags = update ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        return -1;
    }
    // 'x' and 'e' may follow the first letter anywhere in the mode, as fopen accepts them, adding
    // O_EXCL and O_CLOEXEC.
    if (std::strchr(mode, 'x') != nullptr)
        flags |= O_EXCL;
    if (std::strchr(mode, 'e') != nullptr)
        flags |= O_CLOEXEC;
    return flags;
}

}  // namespace

FILE* fopenDevice(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    if (!device::FileFaultsSet() || !device::FileFaultsReach(path))
        return std::fopen(path, mode);
    const int flags = OpenFlags(mode);
    // Read-only streams have no writes to fail, and a mode OpenFlags refuses is left for fopen to
    // reject with its own errno.
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return std::fopen(path, mode);
    const int fd = ::open(path, flags, 0666);
    if (fd < 0)
        return nullptr;
    FILE* stream = device::OpenFaultyStream(fd, path, mode);
    if (stream == nullptr) {
        // close can change errno, so the stream's error is saved and restored for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return stream;
}
