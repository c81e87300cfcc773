/*
 * Builds a CorrectAnswer log entry: the question id as a number, then both texts as text fields in
 * argument order.
 */
#include "device/LogData/CCorrectAnswer.h"

namespace LogData {
namespace Quillmere {

CCorrectAnswer::CCorrectAnswer(uint32_t questionId, const char* firstText, const char* secondText)
    : CLogData("CorrectAnswer")
{
    AddNumber("questionId", questionId);
    AddText("firstText", firstText);
    AddText("secondText", secondText);
}

}  // namespace Quillmere
}  // namespace LogData
