/*
 * Builds a CyoExit log entry holding the word list id and the level text as text fields.
 */
#include "device/LogData/CCyoExit.h"

namespace LogData {
namespace Quillmere {

CCyoExit::CCyoExit(const char* wordListId, const char* levelText) : CLogData("CyoExit")
{
    AddText("wordListId", wordListId);
    AddText("levelText", levelText);
}

}  // namespace Quillmere
}  // namespace LogData
