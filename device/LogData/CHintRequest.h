#pragma once
// The player asked for a hint.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CHintRequest : public CLogData {
public:
    CHintRequest(uint32_t questionId, const char* text);
};

}  // namespace Quillmere
}  // namespace LogData
