/*
 * Builds an ActivityExit log entry holding the activity bonus and the exit code as numbers, in
 * that order.
 */
#include "device/LogData/CActivityExit.h"

namespace LogData {
namespace Quillmere {

CActivityExit::CActivityExit(int32_t activityBonus, uint8_t exitCode) : CLogData("ActivityExit")
{
    AddNumber("activityBonus", activityBonus);
    AddNumber("exitCode", exitCode);
}

}  // namespace Quillmere
}  // namespace LogData
