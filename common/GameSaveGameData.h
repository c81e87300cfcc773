/*
 * Fixes the byte layout of the save record so it can be read and written as one block:
 * GameSaveGameData puts the framework's generic part first and appends the title's fields, and the
 * static_asserts below pin every offset and both sizes at compile time. GameSaveGame holds one of
 * these as m_Data, hands the framework a pointer to its first member together with the whole size,
 * and casts that pointer back to the whole record. Its rule table finds each field with offsetof
 * and sizeof on these same types. Changing a field's type or order moves later offsets and stops
 * the assertions from compiling.
 */
#pragma once
// The title's whole save record as stored in "SaveGame.bin": the framework
// part (offsets 0 to 299) followed by the title's own fields (300 to 403),
// fixed-width, little-endian, each field at an offset that is a multiple of
// its width. Flags are one byte, 0 or 1.

#include "framework/SaveGameData.h"

#include <cstddef>
#include <cstdint>

namespace game {

// The template arguments must match GameSaveGame's base class, SaveGame<9, 31, 40, 1>. The rule
// table reads 9 activity entries, 31 badge flags and 40 scene flags from this part.
typedef bvfw::SaveGameData<9, 31, 40, 1> FrameworkPart;

struct GameSaveGameData {
    // Must stay the first member, at offset 0: the save code casts a pointer to this part straight
    // to the whole record.
    FrameworkPart framework;
    // Followed by three padding bytes (301 to 303) that no rule checks; a clearing initialization
    // zeroes them with the rest of the record.
    uint8_t TapTrainingDone;
    /// Index of the last treasure found; 0xFFFFFFFF: none yet.
    uint32_t CurrentTreasure;
    // Valid from 0 to the counter ceiling of 1000000, like the counters below. A repair resets an
    // entry past it to 0, and a clamp before writing sets it to the ceiling.
    uint32_t Dubloons;
    /// Map level (1 to 3) last completed in the map puzzle; 0: none.
    uint16_t HuntLocation;
    /// Bit n: exploration screen n was visited.
    uint8_t VisitedScreens;
    uint32_t TitleStarts;
    /// Seconds.
    uint32_t ExplorationTime;
    /// Entries into scenes 13, 14 and 15.
    uint32_t ActivityEntries[3];
    uint32_t TracingsDone;
    uint32_t HuntsDone;
    uint32_t HintPresses;
    uint8_t NewRoomTreasure;
    // If a repair or clamp turns CurrentTreasure into none, this flag is cleared too.
    uint8_t AllTreasuresFound;
    uint8_t WatchedZirezEdeSongOnce;
    /// Per hunt location 1 to 3 (element location - 1).
    uint8_t FirstLocationVisit[3];
    // Two bytes at 354, after the three visit flags end at 353. Valid from 1 to 3, so 0 is out of
    // range and is reset to 1.
    uint16_t LastMapLevel;
    uint32_t MapsDone;
    uint8_t NewTreasureNotice;
    uint8_t FirstBadgeBookVisit;
    uint8_t FirstExplorationVisit;
    /// By achievement id 1 to 21; elements 0 and 22 to 24 are never used.
    uint8_t Achievements[25];
    // Valid only as the hash of "Idle" or of a skin the skin download list finds; anything else
    // becomes the Idle hash on repair and on clamp.
    uint32_t SkinHash;
    uint32_t MusicHash;
    uint8_t ExtraTreasures;
    uint8_t TeamworkTrophy;
    // Ends at byte 403, so the record is 404 bytes with no tail padding, as 404 is a multiple of
    // four.
    uint8_t ModUsed[6];
};

// These assertions tie the stored file format to the compiled layout: a compiler or an edit that
// shifts any field fails the build instead of misreading existing files.
static_assert(sizeof(FrameworkPart) == 300, "stored layout");
static_assert(offsetof(FrameworkPart, activityLevel) == 5, "stored layout");
static_assert(offsetof(FrameworkPart, activitySublevel) == 14, "stored layout");
static_assert(offsetof(FrameworkPart, activityRound) == 24, "stored layout");
static_assert(offsetof(FrameworkPart, activityCa) == 42, "stored layout");
static_assert(offsetof(FrameworkPart, activityWa) == 60, "stored layout");
static_assert(offsetof(FrameworkPart, activityPlayedTutorial) == 78, "stored layout");
// Scene counts span bytes 88 to 167, 40 two-byte entries. No rule bounds them, but any nonzero
// count makes the record show play.
static_assert(offsetof(FrameworkPart, sceneCount) == 88, "stored layout");
static_assert(offsetof(FrameworkPart, sceneUnlocked) == 168, "stored layout");
static_assert(offsetof(FrameworkPart, sceneCompleted) == 208, "stored layout");
// Badge flags take bytes 248 to 278; byte 279 is padding before the seed at 280.
static_assert(offsetof(FrameworkPart, badge) == 248, "stored layout");
// The seed and the index are not in the rule table, so any value passes the load check.
static_assert(offsetof(FrameworkPart, randomExhaustSeed) == 280, "stored layout");
static_assert(offsetof(FrameworkPart, randomExhaustIndex) == 284, "stored layout");
static_assert(offsetof(FrameworkPart, unlockedCount) == 288, "stored layout");
static_assert(offsetof(FrameworkPart, lastSeenUnlockedCount) == 289, "stored layout");
static_assert(offsetof(FrameworkPart, firstActivation) == 290, "stored layout");
static_assert(offsetof(FrameworkPart, playTime) == 292, "stored layout");
static_assert(offsetof(FrameworkPart, modCount) == 296, "stored layout");

static_assert(sizeof(GameSaveGameData) == 404, "stored layout");
static_assert(offsetof(GameSaveGameData, TapTrainingDone) == 300, "stored layout");
static_assert(offsetof(GameSaveGameData, CurrentTreasure) == 304, "stored layout");
static_assert(offsetof(GameSaveGameData, Dubloons) == 308, "stored layout");
static_assert(offsetof(GameSaveGameData, HuntLocation) == 312, "stored layout");
static_assert(offsetof(GameSaveGameData, VisitedScreens) == 314, "stored layout");
static_assert(offsetof(GameSaveGameData, TitleStarts) == 316, "stored layout");
static_assert(offsetof(GameSaveGameData, ExplorationTime) == 320, "stored layout");
static_assert(offsetof(GameSaveGameData, ActivityEntries) == 324, "stored layout");
static_assert(offsetof(GameSaveGameData, TracingsDone) == 336, "stored layout");
static_assert(offsetof(GameSaveGameData, HuntsDone) == 340, "stored layout");
static_assert(offsetof(GameSaveGameData, HintPresses) == 344, "stored layout");
static_assert(offsetof(GameSaveGameData, NewRoomTreasure) == 348, "stored layout");
static_assert(offsetof(GameSaveGameData, AllTreasuresFound) == 349, "stored layout");
static_assert(offsetof(GameSaveGameData, WatchedZirezEdeSongOnce) == 350, "stored layout");
static_assert(offsetof(GameSaveGameData, FirstLocationVisit) == 351, "stored layout");
static_assert(offsetof(GameSaveGameData, LastMapLevel) == 354, "stored layout");
static_assert(offsetof(GameSaveGameData, MapsDone) == 356, "stored layout");
static_assert(offsetof(GameSaveGameData, NewTreasureNotice) == 360, "stored layout");
static_assert(offsetof(GameSaveGameData, FirstBadgeBookVisit) == 361, "stored layout");
static_assert(offsetof(GameSaveGameData, FirstExplorationVisit) == 362, "stored layout");
static_assert(offsetof(GameSaveGameData, Achievements) == 363, "stored layout");
static_assert(offsetof(GameSaveGameData, SkinHash) == 388, "stored layout");
static_assert(offsetof(GameSaveGameData, MusicHash) == 392, "stored layout");
static_assert(offsetof(GameSaveGameData, ExtraTreasures) == 396, "stored layout");
static_assert(offsetof(GameSaveGameData, TeamworkTrophy) == 397, "stored layout");
static_assert(offsetof(GameSaveGameData, ModUsed) == 398, "stored layout");

}  // namespace game
