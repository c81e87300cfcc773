/*
 * Builds an ActivityStart log entry from the activity name and two texts, added as text fields in
 * argument order.
 */
#include "device/LogData/CActivityStart.h"

namespace LogData {
namespace Quillmere {

CActivityStart::CActivityStart(const char* activityName, const char* firstText, const char* secondText)
    : CLogData("ActivityStart")
{
    AddText("activityName", activityName);
    AddText("firstText", firstText);
    AddText("secondText", secondText);
}

}  // namespace Quillmere
}  // namespace LogData
