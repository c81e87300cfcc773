/*
 * Builds a LevelDown log entry holding the level text as one text field.
 */
#include "device/LogData/CLevelDown.h"

namespace LogData {
namespace Quillmere {

CLevelDown::CLevelDown(const char* levelText) : CLogData("LevelDown")
{
    AddText("levelText", levelText);
}

}  // namespace Quillmere
}  // namespace LogData
