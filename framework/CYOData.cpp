/*
 * Keeps the word records in one array that the backed-up file reads into and writes from directly.
 * The array must therefore stay in place while a file is open, and replacing it closes the file
 * first. InitCYOData reads an existing store, ResetCYOData writes a fresh one from the word
 * records, and CommitCYOData rewrites the same array. The bag of words to practise is rebuilt from
 * the records on request.
 */
#include "framework/CYOData.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/BackupFile.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/PathRegistry.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace bvfw {

namespace {

// A text field that may fill its bytes without a terminator.
size_t FieldLength(const char* field, size_t size)
{
    // The field's size bounds the search, so a full field without a terminator is never read past.
    const void* end = std::memchr(field, '\0', size);
    return end ? size_t(static_cast<const char*>(end) - field) : size;
}

template <size_t N>
bool SameText(const char (&a)[N], const char (&b)[N])
{
    // Example: "cat" padded with zeros matches "cat". A word filling all 15 bytes is compared over
    // all 15.
    const size_t n = FieldLength(a, N);
    return n == FieldLength(b, N) && std::memcmp(a, b, n) == 0;
}

// The bag tops up towards this many words.
const uint32_t kBagTarget = 5;

}  // namespace

CYOData::CYOData() = default;

CYOData::~CYOData()
{
    // Only a store read from the file is saved again. One started by ResetCYOData leaves the
    // loaded flag as it was.
    if (m_bLoaded)
        CommitCYOData();
    CloseBackupFile();
}

std::string CYOData::FilePath()
{
    if (!bv::PathRegistry::sm_pInstance)
        return std::string();
    return bv::PathRegistry::sm_pInstance->m_playerDataPath + "/CYOData.bin";
}

bool CYOData::InitCYOData(uint32_t count, uint32_t completion)
{
    // The array is prepared before the file is opened, so the file points at the array that is
    // about to be filled.
    InitDataArray(count);
    m_completion = completion;
    OpenBackupFile(m_pRecords.get(), m_recordCount);
    if (!m_pBackupFile) {
        m_bLoaded = false;
        return false;
    }
    m_bLoaded = m_pBackupFile->Read();
    if (!m_bLoaded) {
        // A failed read leaves every record counted as mastered against completion 0. The bag is
        // then filled only from random draws.
        m_completion = 0;
        CloseBackupFile();
    }
    return m_bLoaded;
}

bool CYOData::ResetCYOData(const std::vector<CYOStoreData>& words, uint32_t completion)
{
    InitDataArray(uint32_t(words.size()));
    // Copies every word, or none when the array could not be allocated and the count fell to 0.
    if (m_recordCount != 0)
        std::copy(words.begin(), words.begin() + m_recordCount, m_pRecords.get());
    m_completion = completion;
    OpenBackupFile(m_pRecords.get(), m_recordCount);
    if (!m_pBackupFile)
        return false;
    // A fresh start that did not reach the disk is not reported as one.
    return m_pBackupFile->Write();
}

bool CYOData::ValidateStoreData(const std::vector<CYOStoreData>& words) const
{
    if (words.size() < m_recordCount)
        return false;
    for (uint32_t i = 0; i < m_recordCount; ++i) {
        const CYOStoreData& r = m_pRecords[i];
        const CYOStoreData& w = words[i];
        if (r.index != w.index || r.status != w.status || !SameText(r.word, w.word) || !SameText(r.audio, w.audio))
            return false;
    }
    return true;
}

void CYOData::CreateRandomList(bv::RandomExhaustiveList<CYOStoreData>& bag) const
{
    bag.Clear();
    // A record is still being practised while its count is below the completion parameter.
    for (uint32_t i = 0; i < m_recordCount; ++i)
        if (m_pRecords[i].correctCount < m_completion)
            bag.Add(m_pRecords[i]);
    if (bag.Size() < kBagTarget) {
        // At most one draw per record, and duplicates are skipped. The bag can therefore stay
        // below 5 even when enough records exist. Example: with 2 unmastered records out of 10, up
        // to 10 draws try to add 3 more distinct ones.
        for (uint32_t attempt = 0; attempt < m_recordCount && bag.Size() < kBagTarget; ++attempt) {
            const CYOStoreData& drawn = m_pRecords[bv::GameHost::GetRandomU32(m_recordCount)];
            const bool present = std::any_of(bag.items.begin(), bag.items.end(),
                                             [&](const CYOStoreData& w) { return w.index == drawn.index; });
            if (!present)
                bag.Add(drawn);
        }
    }
    // Filled, cursor and pass index at the start, shuffled unless turned off.
    bag.Finalize();
}

bool CYOData::CommitCYOData()
{
    if (m_bNoFile)
        return true;
    if (!m_pBackupFile)
        return false;
    return m_pBackupFile->Write();
}

void CYOData::IncrementWordCA(uint32_t index)
{
    if (index >= m_recordCount)
        return;
    CYOStoreData& r = m_pRecords[index];
    // Example with completion 3: the count goes 0, 1, 2, 3 and then stays at 3. The status becomes
    // 1 at 3 and stays 1.
    if (r.correctCount < m_completion)
        ++r.correctCount;
    if (r.correctCount == m_completion)
        r.status = 1;
}

uint32_t CYOData::GetWordCACount(uint32_t index) const
{
    return index < m_recordCount ? m_pRecords[index].correctCount : 0;
}

void CYOData::InitDataArray(uint32_t count)
{
    // Same size: the array is zeroed in place, and an open backup file remains valid because it
    // still points at it.
    if (m_pRecords && count == m_recordCount) {
        std::fill(m_pRecords.get(), m_pRecords.get() + count, CYOStoreData());
        return;
    }
    // The backup file points into the array being replaced.
    CloseBackupFile();
    // A failed allocation leaves no records and a count of 0, so every later index falls outside
    // the records.
    m_pRecords.reset(count ? new (std::nothrow) CYOStoreData[count]() : nullptr);
    m_recordCount = m_pRecords ? count : 0;
    if (count && !m_pRecords)
        bv::AutomationPrintf("CYO: [CYOData.bin] no memory for %u records", unsigned(count));
}

void CYOData::CloseBackupFile()
{
    m_pBackupFile.reset();
}

}  // namespace bvfw
