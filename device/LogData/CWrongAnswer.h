#pragma once
// A question answered wrong.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CWrongAnswer : public CLogData {
public:
    CWrongAnswer(uint32_t questionId, const char* firstText, const char* secondText);
};

}  // namespace Quillmere
}  // namespace LogData
