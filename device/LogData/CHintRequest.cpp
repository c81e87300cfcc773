/*
 * Builds a HintRequest log entry: the question id as a number, then the hint text.
 */
#include "device/LogData/CHintRequest.h"

namespace LogData {
namespace Quillmere {

CHintRequest::CHintRequest(uint32_t questionId, const char* text) : CLogData("HintRequest")
{
    AddNumber("questionId", questionId);
    AddText("text", text);
}

}  // namespace Quillmere
}  // namespace LogData
