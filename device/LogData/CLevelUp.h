#pragma once
// The level rose; the text names the new level.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CLevelUp : public CLogData {
public:
    explicit CLevelUp(const char* levelText);
};

}  // namespace Quillmere
}  // namespace LogData
