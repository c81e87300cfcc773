/*
 * Builds a WrongAnswer log entry: the question id as a number, then both texts as text fields,
 * with the same fields as CorrectAnswer.
 */
#include "device/LogData/CWrongAnswer.h"

namespace LogData {
namespace Quillmere {

CWrongAnswer::CWrongAnswer(uint32_t questionId, const char* firstText, const char* secondText)
    : CLogData("WrongAnswer")
{
    AddNumber("questionId", questionId);
    AddText("firstText", firstText);
    AddText("secondText", secondText);
}

}  // namespace Quillmere
}  // namespace LogData
