/*
 * Builds one record per platform word, decides whether the saved word store can be kept, and hands
 * out words from a shuffled bag. The constructor works in a fixed order. First it builds the
 * records, then it checks for a mastered list. Next it reads the store, which is kept only when
 * its id matches and its records agree with the list. Otherwise the store restarts from the
 * records. Each correct spelling is counted in the store and saved at once.
 */
#include "framework/CYO.h"

#include <algorithm>
#include <cstring>

namespace bvfw {

namespace {

// Copies at most the field's size; no terminator when the text fills it.
template <size_t N>
void CopyText(char (&field)[N], const std::string& text)
{
    // A shorter text ends at the zeroed bytes of the record. A longer one is cut: a 20-letter word
    // keeps its first 15.
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

}  // namespace

CYO::CYO(std::string id) : m_current()
{
    // Set before any CreateRandomList, so each finalized bag is shuffled.
    m_bag.shuffle = true;
    if (!m_bListAvailable) {
        m_state = eNoList;
        return;
    }
    if (m_wordCount == 0)
        m_state = eNoList;
    ConstructWordList();
    // A mastered list returns with the store never opened, and the state stays eAllMastered.
    if (WordListMastered())
        return;
    // Short-circuit order: the id is compared only after a successful read. A mismatch or
    // differing records fall through to a fresh start.
    if (InitStoreData() && ListID() == id && ValidateStoreData()) {
        m_state = eReady;
        CreateRandomList();
        return;
    }
    if (ResetWordList()) {
        m_bListReset = true;
        m_state = eReady;
        CreateRandomList();
    } else {
        m_state = eNoStore;
    }
}

CYO::~CYO() = default;

void CYO::ConstructWordList()
{
    m_words.clear();
    for (uint32_t i = 0; i < m_wordCount; ++i) {
        CYOStoreData w = CYOStoreData();
        w.index = i;
        CopyText(w.word, ListValue(i));
        CopyText(w.audio, ListAudio(i));
        w.correctCount = 0;
        w.status = ListStatus(i);
        m_words.push_back(w);
    }
}

bool CYO::WordListMastered()
{
    if (!CYO_pf::WordListMastered())
        return false;
    m_state = eAllMastered;
    return true;
}

CYOStoreData CYO::GetNextWordData()
{
    // The whole bag has been drawn, so it is refilled. If it is still empty after refilling, its
    // counters go back to the start.
    if (m_bag.drawn == m_bag.Size()) {
        CreateRandomList();
        if (m_bag.drawn == m_bag.Size()) {
            m_bag.cursor = 0;
            m_bag.drawn = 0;
        }
    }
    if (m_bag.items.empty()) {
        m_current = CYOStoreData();
        return m_current;
    }
    m_current = m_bag.GetNext();
    return m_current;
}

bool CYO::CurrWordSpelledCorrectly()
{
    const uint32_t i = m_current.index;
    m_store.IncrementWordCA(i);
    // The store caps the count at the completion parameter, so equality holds on the spelling that
    // reaches it and on every later one. With completion 3, the third correct spelling marks the
    // word.
    if (m_store.GetWordCACount(i) == m_completion)
        SetListStatus(i, 1);
    return CommitCYOData();
}

void CYO::CreateRandomList()
{
    m_store.CreateRandomList(m_bag);
}

bool CYO::ResetWordList()
{
    return m_store.ResetCYOData(m_words, m_completion);
}

bool CYO::ValidateStoreData() const
{
    return m_store.ValidateStoreData(m_words);
}

bool CYO::InitStoreData()
{
    return m_store.InitCYOData(uint32_t(m_words.size()), m_completion);
}

bool CYO::CommitCYOData()
{
    return m_store.CommitCYOData();
}

}  // namespace bvfw
