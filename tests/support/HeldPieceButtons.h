#pragma once
// The buttons a child may press while dragging a piece, as one table for the
// tests of the drag activities: Hint and a D-pad direction start a script
// (the hint, the stylus prompt), A and B only click.

#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace bvtest {

struct HeldPieceButton {
    const char* name;
    uint32_t bits;
    bool startsScript;
};

inline const HeldPieceButton kHeldPieceButtons[] = {
    {"Hint", ActivityDriver::kHint, true},
    {"DPad", ActivityDriver::kLeft, true},
    {"A", ActivityDriver::kA, false},
    {"B", ActivityDriver::kB, false},
};

inline void PrintTo(const HeldPieceButton& button, std::ostream* os) { *os << button.name; }

/// The row's name, for the test's name.
inline std::string HeldPieceButtonName(const ::testing::TestParamInfo<HeldPieceButton>& info)
{
    return info.param.name;
}

}  // namespace bvtest
