/*
 * Builds the fault cases that a save is swept with, plus helpers for those sweeps. FileFaultSweep
 * fills one device::FileFaults per case for a test to set before a save. FailingFaultFired then
 * checks that case against the device's FileFaultsSeen to decide whether the save should have
 * failed.
 */
#include "tests/support/FileFaultSweep.h"

#include <sys/statfs.h>
#include <unistd.h>

#include <linux/magic.h>

namespace bvtest {

std::vector<FileFaultCase> FileFaultSweep(const std::string& path, uint32_t bytes, uint32_t calls)
{
    // Only the text after the last slash names the file; with no slash, rfind gives npos, npos + 1
    // wraps to 0, and the whole path is kept.
    const std::string where = path.empty() ? "any file" : path.substr(path.rfind('/') + 1);
    std::vector<FileFaultCase> cases;
    for (device::WriteFault kind : {device::WriteFault::Short, device::WriteFault::NoSpace}) {
        const std::string name = kind == device::WriteFault::Short ? "short write" : "no space";
        // Example: bytes 3 and calls 2 give offsets 0..3 and calls 1..3 per kind, so 14 write
        // cases plus 4 commit steps make 18; offset 3 and call 3 are beyond.
        for (uint32_t k = 0; bytes > 0 && k <= bytes; ++k) {
            FileFaultCase c{name + " at offset " + std::to_string(k) + " of " + where, {}, k == bytes};
            c.faults.path = path;
            c.faults.write = kind;
            c.faults.writeOffset = k;
            cases.push_back(c);
        }
        for (uint32_t n = 1; n <= calls + 1; ++n) {
            FileFaultCase c{name + " at write call " + std::to_string(n) + " to " + where, {}, n > calls};
            c.faults.path = path;
            c.faults.write = kind;
            c.faults.writeCall = n;
            cases.push_back(c);
        }
    }
    // Each row points at one bool of FileFaults, so the loop below sets exactly one failing step
    // per case.
    const struct {
        const char* what;
        bool device::FileFaults::*step;
    } steps[] = {
        {"failed flush", &device::FileFaults::flush},
        {"failed fsync", &device::FileFaults::fsync},
        {"failed rename", &device::FileFaults::rename},
        {"failed folder sync", &device::FileFaults::folderSync},
    };
    for (const auto& s : steps) {
        FileFaultCase c{std::string(s.what) + " of " + where, {}, false};
        c.faults.path = path;
        c.faults.*s.step = true;
        cases.push_back(c);
    }
    return cases;
}

bool FailingFaultFired(const device::FileFaults& faults, const device::FileFaultsSeen& seen)
{
    return (seen.writeFired && faults.write == device::WriteFault::NoSpace) || seen.flushFired || seen.fsyncFired ||
           seen.renameFired;
}

std::string TaggedRecord(char tag, uint32_t size)
{
    std::string r(size, tag);
    for (uint32_t i = 0; i < size; i += 7)
        r[i] = char(tag + i / 7);
    return r;
}

std::string CheapSyncFolder()
{
    struct statfs fs;
    // Used only when /dev/shm is tmpfs and the process may create files in it.
    if (::statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return std::string();
}

}  // namespace bvtest
