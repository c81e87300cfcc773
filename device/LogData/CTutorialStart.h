#pragma once
// A tutorial started.
// Texts are copied at construction.

#include "device/CLogData.h"

#include <cstdint>

namespace LogData {
namespace Quillmere {

class CTutorialStart : public CLogData {
public:
    explicit CTutorialStart(const char* tutorialName);
};

}  // namespace Quillmere
}  // namespace LogData
