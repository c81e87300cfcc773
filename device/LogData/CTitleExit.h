#pragma once
// Title exit with the platform's exit code.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CTitleExit : public CLogData {
public:
    explicit CTitleExit(uint8_t exitCode);
};

}  // namespace Quillmere
}  // namespace LogData
