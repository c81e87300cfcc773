/*
 * Builds a TitleExit log entry holding the exit code as a number.
 */
#include "device/LogData/CTitleExit.h"

namespace LogData {
namespace Quillmere {

CTitleExit::CTitleExit(uint8_t exitCode) : CLogData("TitleExit")
{
    AddNumber("exitCode", exitCode);
}

}  // namespace Quillmere
}  // namespace LogData
