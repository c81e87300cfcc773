#pragma once
// The reading, writing, validation and initial values of a title's save
// record, and the accessors of its framework part. The title derives from it,
// owns the whole record (the framework part first, its own fields after) and
// supplies the ident and the rules that differ. The record lives in memory
// for the whole run; it reaches the player's file through the backed-up file
// protocol (bv::BackupFile), which keeps the previous copy beside it. Players
// the platform keeps no files for have their record in memory only.
//
// Accessors take the array index first. An index outside its array reads 0
// and a write to it is ignored: nothing outside the record is ever touched.
// Game thread only.

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/BackupFile.h"
#include "engine/foundation/GameHost.h"
#include "framework/SaveGameData.h"
#include "framework/platform/SaveGame_pf.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace bvfw {

template <int Activities, int Badges, int Scenes, int RandomSlots>
class SaveGame : public SaveGame_pf {
public:
    typedef SaveGameData<Activities, Badges, Scenes, RandomSlots> Data;

    SaveGame(const SaveGame&) = delete;
    SaveGame& operator=(const SaveGame&) = delete;

    /// Fills the record from the file, or resets it. A copy counts only when
    /// it is whole, carries this title's ident and has every field in range.
    /// The main copy is taken when it counts, else the companion (which then
    /// rebuilds the main copy). When neither counts, the newer copy of this
    /// title is mended: each field outside its range takes its reset value,
    /// or the value that agrees with the rest of the record.
    /// With no copy of this title at all the record starts anew. Each way but
    /// the first says so in one line. True when the record came from a file,
    /// or when no file is kept.
    virtual bool ReadAllData()
    {
        if (m_bNoFile) {
            ResetData();
            return true;
        }
        // Asked first: restoring from the companion rebuilds the main copy.
        char mainWhy[96];
        DescribeCopy(false, mainWhy, sizeof(mainWhy));
        if (m_pBackupFile->Read()) {
            if (m_pBackupFile->IsRestored())
                bv::AutomationPrintf("SAVE: [%s] main copy %s; restored from the companion copy", m_fileName.c_str(),
                                     mainWhy);
            InitializeLevelData(m_pData, m_bNoFile);
            return true;
        }
        // No copy counts: salvage one of this title's, the main copy first as
        // it is the newer. It is mended in memory only; the next save writes
        // it as the main copy and keeps the damaged bytes out of the companion.
        std::unique_ptr<uint32_t[]> scratch(new uint32_t[(m_recordSize + 3) / 4]);
        for (bool companion : {false, true}) {
            if (m_pBackupFile->ReadCopy(companion, scratch.get()) == bv::BackupFile::Copy::Whole &&
                IsOwnIdent(scratch.get())) {
                std::memcpy(m_pData, scratch.get(), m_recordSize);
                MendFields(m_pData);
                InitializeLevelData(m_pData, m_bNoFile);
                return true;
            }
        }
        char companionWhy[96];
        DescribeCopy(true, companionWhy, sizeof(companionWhy));
        bv::AutomationPrintf("SAVE: [%s] no record of this title on file (main copy %s, companion copy %s); starting "
                             "a new one",
                             m_fileName.c_str(), mainWhy, companionWhy);
        ResetData();
        return false;
    }

    /// True when the record was written, or when no file is kept. A record
    /// whose ident was overwritten is not written. Every field goes out in
    /// its range: one outside it is brought into it first, in the record too,
    /// so the file always passes the check reading applies. A failed write
    /// leaves the file as it was; the record keeps what was brought into
    /// range and nothing else changes.
    virtual bool WriteAllData()
    {
        if (m_bNoFile)
            return true;
        if (!ValidateData())
            return false;
        // A copy that fails the check would be passed over at the next start,
        // and a save never makes it the companion: everything saved after it
        // would be lost with it.
        ClampFields(m_pData);
        return m_pBackupFile->Write();
    }

    virtual bool ValidateData() { return m_pData->ident == GetSaveGameDataIdent(); }
    virtual void ResetData() { InitializeData(m_pData, true, m_bNoFile); }
    virtual void ResetLevelData() { InitializeLevelData(m_pData, m_bNoFile); }

    virtual uint8_t GetData_ActivityLevel(int i) { return Read(m_pData->activityLevel, i); }
    virtual uint8_t GetData_ActivitySublevel(int i) { return Read(m_pData->activitySublevel, i); }
    virtual uint16_t GetData_ActivityRound(int i) { return Read(m_pData->activityRound, i); }
    virtual uint16_t GetData_ActivityCa(int i) { return Read(m_pData->activityCa, i); }
    virtual uint16_t GetData_ActivityWa(int i) { return Read(m_pData->activityWa, i); }
    virtual bool GetData_ActivityPlayedTutorial(int i) { return Read(m_pData->activityPlayedTutorial, i) != 0; }
    virtual bool GetData_Badge(int i) { return Read(m_pData->badge, i) != 0; }
    virtual uint32_t GetData_RandomExhaustIndex(int i) { return Read(m_pData->randomExhaustIndex, i); }
    virtual uint32_t GetData_RandomExhaustSeed(int i) { return Read(m_pData->randomExhaustSeed, i); }
    virtual bool GetData_SceneUnlocked(int i) { return Read(m_pData->sceneUnlocked, i) != 0; }
    virtual bool GetData_SceneCompleted(int i) { return Read(m_pData->sceneCompleted, i) != 0; }
    virtual uint8_t GetData_Grade() { return m_pData->grade; }
    virtual uint16_t GetData_SceneCount(int i) { return Read(m_pData->sceneCount, i); }
    virtual uint8_t GetData_UnlockedCount() { return m_pData->unlockedCount; }
    virtual uint8_t GetData_LastSeenUnlockedCount() { return m_pData->lastSeenUnlockedCount; }
    virtual bool GetData_FirstActivation() { return m_pData->firstActivation != 0; }
    virtual uint32_t GetData_PlayTime() { return m_pData->playTime; }
    virtual uint32_t GetData_ModCount() { return m_pData->modCount; }

    virtual void SetData_ActivityLevel(int i, uint8_t v) { Write(m_pData->activityLevel, i, v); }
    virtual void SetData_ActivitySublevel(int i, uint8_t v) { Write(m_pData->activitySublevel, i, v); }
    virtual void SetData_ActivityRound(int i, uint16_t v) { Write(m_pData->activityRound, i, v); }
    virtual void SetData_ActivityCa(int i, uint16_t v) { Write(m_pData->activityCa, i, v); }
    virtual void SetData_ActivityWa(int i, uint16_t v) { Write(m_pData->activityWa, i, v); }
    virtual void SetData_ActivityPlayedTutorial(int i, bool v) { Write(m_pData->activityPlayedTutorial, i, uint8_t(v)); }
    /// An earned badge stays earned: only a badge not yet earned is written.
    virtual void SetData_Badge(int i, bool v)
    {
        if (Read(m_pData->badge, i) == 0)
            Write(m_pData->badge, i, uint8_t(v));
    }
    virtual void SetData_RandomExhaustIndex(int i, uint32_t v) { Write(m_pData->randomExhaustIndex, i, v); }
    virtual void SetData_RandomExhaustSeed(int i, uint32_t v) { Write(m_pData->randomExhaustSeed, i, v); }
    virtual void SetData_SceneUnlocked(int i, bool v) { Write(m_pData->sceneUnlocked, i, uint8_t(v)); }
    virtual void SetData_SceneCompleted(int i, bool v) { Write(m_pData->sceneCompleted, i, uint8_t(v)); }
    virtual void SetData_Grade(uint8_t v) { m_pData->grade = v; }
    virtual void SetData_SceneCount(int i, uint16_t v) { Write(m_pData->sceneCount, i, v); }
    virtual void SetData_UnlockedCount(uint8_t v) { m_pData->unlockedCount = v; }
    virtual void SetData_LastSeenUnlockedCount(uint8_t v) { m_pData->lastSeenUnlockedCount = v; }
    /// Wraps from 255 to 0.
    virtual void SetData_IncUnlockedCount() { m_pData->unlockedCount = uint8_t(m_pData->unlockedCount + 1u); }
    virtual void SetData_FirstActivation(bool v) { m_pData->firstActivation = uint8_t(v); }
    virtual void SetData_PlayTime(uint32_t v) { m_pData->playTime = v; }
    virtual void SetData_ModCount(uint32_t v) { m_pData->modCount = v; }

    /// True when the framework part holds only what a reset without clearing
    /// would leave in it: the seed, the padding and the title's fields do not
    /// count.
    virtual bool IsNewGame() const
    {
        // The title's InitializeData writes the whole record, so the scratch
        // copy is the whole record too, not just the framework part.
        std::unique_ptr<uint32_t[]> scratch(new uint32_t[(m_recordSize + 3) / 4]);
        std::memcpy(scratch.get(), m_pData, m_recordSize);
        Data* copy = reinterpret_cast<Data*>(scratch.get());
        InitializeData(copy, false, m_bNoFile);
        return std::memcmp(copy, m_pData, sizeof(Data)) == 0;
    }

    virtual uint32_t GetSaveGameDataIdent() const = 0;

    /// Sets initial values into record, which need not be this object's.
    /// clear: zero the levels and draw a fresh random-exhaust seed (the title
    /// clears the whole record first). noFile: the player keeps no file.
    virtual void InitializeData(Data* record, bool clear, bool noFile) const
    {
        if (clear)
            std::memset(record->activityLevel, 0, sizeof(record->activityLevel));
        record->ident = GetSaveGameDataIdent();
        record->grade = kNoGrade;
        InitializeLevelData(record, noFile);
        std::memset(record->badge, 0, sizeof(record->badge));
        std::memset(record->sceneCount, 0, sizeof(record->sceneCount));
        std::memset(record->sceneUnlocked, 0, sizeof(record->sceneUnlocked));
        std::memset(record->sceneCompleted, 0, sizeof(record->sceneCompleted));
        std::memset(record->randomExhaustIndex, 0, sizeof(record->randomExhaustIndex));
        record->unlockedCount = 0;
        record->lastSeenUnlockedCount = 0;
        record->playTime = 0;
        record->modCount = 0;
        record->firstActivation = 1;
        if (clear) {
            for (uint32_t& seed : record->randomExhaustSeed)
                seed = bv::GameHost::GenerateRandomSeed();
        }
    }

    /// When the platform's grade for the player differs from the grade the
    /// record's levels were derived from, every activity starts again at the
    /// level the grade gives (grade + 2 for grades 0 to 8, else 1; always 1
    /// without a file), sub-level 1, no rounds, answers or tutorial.
    virtual void InitializeLevelData(Data* record, bool noFile) const
    {
        if (!TakePlayerGrade(record))
            return;
        const uint8_t level = noFile ? 1 : (record->grade <= kLastSchoolGrade ? uint8_t(record->grade + 2) : 1);
        for (int i = 0; i < Activities; ++i)
            StartActivity(record, i, level);
    }

    virtual ~SaveGame() {}

protected:
    /// record: the derived class's own record, of recordSize bytes, beginning
    /// with the framework part. Its bytes are not set here: ReadAllData must
    /// follow before any use.
    SaveGame(Data* record, uint32_t recordSize) : m_pData(record), m_recordSize(recordSize) {}

    /// Keeps the record in the file at path. A whole copy that carries
    /// another ident or has a field outside its range is not a record to
    /// trust: reading passes it over for the companion, and a save does not
    /// make it the companion.
    void KeepFile(const std::string& path)
    {
        m_pBackupFile.reset(new bv::BackupFile(path, m_recordSize, m_pData));
        m_fileName = path.substr(path.find_last_of('/') + 1);
        m_pBackupFile->SetContentCheck(
            [this](const void* copy) { return IsOwnIdent(copy) && FaultyField(copy) == nullptr; });
    }

    /// The name of the first field of a whole copy of the record that lies
    /// outside its range; null when every field is in range. The framework
    /// knows no ranges of its own: the title names them.
    virtual const char* FaultyField(const void* copy) const
    {
        (void)copy;
        return nullptr;
    }
    /// Gives every field of record outside its range its reset value and
    /// names each such field in one line.
    virtual void MendFields(Data* record) const { (void)record; }
    /// Brings every field of record outside its range into it before a save
    /// and names each such field in one line.
    virtual void ClampFields(Data* record) const { (void)record; }

    /// Stores the platform's grade (low 8 bits) as the record's grade. True
    /// when it differs from the grade stored before.
    static bool TakePlayerGrade(Data* record)
    {
        const uint8_t old = record->grade;
        record->grade = uint8_t(CurrentPlayerGrade());
        return record->grade != old;
    }

    static void StartActivity(Data* record, int i, uint8_t level)
    {
        record->activityLevel[i] = level;
        record->activitySublevel[i] = 1;
        record->activityRound[i] = 0;
        record->activityCa[i] = 0;
        record->activityWa[i] = 0;
        record->activityPlayedTutorial[i] = 0;
    }

    /// The grade of a record whose levels were never derived.
    static constexpr uint8_t kNoGrade = 99;
    static constexpr uint8_t kLastSchoolGrade = 8;

    /// Borrowed: the derived class owns the record.
    Data* m_pData;
    /// Null when no file is kept.
    std::unique_ptr<bv::BackupFile> m_pBackupFile;
    bool m_bNoFile = false;
    /// The whole record's size, title fields included.
    uint32_t m_recordSize;
    /// The main copy's file name, for the lines about it.
    std::string m_fileName;

    bool IsOwnIdent(const void* copy) const
    {
        uint32_t ident;
        std::memcpy(&ident, copy, sizeof(ident));
        return ident == GetSaveGameDataIdent();
    }

    /// Why a copy on disk does not count, in a few words.
    void DescribeCopy(bool companion, char* out, size_t size) const
    {
        std::unique_ptr<uint32_t[]> scratch(new uint32_t[(m_recordSize + 3) / 4]);
        switch (m_pBackupFile->ReadCopy(companion, scratch.get())) {
        case bv::BackupFile::Copy::Missing: std::snprintf(out, size, "missing"); return;
        case bv::BackupFile::Copy::WrongSize: std::snprintf(out, size, "not %u bytes", unsigned(m_recordSize)); return;
        case bv::BackupFile::Copy::Unreadable: std::snprintf(out, size, "unreadable"); return;
        case bv::BackupFile::Copy::Whole: break;
        }
        if (!IsOwnIdent(scratch.get())) {
            std::snprintf(out, size, "of another title");
            return;
        }
        const char* field = FaultyField(scratch.get());
        if (field != nullptr)
            std::snprintf(out, size, "has %s out of range", field);
        else
            std::snprintf(out, size, "changed while being read");
    }

    /// array[i], or 0 for an index outside the array.
    template <typename T, int N>
    static T Read(const T (&array)[N], int i)
    {
        return i >= 0 && i < N ? array[i] : T(0);
    }
    /// Stores array[i]; ignored for an index outside the array.
    template <typename T, int N>
    static void Write(T (&array)[N], int i, T value)
    {
        if (i >= 0 && i < N)
            array[i] = value;
    }
};

}  // namespace bvfw
