#include "common/GameSaveGame.h"

#include "common/GameBadge.h"
#include "common/GameSceneManager.h"
#include "common/SkinDownload.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/PathRegistry.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace game {

GameSaveGame* GameSaveGame::s_pSaveGame = nullptr;

namespace {

constexpr uint32_t kIdleHash = bv::HashString("Idle");
constexpr uint32_t kNoTreasure = 0xFFFFFFFFu;
constexpr uint8_t kStartLevel = 2;

constexpr uint32_t kPirateRockHash = bv::HashString("PirateRock");
constexpr uint32_t kLastTreasure = 29;
constexpr uint8_t kNoGradeLevel = 0;

/// How a field's values are judged.
enum class Rule : uint8_t {
    /// low to high.
    Range,
    /// low to high, or the reset value (no treasure yet).
    Treasure,
    /// The hash of "Idle" or of a skin of the mods menu.
    Skin,
    /// The hash of "Idle" or of "PirateRock".
    Music,
    /// low to high; the reset value is the level the record's grade gives.
    Level,
    /// low to high; the reset value is 0 once the record shows play, as the
    /// flag is cleared at the first title exit.
    Activation,
};

struct FieldRule {
    const char* name;
    uint16_t offset;
    /// Bytes per entry: 1, 2 or 4.
    uint8_t width;
    uint8_t count;
    Rule rule;
    uint32_t low;
    uint32_t high;
    uint32_t reset;
};

#define BV_FRAMEWORK_FIELD(field) uint16_t(offsetof(FrameworkPart, field)), uint8_t(sizeof(FrameworkPart::field[0]))
#define BV_FRAMEWORK_SINGLE(field) uint16_t(offsetof(FrameworkPart, field)), uint8_t(sizeof(FrameworkPart::field))
#define BV_TITLE_FIELD(field) uint16_t(offsetof(GameSaveGameData, field)), uint8_t(sizeof(GameSaveGameData::field[0]))
#define BV_TITLE_SINGLE(field) uint16_t(offsetof(GameSaveGameData, field)), uint8_t(sizeof(GameSaveGameData::field))

// In stored order. Reset values are those of a clearing reset.
const FieldRule kFieldRules[] = {
    {"ActivityLevel", BV_FRAMEWORK_FIELD(activityLevel), 9, Rule::Level, 0, GameSaveGame::kTopLevel, 0},
    // 0 is read as sub-level 1.
    {"ActivitySublevel", BV_FRAMEWORK_FIELD(activitySublevel), 9, Rule::Range, 0, GameSaveGame::kTopSublevel, 1},
    // The question manager starts its window afresh after two rounds.
    {"ActivityRound", BV_FRAMEWORK_FIELD(activityRound), 9, Rule::Range, 0, 1, 0},
    // First-attempt answers of at most one round.
    {"ActivityCa", BV_FRAMEWORK_FIELD(activityCa), 9, Rule::Range, 0, 255, 0},
    {"ActivityWa", BV_FRAMEWORK_FIELD(activityWa), 9, Rule::Range, 0, 255, 0},
    {"ActivityPlayedTutorial", BV_FRAMEWORK_FIELD(activityPlayedTutorial), 9, Rule::Range, 0, 1, 0},
    {"SceneUnlocked", BV_FRAMEWORK_FIELD(sceneUnlocked), 40, Rule::Range, 0, 1, 0},
    {"SceneCompleted", BV_FRAMEWORK_FIELD(sceneCompleted), 40, Rule::Range, 0, 1, 0},
    {"Badge", BV_FRAMEWORK_FIELD(badge), 31, Rule::Range, 0, 1, 0},
    // Counts of the 40 scenes.
    {"UnlockedCount", BV_FRAMEWORK_SINGLE(unlockedCount), 1, Rule::Range, 0, 40, 0},
    {"LastSeenUnlockedCount", BV_FRAMEWORK_SINGLE(lastSeenUnlockedCount), 1, Rule::Range, 0, 40, 0},
    {"FirstActivation", BV_FRAMEWORK_SINGLE(firstActivation), 1, Rule::Activation, 0, 1, 1},
    {"PlayTime", BV_FRAMEWORK_SINGLE(playTime), 1, Rule::Range, 0, GameSaveGame::kSecondsCeiling, 0},
    {"ModCount", BV_FRAMEWORK_SINGLE(modCount), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},

    {"TapTrainingDone", BV_TITLE_SINGLE(TapTrainingDone), 1, Rule::Range, 0, 1, 0},
    {"CurrentTreasure", BV_TITLE_SINGLE(CurrentTreasure), 1, Rule::Treasure, 0, kLastTreasure, kNoTreasure},
    {"Dubloons", BV_TITLE_SINGLE(Dubloons), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    // The three maps.
    {"HuntLocation", BV_TITLE_SINGLE(HuntLocation), 1, Rule::Range, 0, 3, 0},
    // The five exploration screens.
    {"VisitedScreens", BV_TITLE_SINGLE(VisitedScreens), 1, Rule::Range, 0, 31, 0},
    {"TitleStarts", BV_TITLE_SINGLE(TitleStarts), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    {"ExplorationTime", BV_TITLE_SINGLE(ExplorationTime), 1, Rule::Range, 0, GameSaveGame::kSecondsCeiling, 0},
    {"ActivityEntries", BV_TITLE_FIELD(ActivityEntries), 3, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    {"TracingsDone", BV_TITLE_SINGLE(TracingsDone), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    {"HuntsDone", BV_TITLE_SINGLE(HuntsDone), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    {"HintPresses", BV_TITLE_SINGLE(HintPresses), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    {"NewRoomTreasure", BV_TITLE_SINGLE(NewRoomTreasure), 1, Rule::Range, 0, 1, 0},
    {"AllTreasuresFound", BV_TITLE_SINGLE(AllTreasuresFound), 1, Rule::Range, 0, 1, 0},
    {"WatchedZirezEdeSongOnce", BV_TITLE_SINGLE(WatchedZirezEdeSongOnce), 1, Rule::Range, 0, 1, 0},
    {"FirstLocationVisit", BV_TITLE_FIELD(FirstLocationVisit), 3, Rule::Range, 0, 1, 1},
    {"LastMapLevel", BV_TITLE_SINGLE(LastMapLevel), 1, Rule::Range, 1, 3, 1},
    {"MapsDone", BV_TITLE_SINGLE(MapsDone), 1, Rule::Range, 0, GameSaveGame::kCountCeiling, 0},
    {"NewTreasureNotice", BV_TITLE_SINGLE(NewTreasureNotice), 1, Rule::Range, 0, 1, 0},
    {"FirstBadgeBookVisit", BV_TITLE_SINGLE(FirstBadgeBookVisit), 1, Rule::Range, 0, 1, 1},
    {"FirstExplorationVisit", BV_TITLE_SINGLE(FirstExplorationVisit), 1, Rule::Range, 0, 1, 1},
    {"Achievements", BV_TITLE_FIELD(Achievements), 25, Rule::Range, 0, 1, 0},
    {"SkinHash", BV_TITLE_SINGLE(SkinHash), 1, Rule::Skin, 0, 0, kIdleHash},
    {"MusicHash", BV_TITLE_SINGLE(MusicHash), 1, Rule::Music, 0, 0, kIdleHash},
    {"ExtraTreasures", BV_TITLE_SINGLE(ExtraTreasures), 1, Rule::Range, 0, 1, 0},
    {"TeamworkTrophy", BV_TITLE_SINGLE(TeamworkTrophy), 1, Rule::Range, 0, 1, 0},
    {"ModUsed", BV_TITLE_FIELD(ModUsed), 6, Rule::Range, 0, 1, 0},
};

#undef BV_FRAMEWORK_FIELD
#undef BV_FRAMEWORK_SINGLE
#undef BV_TITLE_FIELD
#undef BV_TITLE_SINGLE

uint32_t LoadEntry(const uint8_t* record, const FieldRule& f, int i)
{
    const uint8_t* at = record + f.offset + size_t(i) * f.width;
    uint32_t v = 0;
    for (int b = f.width - 1; b >= 0; --b)
        v = (v << 8) | at[b];
    return v;
}

void StoreEntry(uint8_t* record, const FieldRule& f, int i, uint32_t v)
{
    uint8_t* at = record + f.offset + size_t(i) * f.width;
    for (int b = 0; b < f.width; ++b)
        at[b] = uint8_t(v >> (8 * b));
}

bool InRange(const FieldRule& f, uint32_t v)
{
    switch (f.rule) {
    case Rule::Range:
    case Rule::Level:
    case Rule::Activation: return v >= f.low && v <= f.high;
    case Rule::Treasure: return v == f.reset || (v >= f.low && v <= f.high);
    case Rule::Skin: return v == kIdleHash || SkinDownload::FindByHash(v) != nullptr;
    case Rule::Music: return v == kIdleHash || v == kPirateRockHash;
    }
    return false;
}

/// The range in words, for the line that names a field out of it.
void DescribeRange(const FieldRule& f, char* out, size_t size)
{
    switch (f.rule) {
    case Rule::Range:
    case Rule::Level:
    case Rule::Activation: std::snprintf(out, size, "%u to %u", unsigned(f.low), unsigned(f.high)); return;
    case Rule::Treasure:
        std::snprintf(out, size, "%u to %u or %u", unsigned(f.low), unsigned(f.high), unsigned(f.reset));
        return;
    case Rule::Skin: std::snprintf(out, size, "the hash of Idle or of a skin"); return;
    case Rule::Music: std::snprintf(out, size, "the hash of Idle or PirateRock"); return;
    }
    out[0] = '\0';
}

// The whole record that a framework-part pointer of this title begins.
GameSaveGameData* Whole(bvfw::SaveGameData<9, 31, 40, 1>* record)
{
    return reinterpret_cast<GameSaveGameData*>(record);
}

/// Gives each entry of record outside its range the value fix(rule, value)
/// and names each field it changes in one line, "...; <verb> <value>" with
/// the first such entry's new value.
template <typename Fix>
void FixFields(uint8_t* record, const std::string& file, const char* verb, Fix fix)
{
    for (const FieldRule& f : kFieldRules) {
        int bad = 0;
        int first = 0;
        uint32_t firstValue = 0;
        uint32_t firstFixed = 0;
        for (int i = 0; i < f.count; ++i) {
            const uint32_t v = LoadEntry(record, f, i);
            if (InRange(f, v))
                continue;
            const uint32_t fixed = fix(f, v);
            if (bad++ == 0) {
                first = i;
                firstValue = v;
                firstFixed = fixed;
            }
            StoreEntry(record, f, i, fixed);
        }
        if (bad == 0)
            continue;
        char range[48];
        DescribeRange(f, range, sizeof(range));
        if (f.count == 1)
            bv::AutomationPrintf("SAVE: [%s] %s %u is not %s; %s %u", file.c_str(), f.name, unsigned(firstValue), range,
                                 verb, unsigned(firstFixed));
        else
            bv::AutomationPrintf("SAVE: [%s] %s[%d] %u is not %s (%d of %d entries out of range); %s %u",
                                 file.c_str(), f.name, first, unsigned(firstValue), range, bad, int(f.count), verb,
                                 unsigned(firstFixed));
    }
}

/// Whether the record shows the title was played: the tap training done, or
/// a scene entered. Only values in range count, so damage shows no play.
bool ShowsPlay(const GameSaveGameData& record)
{
    if (record.TapTrainingDone == 1)
        return true;
    if (record.VisitedScreens != 0 && record.VisitedScreens <= 31)
        return true;
    for (uint16_t count : record.framework.sceneCount)
        if (count != 0)
            return true;
    for (uint32_t entries : record.ActivityEntries)
        if (entries != 0 && entries <= GameSaveGame::kCountCeiling)
            return true;
    return false;
}

/// With the treasure just taken as none (it was treasure before the fields
/// were fixed), not every treasure can have been found: clears the flag with
/// one line, "...; <verb> 0". One rule for the repair at load and the
/// clamp before a write.
void AgreeAllTreasuresFound(GameSaveGameData& record, uint32_t treasure, const std::string& file, const char* verb)
{
    if (record.CurrentTreasure == treasure || record.AllTreasuresFound == 0)
        return;
    bv::AutomationPrintf("SAVE: [%s] AllTreasuresFound %u with CurrentTreasure reset; %s 0", file.c_str(),
                         unsigned(record.AllTreasuresFound), verb);
    record.AllTreasuresFound = 0;
}

}  // namespace

void GameSaveGame::Create()
{
    if (s_pSaveGame == nullptr)
        s_pSaveGame = new GameSaveGame();
}

void GameSaveGame::Destroy()
{
    delete s_pSaveGame;
    s_pSaveGame = nullptr;
}

GameSaveGame::GameSaveGame() : SaveGame(&m_Data.framework, uint32_t(sizeof(m_Data)))
{
    const int32_t player = CurrentPlayerId();
    if (player == kGuestPlayer || player == kNoFilePlayer) {
        m_bNoFile = true;
        return;
    }
    if (bv::PathRegistry::sm_pInstance == nullptr) {
        // Nowhere to keep a file: the record lives in memory, as a guest's does.
        bv::AutomationPrintf("SAVE: [SaveGame.bin] no path registry; progress kept in memory only");
        m_bNoFile = true;
        return;
    }
    KeepFile(bv::PathRegistry::sm_pInstance->m_playerDataPath + "/SaveGame.bin");
}

GameSaveGame::~GameSaveGame()
{
    m_pBackupFile.reset();
}

uint32_t GameSaveGame::GetSaveGameDataIdent() const
{
    return kIdent;
}

void GameSaveGame::InitializeData(Data* record, bool clear, bool noFile) const
{
    GameSaveGameData* whole = Whole(record);
    if (clear)
        std::memset(whole, 0, sizeof(*whole));
    SaveGame::InitializeData(record, clear, noFile);

    whole->TapTrainingDone = 0;
    whole->CurrentTreasure = kNoTreasure;
    whole->Dubloons = 0;
    whole->HuntLocation = 0;
    whole->VisitedScreens = 0;
    whole->TitleStarts = 0;
    whole->ExplorationTime = 0;
    std::memset(whole->ActivityEntries, 0, sizeof(whole->ActivityEntries));
    whole->TracingsDone = 0;
    whole->HuntsDone = 0;
    whole->HintPresses = 0;
    whole->NewRoomTreasure = 0;
    whole->AllTreasuresFound = 0;
    whole->WatchedZirezEdeSongOnce = 0;
    std::memset(whole->FirstLocationVisit, 1, sizeof(whole->FirstLocationVisit));
    whole->LastMapLevel = 1;
    whole->MapsDone = 0;
    whole->NewTreasureNotice = 0;
    whole->FirstBadgeBookVisit = 1;
    whole->FirstExplorationVisit = 1;
    // The achievements survive a reset without clearing.
    whole->SkinHash = kIdleHash;
    whole->MusicHash = kIdleHash;
    whole->ExtraTreasures = 0;
    whole->TeamworkTrophy = 0;
    std::memset(whole->ModUsed, 0, sizeof(whole->ModUsed));
}

void GameSaveGame::InitializeLevelData(Data* record, bool noFile) const
{
    if (!TakePlayerGrade(record))
        return;
    const uint8_t level = !noFile && record->grade <= kLastSchoolGrade ? kStartLevel : 1;
    for (int i = 0; i < 9; ++i) {
        bv::AutomationPrintf("Setting the activity level to %d from the player's grade\n", int(level));
        StartActivity(record, i, level);
    }
}

const char* GameSaveGame::FaultyField(const void* copy) const
{
    const uint8_t* bytes = static_cast<const uint8_t*>(copy);
    for (const FieldRule& f : kFieldRules)
        for (int i = 0; i < f.count; ++i)
            if (!InRange(f, LoadEntry(bytes, f, i)))
                return f.name;
    return nullptr;
}

void GameSaveGame::MendFields(Data* record) const
{
    GameSaveGameData* const whole = Whole(record);
    // A level takes what a reset gives for the grade the levels were derived
    // from; a record that never had one keeps level 0, as a reset leaves it.
    const uint8_t grade = record->grade;
    const uint32_t level = grade == kNoGrade ? kNoGradeLevel : grade <= kLastSchoolGrade ? kStartLevel : 1;
    const uint32_t activation = ShowsPlay(*whole) ? 0 : 1;
    const uint32_t treasure = whole->CurrentTreasure;
    FixFields(reinterpret_cast<uint8_t*>(whole), m_fileName, "reset to", [&](const FieldRule& f, uint32_t) {
        return f.rule == Rule::Level ? level : f.rule == Rule::Activation ? activation : f.reset;
    });
    AgreeAllTreasuresFound(*whole, treasure, m_fileName, "reset to");
}

void GameSaveGame::ClampFields(Data* record) const
{
    GameSaveGameData* const whole = Whole(record);
    const uint32_t treasure = whole->CurrentTreasure;
    FixFields(reinterpret_cast<uint8_t*>(whole), m_fileName, "writing", [](const FieldRule& f, uint32_t v) {
        switch (f.rule) {
        case Rule::Range:
        case Rule::Level:
        case Rule::Activation: return v < f.low ? f.low : f.high;
        // No nearest value: a treasure past the last, or a name that is no
        // skin or music, is taken as none.
        case Rule::Treasure:
        case Rule::Skin:
        case Rule::Music: break;
        }
        return f.reset;
    });
    AgreeAllTreasuresFound(*whole, treasure, m_fileName, "writing");
}

void GameSaveGame::CheckBadgeDubloons(uint32_t total)
{
    struct Threshold {
        uint32_t total;
        GameBadge::eGameBadge badge;
    };
    // Highest first: a total that passes several thresholds at once earns
    // only the highest; the lower ones stay unearned, as totals never fall.
    static const Threshold kThresholds[] = {
        {500, GameBadge::eBadge15}, {200, GameBadge::eBadge29}, {100, GameBadge::eBadge28},
        {75, GameBadge::eBadge27},  {40, GameBadge::eBadge26},  {20, GameBadge::eBadge25},
    };
    GameSceneManager* const scenes = GameSceneManager::Get();
    if (scenes == nullptr)
        return;
    for (const Threshold& t : kThresholds)
        if (total >= t.total) {
            scenes->AwardBadge(t.badge);
            return;
        }
}

}  // namespace game
