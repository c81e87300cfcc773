#pragma once
// The level fell; the text names the new level.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CLevelDown : public CLogData {
public:
    explicit CLevelDown(const char* levelText);
};

}  // namespace Quillmere
}  // namespace LogData
