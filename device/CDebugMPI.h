#pragma once
// The device's debug output channel. Lines go to stderr, and to a capture list
// when a test asks for it (device/DeviceControl.h).

#include <cstdint>

namespace Quorvale {
namespace Oskil {

typedef uint16_t tDebugLevel;

class CDebugMPI {
public:
    explicit CDebugMPI(uint16_t module);
    ~CDebugMPI();
    CDebugMPI(const CDebugMPI&) = delete;
    CDebugMPI& operator=(const CDebugMPI&) = delete;

    void SetDebugLevel(tDebugLevel level);
    tDebugLevel GetDebugLevel() const { return level_; }
    uint16_t GetModule() const { return module_; }
    /// Writes text unchanged (it is not a format) when level is at or below the set level.
    void DebugOut(tDebugLevel level, const char* text) const;

private:
    uint16_t module_;
    tDebugLevel level_ = 0;
};

}  // namespace Oskil
}  // namespace Quorvale
