// Platform side of the backed-up file: ordinary and atomic streams, and the
// descriptor-based helpers.

#include "engine/foundation/BackupFile.h"

#include "device/AtomicFile.h"
#include "device/DeviceFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace bv {

// The device's fopen: the companion's writes meet the file faults too.
FILE* BackupFile::OpenFileForReadWrite(std::string path, std::string mode)
{
    return fopenDevice(path.c_str(), mode.c_str());
}

FILE* BackupFile::AtomicOpen(std::string path, std::string mode)
{
    return fopenAtomic(path.c_str(), mode.c_str());
}

bool BackupFile::AtomicClose(FILE* stream)
{
    return fcloseAtomic(stream) == 0;
}

void BackupFile::AtomicAbort(FILE* stream)
{
    fabortAtomic(stream);
}

bool BackupFile::DoWrite(FILE* stream, void* data, u32 size)
{
    return std::fwrite(data, 1, size, stream) == size;
}

int BackupFile::OpenFileAtomicWrite(std::string path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int BackupFile::FlushContentsToDisk(int descriptor)
{
    return ::fsync(descriptor);
}

int BackupFile::CloseFile(int descriptor)
{
    return ::close(descriptor);
}

}  // namespace bv
