#pragma once
// The tests' name for the WAV writer (tools/formats/WavWriter.h).

#include "tools/formats/WavWriter.h"

namespace bvtest {

typedef bvformat::WavWriter WavBuilder;

}  // namespace bvtest
