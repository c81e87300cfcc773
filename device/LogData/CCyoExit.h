#pragma once
// A curriculum list ended at a level.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CCyoExit : public CLogData {
public:
    CCyoExit(const char* wordListId, const char* levelText);
};

}  // namespace Quillmere
}  // namespace LogData
