#pragma once
// Title start: the product, its part number and package version, and the title flag.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CTitleStart : public CLogData {
public:
    CTitleStart(uint32_t productId, const char* partNumber, const char* packageVersion, uint8_t titleFlag);
};

}  // namespace Quillmere
}  // namespace LogData
