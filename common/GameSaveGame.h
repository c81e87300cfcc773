#pragma once
// The title's save record: the 404-byte GameSaveGameData kept in the current
// player's "SaveGame.bin", with the title's ident ("VUX" and a zero byte),
// its rule deriving the starting level from the player's school grade, the
// initial values of its own fields and their accessors. One instance,
// s_pSaveGame, created and read at title start and written on every change of
// scene, at the end of an exploration visit and at title exit. Players -1 and
// 3 keep no file: their record lives in memory only.
//
// Title-field accessors take the array index first: ActivityEntries 0 to 2
// (scenes 13 to 15), FirstLocationVisit by hunt location 1 to 3, Achievements
// by achievement id, ModUsed 0 to 5. An index outside the array reads 0 and a
// write to it is ignored. Game thread only.

#include "common/GameSaveGameData.h"
#include "framework/SaveGame.h"

#include <cstdint>

namespace game {

class GameSaveGame : public bvfw::SaveGame<9, 31, 40, 1> {
public:
    /// Makes the singleton unless one exists. Read it (ReadAllData) before use.
    static void Create();
    /// Deletes the singleton, if any, and clears s_pSaveGame.
    static void Destroy();
    /// Null while none exists.
    static GameSaveGame* s_pSaveGame;

    /// "VUX" and a zero byte, read as one little-endian number.
    static constexpr uint32_t kIdent = 0x00585556u;
    /// The players the platform keeps no files for.
    static constexpr int32_t kGuestPlayer = -1;
    static constexpr int32_t kNoFilePlayer = 3;

    uint32_t GetSaveGameDataIdent() const override;
    /// clear: every byte of the whole record becomes 0 first. Then the
    /// framework's values, and the title fields' initial values; the
    /// achievement flags keep theirs.
    void InitializeData(Data* record, bool clear, bool noFile) const override;
    /// The framework's rule with the title's levels: every activity starts at
    /// level 2 for the school grades 0 to 8 and at level 1 for any other grade
    /// or without a file. Prints one line per activity when it derives them.
    void InitializeLevelData(Data* record, bool noFile) const override;
    ~GameSaveGame() override;

    /// The highest level and sub-level any activity's table has.
    static constexpr uint8_t kTopLevel = 3;
    static constexpr uint8_t kTopSublevel = 6;
    /// Bounds of the counters no table limits: far beyond what any amount of
    /// play reaches, so only damage exceeds them.
    static constexpr uint32_t kCountCeiling = 1000000u;
    /// Ten years, in seconds.
    static constexpr uint32_t kSecondsCeiling = 315360000u;

    /// Asks the scene manager to award the badge of the highest doubloon
    /// threshold the total reaches (20, 40, 75, 100, 200, 500), that one
    /// only; nothing below 20 or without a scene manager.
    void CheckBadgeDubloons(uint32_t total);

    bool GetData_TapTrainingDone() const { return m_Data.TapTrainingDone != 0; }
    void SetData_TapTrainingDone(bool v) { m_Data.TapTrainingDone = uint8_t(v); }
    uint32_t GetData_CurrentTreasure() const { return m_Data.CurrentTreasure; }
    void SetData_CurrentTreasure(uint32_t v) { m_Data.CurrentTreasure = v; }
    uint32_t GetData_Dubloons() const { return m_Data.Dubloons; }
    void SetData_Dubloons(uint32_t v) { m_Data.Dubloons = v; }
    uint16_t GetData_HuntLocation() const { return m_Data.HuntLocation; }
    void SetData_HuntLocation(uint16_t v) { m_Data.HuntLocation = v; }
    uint8_t GetData_VisitedScreens() const { return m_Data.VisitedScreens; }
    void SetData_VisitedScreens(uint8_t v) { m_Data.VisitedScreens = v; }
    uint32_t GetData_TitleStarts() const { return m_Data.TitleStarts; }
    void SetData_TitleStarts(uint32_t v) { m_Data.TitleStarts = v; }
    uint32_t GetData_ExplorationTime() const { return m_Data.ExplorationTime; }
    void SetData_ExplorationTime(uint32_t v) { m_Data.ExplorationTime = v; }
    uint32_t GetData_ActivityEntries(int i) const { return Read(m_Data.ActivityEntries, i); }
    void SetData_ActivityEntries(int i, uint32_t v) { Write(m_Data.ActivityEntries, i, v); }
    uint32_t GetData_TracingsDone() const { return m_Data.TracingsDone; }
    void SetData_TracingsDone(uint32_t v) { m_Data.TracingsDone = v; }
    uint32_t GetData_HuntsDone() const { return m_Data.HuntsDone; }
    void SetData_HuntsDone(uint32_t v) { m_Data.HuntsDone = v; }
    uint32_t GetData_HintPresses() const { return m_Data.HintPresses; }
    void SetData_HintPresses(uint32_t v) { m_Data.HintPresses = v; }
    bool GetData_NewRoomTreasure() const { return m_Data.NewRoomTreasure != 0; }
    void SetData_NewRoomTreasure(bool v) { m_Data.NewRoomTreasure = uint8_t(v); }
    bool GetData_AllTreasuresFound() const { return m_Data.AllTreasuresFound != 0; }
    void SetData_AllTreasuresFound(bool v) { m_Data.AllTreasuresFound = uint8_t(v); }
    bool GetData_WatchedZirezEdeSongOnce() const { return m_Data.WatchedZirezEdeSongOnce != 0; }
    void SetData_WatchedZirezEdeSongOnce(bool v) { m_Data.WatchedZirezEdeSongOnce = uint8_t(v); }
    /// location: 1 to 3.
    bool GetData_FirstLocationVisit(int location) const { return Read(m_Data.FirstLocationVisit, location - 1) != 0; }
    void SetData_FirstLocationVisit(int location, bool v) { Write(m_Data.FirstLocationVisit, location - 1, uint8_t(v)); }
    uint16_t GetData_LastMapLevel() const { return m_Data.LastMapLevel; }
    void SetData_LastMapLevel(uint16_t v) { m_Data.LastMapLevel = v; }
    uint32_t GetData_MapsDone() const { return m_Data.MapsDone; }
    void SetData_MapsDone(uint32_t v) { m_Data.MapsDone = v; }
    bool GetData_NewTreasureNotice() const { return m_Data.NewTreasureNotice != 0; }
    void SetData_NewTreasureNotice(bool v) { m_Data.NewTreasureNotice = uint8_t(v); }
    bool GetData_FirstBadgeBookVisit() const { return m_Data.FirstBadgeBookVisit != 0; }
    void SetData_FirstBadgeBookVisit(bool v) { m_Data.FirstBadgeBookVisit = uint8_t(v); }
    bool GetData_FirstExplorationVisit() const { return m_Data.FirstExplorationVisit != 0; }
    void SetData_FirstExplorationVisit(bool v) { m_Data.FirstExplorationVisit = uint8_t(v); }
    /// achievement: its id (the flag lies at offset 363 + id).
    bool GetData_Achievements(int achievement) const { return Read(m_Data.Achievements, achievement) != 0; }
    void SetData_Achievements(int achievement, bool v) { Write(m_Data.Achievements, achievement, uint8_t(v)); }
    uint32_t GetData_SkinHash() const { return m_Data.SkinHash; }
    void SetData_SkinHash(uint32_t v) { m_Data.SkinHash = v; }
    uint32_t GetData_MusicHash() const { return m_Data.MusicHash; }
    void SetData_MusicHash(uint32_t v) { m_Data.MusicHash = v; }
    bool GetData_ExtraTreasures() const { return m_Data.ExtraTreasures != 0; }
    void SetData_ExtraTreasures(bool v) { m_Data.ExtraTreasures = uint8_t(v); }
    bool GetData_TeamworkTrophy() const { return m_Data.TeamworkTrophy != 0; }
    void SetData_TeamworkTrophy(bool v) { m_Data.TeamworkTrophy = uint8_t(v); }
    bool GetData_ModUsed(int i) const { return Read(m_Data.ModUsed, i) != 0; }
    void SetData_ModUsed(int i, bool v) { Write(m_Data.ModUsed, i, uint8_t(v)); }

protected:
    /// Every field's range, from the activities' level tables, the treasure
    /// hunt's 30 treasures and three maps, the five exploration screens, the
    /// skins and music of the mods menu, and the ceilings above for counters.
    /// The grade, the random-exhaust seed and index and the scene counts take
    /// any value of their width.
    const char* FaultyField(const void* copy) const override;
    /// The reset value, made to agree with the rest of the record: levels
    /// follow the stored grade, the first-activation flag stays off once the
    /// record shows play, and a treasure reset to none clears
    /// AllTreasuresFound.
    void MendFields(Data* record) const override;
    /// The nearest end of the range; the reset value for the treasure, the
    /// skin and the music, which have no nearest value. A treasure taken as
    /// none clears AllTreasuresFound, as the repair does.
    void ClampFields(Data* record) const override;

private:
    GameSaveGame();

    GameSaveGameData m_Data;
};

}  // namespace game
