#pragma once
// An activity starts: its log name and two texts (the title passes an empty one and the level).
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CActivityStart : public CLogData {
public:
    CActivityStart(const char* activityName, const char* firstText, const char* secondText);
};

}  // namespace Quillmere
}  // namespace LogData
