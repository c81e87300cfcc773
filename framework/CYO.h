#pragma once
// Practice of the platform's word list: hands out the next word to spell
// from a bag of the words not yet mastered (topped up with random ones
// towards 5), counts correct spellings per word in the player's curriculum
// file, and marks a word mastered in the platform list once its count
// reaches the list's completion parameter. Built by the activity that
// practises the list, with the list id it expects, and lives as long as the
// activity; the state says whether there is anything to practise. Game
// thread only.

#include "framework/CYOData.h"
#include "framework/CYOStoreData.h"
#include "framework/platform/CYO_pf.h"

#include "engine/foundation/RandomExhaustiveList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvfw {

class CYO : public CYO_pf {
public:
    enum eState : uint32_t {
        eReady = 0,
        /// The word store was neither read nor started (a player without a file).
        eNoStore = 1,
        eNoList = 3,
        eAllMastered = 4,
    };

    /// id: the list id the activity expects; the curriculum file is kept only
    /// for a list of that id.
    explicit CYO(std::string id);
    ~CYO() override;

    /// The next word to practise, also kept as the current word; a zeroed
    /// record when there are no words.
    CYOStoreData GetNextWordData();
    /// Counts a correct spelling of the current word, marks it mastered at the
    /// completion parameter, and saves the store; returns the save's result.
    bool CurrWordSpelledCorrectly();
    /// Every word of the platform list has a non-zero status; then the state
    /// becomes eAllMastered.
    bool WordListMastered();
    void CreateRandomList();
    /// Starts the store afresh from the word records; false when it could not
    /// be written (or the player keeps no file).
    bool ResetWordList();
    bool ValidateStoreData() const;
    /// True when the store was read from the file.
    bool InitStoreData();
    bool CommitCYOData();
    bool CYOFileAvailable() const { return m_bListAvailable; }
    uint32_t GetCompletionParam() const { return m_completion; }
    std::string GetID() const { return ListID(); }
    /// Rebuilds the word records from the platform list.
    void ConstructWordList();

    uint32_t GetState() const { return m_state; }
    /// The file was started afresh at construction.
    bool WasListReset() const { return m_bListReset; }
    const CYOData& GetStore() const { return m_store; }
    const std::vector<CYOStoreData>& GetWords() const { return m_words; }
    const CYOStoreData& GetCurrentWord() const { return m_current; }

private:
    CYOData m_store;
    CYOStoreData m_current;
    std::vector<CYOStoreData> m_words;
    bv::RandomExhaustiveList<CYOStoreData> m_bag;
    uint32_t m_state = eReady;
    bool m_bListReset = false;
};

}  // namespace bvfw
