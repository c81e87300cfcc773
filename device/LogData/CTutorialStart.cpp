/*
 * Builds a TutorialStart log entry holding the tutorial name as one text field.
 */
#include "device/LogData/CTutorialStart.h"

namespace LogData {
namespace Quillmere {

CTutorialStart::CTutorialStart(const char* tutorialName) : CLogData("TutorialStart")
{
    AddText("tutorialName", tutorialName);
}

}  // namespace Quillmere
}  // namespace LogData
