/*
 * Builds a CyoStart log entry holding the word list id and the level text as text fields.
 */
#include "device/LogData/CCyoStart.h"

namespace LogData {
namespace Quillmere {

CCyoStart::CCyoStart(const char* wordListId, const char* levelText) : CLogData("CyoStart")
{
    AddText("wordListId", wordListId);
    AddText("levelText", levelText);
}

}  // namespace Quillmere
}  // namespace LogData
