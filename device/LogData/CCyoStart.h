#pragma once
// A curriculum list started at a level.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CCyoStart : public CLogData {
public:
    CCyoStart(const char* wordListId, const char* levelText);
};

}  // namespace Quillmere
}  // namespace LogData
