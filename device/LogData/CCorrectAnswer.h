#pragma once
// A question answered right.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CCorrectAnswer : public CLogData {
public:
    CCorrectAnswer(uint32_t questionId, const char* firstText, const char* secondText);
};

}  // namespace Quillmere
}  // namespace LogData
