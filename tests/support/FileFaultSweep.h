#pragma once
// The failures a save path is swept with: each write fault at every byte
// offset and every write call of one save, and each failing step of the
// commit. Every case names itself for SCOPED_TRACE.

#include "device/DeviceControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvtest {

struct FileFaultCase {
    std::string what;
    device::FileFaults faults;
    /// The case lies past the last byte or call of the save: it must not fire.
    bool beyond = false;
};

/// For a save writing `bytes` bytes per file in `calls` write calls, the faults
/// reaching path (every file when empty): Short and NoSpace at every offset
/// 0..bytes (left out when bytes is 0) and every call 1..calls + 1 (the last
/// of each lies beyond), then a failing flush, fsync, rename and folder sync.
std::vector<FileFaultCase> FileFaultSweep(const std::string& path, uint32_t bytes, uint32_t calls);

/// True when a fault that fired should have failed the write it hit: a full
/// disk, a flush, an fsync or a rename (a short count and a folder sync do
/// not fail a write).
bool FailingFaultFired(const device::FileFaults& faults, const device::FileFaultsSeen& seen);

/// A record of size bytes for tag: those of two tags differ in every byte, so
/// a mix of two shows.
std::string TaggedRecord(char tag, uint32_t size);

/// A folder where syncing costs next to nothing (tmpfs), so that a sweep of
/// thousands of commits stays quick; empty (the usual temporary folder) when
/// there is none. The sweeps test the order of the steps, not the disk.
std::string CheapSyncFolder();

}  // namespace bvtest
