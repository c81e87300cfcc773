#pragma once
// Follows the platform's math-fact list: the levels ("1.2": level digit,
// point, sub-level digit) with their mastery, a current entry (the one just
// after the last mastered), and steps up or down with records in the play
// log. Status changes go to the platform list at once. Lives as long as the
// activity that uses it. Game thread only.

#include "framework/CYOStatus.h"
#include "framework/MathFactsCYOData.h"
#include "framework/platform/MathFactsCYO_pf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvfw {

class MathFactsCYO : public MathFactsCYO_pf {
public:
    enum eState : uint32_t {
        eConstructing = 0,
        eNoList = 1,
        eInProgress = 2,
        eAllMastered = 3,
    };

    MathFactsCYO();
    ~MathFactsCYO() override;

    /// Level and sub-level of the current entry; 0 past the last entry.
    int32_t GetLevel() const;
    int32_t GetSublevel() const;
    /// The platform list's text of the current entry; empty past the last.
    std::string GetCurrentValue() const;
    /// Masters the current entry, logs the list's end for it and moves to the
    /// next (logging the level up). False when none is left, or there was no
    /// current entry (then nothing changes).
    bool LevelUp();
    /// Back one entry, logging the level down; statuses stay. False at the first.
    bool LevelDown();
    /// Entries 0 to index mastered, the rest not; the current entry becomes
    /// the one after index (it stays where it was when index is below 0).
    void SetMasteredUpTo(int32_t index);
    /// The last mastered index; -1 when none.
    int32_t GetMasteredUpTo() const;
    /// No entry is unmastered (eOther counts as mastered); then the state
    /// becomes eAllMastered.
    bool isMathCYOAllMastered();
    void ConstructLevelList();

    uint32_t GetState() const { return m_state; }
    uint32_t GetCurrentIndex() const { return m_currentIndex; }
    const std::vector<MathFactsCYOData>& GetLevels() const { return m_levels; }

private:
    /// The entry's status, in the list and on the platform.
    void SetEntryStatus(uint32_t index, CYOStatus::eCYOStatus status);

    uint32_t m_currentIndex = 0;
    std::vector<MathFactsCYOData> m_levels;
    uint32_t m_state = eConstructing;
};

}  // namespace bvfw
