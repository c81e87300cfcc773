/*
 * Builds an AchievementEarned log entry holding the achievement id as a number.
 */
#include "device/LogData/CAchievementEarned.h"

namespace LogData {
namespace Quillmere {

CAchievementEarned::CAchievementEarned(uint16_t achievementId) : CLogData("AchievementEarned")
{
    AddNumber("achievementId", achievementId);
}

}  // namespace Quillmere
}  // namespace LogData
