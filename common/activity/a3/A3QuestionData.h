#pragma once
// One question of the bubble-popping activity, built from a level and a
// sub-level: the bubbles' looks, the look a right tap must have, the clips
// that ask it and the id its answers are logged under. Level 4 is the bonus
// round. The scene keeps the current question by value and rebuilds it for
// every question.

#include "common/activity/a3/A3Dialogue.h"
#include "common/activity/a3/A3TypeData.h"
#include "engine/foundation/Types.h"

#include <string>
#include <vector>

namespace game {

class A3QuestionData {
public:
    /// Any pair outside the question table leaves the default record.
    A3QuestionData(bv::u32 level, bv::u32 sublevel);
    /// A default record with its own table, then assigned.
    A3QuestionData(const A3QuestionData& other);
    /// Copies everything but the dialogue table, which stays the target's.
    A3QuestionData& operator=(const A3QuestionData& other);
    ~A3QuestionData();

    /// flag set: the plain number line, n 1 to 20; flag clear: the lead-in
    /// number line, n 1 to 99 (entry 0 of that list is held too).
    std::string GetVoFromNumber(bv::u32 n, bool plain);
    /// 0 to 4.
    A3Types::A3Size GetRandomSize();
    /// Red, Blue or Green.
    A3Types::A3Colour GetRandomColour();

    std::string m_sQuestion;
    std::vector<std::string> m_vVoiceOvers;
    bv::u32 m_iLoggingId;
    std::vector<A3TypeData> m_vBubbles;
    A3TypeData m_CorrectAnswer;
    bv::u32 m_iNumber;
    A3Dialogue m_Dialogue;
};

}  // namespace game
