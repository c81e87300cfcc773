/*
 * Builds a LevelUp log entry holding the level text as one text field.
 */
#include "device/LogData/CLevelUp.h"

namespace LogData {
namespace Quillmere {

CLevelUp::CLevelUp(const char* levelText) : CLogData("LevelUp")
{
    AddText("levelText", levelText);
}

}  // namespace Quillmere
}  // namespace LogData
