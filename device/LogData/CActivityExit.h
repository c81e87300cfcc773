#pragma once
// An activity ends: the bonus count it left and the platform's exit code.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CActivityExit : public CLogData {
public:
    CActivityExit(int32_t activityBonus, uint8_t exitCode);
};

}  // namespace Quillmere
}  // namespace LogData
