#pragma once
// The file layer's side of the fault hooks set with device::SetFileFaults
// (DeviceControl.h). Internal to the stand-in: fopenAtomic and fopenDevice
// route their writes, flushes, syncs and renames through these.
//
// With no faults set, FileFaultsSet() is the only cost: streams are the C
// library's own and every step is the plain system call.

#include <cstdio>
#include <string>

namespace device {

/// True while faults are set. The layer asks nothing else when it is false.
bool FileFaultsSet();
/// True when the faults set now reach a file opened at path.
bool FileFaultsReach(const std::string& path);
/// A stream over the open descriptor fd (the file opened at path), whose
/// write calls meet the faults and whose close fails when a flush fault
/// fires. The stream owns fd; null (fd left open, errno set) when it cannot
/// be made.
FILE* OpenFaultyStream(int fd, const std::string& path, const char* mode);

/// The steps after the writes, each of which a fault can fail once.
enum class FileStep { Flush, Fsync, Rename, FolderSync };
/// True when the step on the file at path fails now (errno is then EIO):
/// the caller skips the real call and reports its failure.
bool FileStepFails(FileStep step, const std::string& path);

}  // namespace device
