#pragma once
// An achievement, by platform id.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CAchievementEarned : public CLogData {
public:
    explicit CAchievementEarned(uint16_t achievementId);
};

}  // namespace Quillmere
}  // namespace LogData
