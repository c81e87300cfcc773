#pragma once

#include <cstdint>

namespace bvfw {

/// What the title and the game scene manager hand to Logger::LogEnter for a
/// start record. The texts are borrowed for the call; null reads as empty.
struct EnterData {
    /// Title record: the product id.
    uint32_t productId = 0;
    /// Title record: the low byte is the title flag (the title passes 1).
    uint32_t titleFlag = 0;
    /// Activity record: the activity's log name. Its own member rather than
    /// sharing the flag's 32 bits: a pointer does not fit them here.
    const char* activityName = nullptr;
    /// Title: its part number. Activity: an empty text.
    const char* firstText = nullptr;
    /// Title: its package version. Activity: its level text ("2.3").
    const char* secondText = nullptr;
};

}  // namespace bvfw
