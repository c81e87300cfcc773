/*
 * Builds the level list from the platform list, reading the level and sub-level digits from each
 * entry's text and putting the current index just after the last mastered entry. LevelUp,
 * LevelDown and SetMasteredUpTo move that index. SetEntryStatus writes each status change to both
 * the cached entry and the platform. Each step goes to the play log when a logger exists.
 */
#include "framework/MathFactsCYO.h"

#include "engine/foundation/AutomationPrintf.h"
#include "framework/Logger.h"

namespace bvfw {

namespace {

// The digit at position i of text; 0 when the text is shorter or it is no digit.
int32_t DigitAt(const std::string& text, size_t i)
{
    // Example: "1.2" gives 1 at position 0 and 2 at position 2, while "3" gives 0 at position 2.
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return 0;
    return text[i] - '0';
}

}  // namespace

MathFactsCYO::MathFactsCYO()
{
    if (!m_bMathFactsCYOFileAvaialble) {
        m_state = eNoList;
        return;
    }
    ConstructLevelList();
    // An empty list counts as all mastered, so it ends in eAllMastered.
    if (!isMathCYOAllMastered())
        m_state = eInProgress;
}

MathFactsCYO::~MathFactsCYO() = default;

void MathFactsCYO::ConstructLevelList()
{
    m_levels.clear();
    bv::AutomationPrintf("MathFactsCYO::ConstructLevelList()");
    for (uint32_t i = 0; i < m_entryCount; ++i) {
        MathFactsCYOData entry;
        entry.text = ListValue(i);
        entry.index = i;
        entry.level = DigitAt(entry.text, 0);
        entry.sublevel = DigitAt(entry.text, 2);
        entry.status = GetStatus(i);
        // The index follows the last mastered entry even past gaps: the statuses mastered, not,
        // mastered give index 3, past the end.
        if (entry.status == CYOStatus::eMastered)
            m_currentIndex = i + 1;
        m_levels.push_back(entry);
        bv::AutomationPrintf("   index:%d level:%s exists in cyo, mastered:%d", int(i), entry.text.c_str(),
                             int(entry.status));
    }
}

int32_t MathFactsCYO::GetLevel() const
{
    return m_currentIndex < m_levels.size() ? m_levels[m_currentIndex].level : 0;
}

int32_t MathFactsCYO::GetSublevel() const
{
    return m_currentIndex < m_levels.size() ? m_levels[m_currentIndex].sublevel : 0;
}

std::string MathFactsCYO::GetCurrentValue() const
{
    return ListValue(m_currentIndex);
}

void MathFactsCYO::SetEntryStatus(uint32_t index, CYOStatus::eCYOStatus status)
{
    m_levels[index].status = status;
    SetStatus(index, status);
}

bool MathFactsCYO::LevelUp()
{
    if (m_currentIndex >= m_levels.size())
        return false;
    // The exit record is written before the index moves, so it names the entry just mastered.
    SetEntryStatus(m_currentIndex, CYOStatus::eMastered);
    if (Logger::sm_pInstance)
        Logger::sm_pInstance->LogCYOExit(ListID(), GetCurrentValue());
    ++m_currentIndex;
    if (m_currentIndex >= m_levels.size()) {
        bv::AutomationPrintf("MathFactsCYO all complete");
        m_state = eAllMastered;
        return false;
    }
    const MathFactsCYOData& next = m_levels[m_currentIndex];
    if (Logger::sm_pInstance)
        Logger::sm_pInstance->LogLevelUp(uint8_t(next.level), uint8_t(next.sublevel));
    bv::AutomationPrintf("MathFactsCYO::LevelUp to index: %d  Level: %s", int(m_currentIndex), next.text.c_str());
    return true;
}

bool MathFactsCYO::LevelDown()
{
    if (m_currentIndex == 0 || m_levels.empty()) {
        bv::AutomationPrintf("MathFactsCYO::LevelDown index: %d  not possible", int(m_currentIndex));
        return false;
    }
    --m_currentIndex;
    // Keeps the index inside the list when it had been beyond the last entry before the step.
    if (m_currentIndex >= m_levels.size())
        m_currentIndex = uint32_t(m_levels.size() - 1);
    const MathFactsCYOData& entry = m_levels[m_currentIndex];
    bv::AutomationPrintf("MathFactsCYO::LevelDown to index: %d   Level: %s", int(m_currentIndex), entry.text.c_str());
    if (Logger::sm_pInstance)
        Logger::sm_pInstance->LogLevelDown(uint8_t(entry.level), uint8_t(entry.sublevel));
    return true;
}

void MathFactsCYO::SetMasteredUpTo(int32_t index)
{
    bv::AutomationPrintf("MathFactsCYO::SetMasteredUpTo index: %d", int(index));
    for (uint32_t i = 0; i < m_levels.size(); ++i) {
        // The comparison is 64-bit, so index -1 stays negative and every entry becomes not
        // mastered. With 4 entries and index 1, entries 0 and 1 become mastered, 2 and 3 do not,
        // and the current index becomes 2.
        if (int64_t(i) > index) {
            SetEntryStatus(i, CYOStatus::eNotMastered);
        } else {
            SetEntryStatus(i, CYOStatus::eMastered);
            m_currentIndex = i + 1;
        }
    }
}

int32_t MathFactsCYO::GetMasteredUpTo() const
{
    int32_t last = -1;
    // Gaps are not looked at: mastered, not, mastered gives 2.
    for (uint32_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].status == CYOStatus::eMastered)
            last = int32_t(i);
    bv::AutomationPrintf("MathFactsCYO::GetMasteredUpTo index: %d", int(last));
    return last;
}

bool MathFactsCYO::isMathCYOAllMastered()
{
    // Only eNotMastered blocks, and the state changes only on a true result.
    for (const MathFactsCYOData& entry : m_levels)
        if (entry.status == CYOStatus::eNotMastered)
            return false;
    m_state = eAllMastered;
    return true;
}

}  // namespace bvfw
