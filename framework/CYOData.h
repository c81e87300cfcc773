#pragma once
// The word store of the word-list curriculum: one record per word of the
// platform list with the player's count of correct spellings, kept in the
// curriculum file "CYOData.bin" of the player's data folder through a
// backed-up file (so a save cut short never loses the previous counts).
// The file is the records one after another, no header; a file of another
// size is not read. Players -1 and 3 keep no file. Owned by bvfw::CYO; when
// the records were read from the file they are saved once more at
// destruction. Game thread only.

#include "framework/CYOStoreData.h"
#include "framework/platform/CYOData_pf.h"

#include "engine/foundation/RandomExhaustiveList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bv {
class BackupFile;
}

namespace bvfw {

class CYOData : public CYOData_pf {
public:
    CYOData();
    ~CYOData() override;
    CYOData(const CYOData&) = delete;
    CYOData& operator=(const CYOData&) = delete;

    /// Prepares count zeroed records and reads the file into them. True (the
    /// loaded flag) when a whole file was read (or its companion restored);
    /// false when the player keeps no file or neither copy is whole, and then
    /// the completion parameter is 0.
    bool InitCYOData(uint32_t count, uint32_t completion);
    /// Starts afresh: the records become words, and are written. False when
    /// the player keeps no file or the write failed (the file on disk is then
    /// the previous one, whole).
    bool ResetCYOData(const std::vector<CYOStoreData>& words, uint32_t completion);
    /// True when every record equals its word in index, status, word and
    /// audio (texts compared up to their terminator or their field's end);
    /// true when there are no records; false when there are fewer words than
    /// records.
    bool ValidateStoreData(const std::vector<CYOStoreData>& words) const;
    /// Refills bag: the records not yet mastered, in record order, topped up
    /// towards 5 with distinct records drawn at random, then finalized
    /// (shuffled unless shuffling is off).
    void CreateRandomList(bv::RandomExhaustiveList<CYOStoreData>& bag) const;
    /// Saves the records. True without writing when the player keeps no file;
    /// false when there is no open file or the write failed.
    bool CommitCYOData();
    /// Counts one correct spelling of record index, up to the completion
    /// parameter; the record's status becomes 1 when the count equals it.
    /// Nothing for an index past the records.
    void IncrementWordCA(uint32_t index);
    /// 0 for an index past the records.
    uint32_t GetWordCACount(uint32_t index) const;
    /// count zeroed records. A new array (count changed) closes the backup
    /// file, which refers to the old one.
    void InitDataArray(uint32_t count);
    /// Creates the backup file over the records (count × 128 bytes) unless
    /// one is open or the player keeps no file.
    void OpenBackupFile(CYOStoreData* records, uint32_t count);
    void CloseBackupFile();
    void DumpDataArray() {}

    /// The curriculum file of the current player: the player's data folder +
    /// "/CYOData.bin"; empty without a path registry.
    static std::string FilePath();

    bool IsLoaded() const { return m_bLoaded; }
    bool HasNoFile() const { return m_bNoFile; }
    uint32_t GetRecordCount() const { return m_recordCount; }
    uint32_t GetCompletionParam() const { return m_completion; }
    /// Null when there are no records.
    const CYOStoreData* GetRecords() const { return m_pRecords.get(); }

private:
    std::unique_ptr<bv::BackupFile> m_pBackupFile;
    std::unique_ptr<CYOStoreData[]> m_pRecords;
    uint32_t m_recordCount = 0;
    uint32_t m_completion = 0;
    bool m_bNoFile = false;
    bool m_bLoaded = false;
};

}  // namespace bvfw
