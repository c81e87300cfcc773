#pragma once
// The framework part of a title's save record, exactly as stored: fixed-width
// fields in this order, each at an offset that is a multiple of its width,
// little-endian, no pointers. A title's record starts with it and appends its
// own fields. The padding bytes the alignment leaves are part of the stored
// record: the record is only ever copied and compared whole (memcpy, memcmp)
// so they are kept as they stand.
//
// Arrays: per activity by activity index (the activity's scene id minus the
// first activity's), per scene by scene id, badges by badge id, random-exhaust
// slots from 0.

#include <cstdint>

namespace bvfw {

template <int Activities, int Badges, int Scenes, int RandomSlots>
struct SaveGameData {
    uint32_t ident;
    /// The player's school grade when the levels were last derived; 99: none.
    uint8_t grade;
    uint8_t activityLevel[Activities];
    uint8_t activitySublevel[Activities];
    uint16_t activityRound[Activities];
    uint16_t activityCa[Activities];
    uint16_t activityWa[Activities];
    uint8_t activityPlayedTutorial[Activities];
    uint16_t sceneCount[Scenes];
    uint8_t sceneUnlocked[Scenes];
    uint8_t sceneCompleted[Scenes];
    uint8_t badge[Badges];
    uint32_t randomExhaustSeed[RandomSlots];
    uint32_t randomExhaustIndex[RandomSlots];
    uint8_t unlockedCount;
    uint8_t lastSeenUnlockedCount;
    uint8_t firstActivation;
    /// Seconds.
    uint32_t playTime;
    uint32_t modCount;
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the record is stored as it lies in memory");

}  // namespace bvfw
