/*
 * Fills the clue dialogue's clip names. Fixed clips come from the constructor's member
 * initializers; per-map and listed clips are copied from the tables below into member string
 * arrays. The line lists are then built over those arrays in listed order. TargetLines picks the
 * clue list for a map number, and TreasureName looks up a collectible's name, with one
 * substitution for a single locale.
 */
#include "common/activity/a5/A5S2Dialogue.h"

namespace game {

namespace {

// Each table is sized by the header's count, so an initializer with more names than the count does
// not compile.
const char* const kPraise[A5S2Dialogue::kPraiseCount] = {"QTQN0053", "QTQN0054", "QTQN0055", "QTQN0056"};
const char* const kShipwreckBeachLines[A5S2Dialogue::kShipwreckBeachClueCount] = {
    "QTTL0042", "QTTL0043", "QTTL0044", "QTTL0045", "QTTL0046",
    "QTTL0048", "QTTL0050", "QTTL0052", "QTTL0053", "QTTL0054"};
const char* const kVellmoorJungleLines[A5S2Dialogue::kVellmoorJungleClueCount] = {
    "QTTL0055", "QTTL0056", "QTTL0057", "QTTL0059", "QTTL0061", "QTTL0063", "QTTL0064", "QTTL0065", "QTTL0066"};
const char* const kVellcrestLines[A5S2Dialogue::kVellcrestClueCount] = {
    "QTTL0067", "QTTL0068", "QTTL0069", "QTTL0071", "QTTL0073",
    "QTTL0075", "QTTL0076", "QTTL0077", "QTTL0078", "QTTL0079"};
const char* const kTreasureNames[A5S2Dialogue::kTreasureCount] = {
    "QTTV0062", "QTQN0057", "QTTL0080", "QTTV0063", "QTQN0058", "QTTL0081", "QTTV0064", "QTQN0059",
    "QTTL0082", "QTTV0065", "QTQN0060", "QTTL0083", "QTTV0066", "QTQN0061", "QTTL0084", "QTTV0067",
    "QTQN0062", "QTTL0085", "QTTV0068", "QTQN0063", "QTTL0086", "QTTV0069", "QTQN0064", "QTTL0087",
    "QTTL0080a", "QTQN0065", "QTTV0070", "QTTV0071", "QTQN0066", "QTTL0088"};
// One row per map with four look-alike entries; in every row the first and third entries name the
// same clip.
const char* const kLookAlikeLines[A5S2Dialogue::kMapCount][A5S2Dialogue::kLookAlikeSideCount] = {
    {"QTTL0047", "QTTL0049", "QTTL0047", "QTTL0051"},
    {"QTTL0058", "QTTL0060", "QTTL0058", "QTTL0062"},
    {"QTTL0070", "QTTL0072", "QTTL0070", "QTTL0074"}};

template <size_t N>
void Copy(std::string (&to)[N], const char* const (&from)[N])
{
    for (size_t i = 0; i < N; ++i)
        to[i] = from[i];
}

// Fills in the listed order: no shuffle.
template <size_t N>
void FillInOrder(A5S2Dialogue::LineList& list, const std::string (&lines)[N])
{
    // The list stores pointers to the member strings, not copies. Those strings live in the same
    // dialogue object as the list.
    list.Clear();
    list.shuffle = false;
    for (const std::string& line : lines)
        list.Add(&line);
    list.Finalize();
}

}  // namespace

A5S2Dialogue::A5S2Dialogue()
    : m_StylusPrompt("QTNA0228"),
      m_FirstClueBefore("QTQN0042"),
      m_FirstClueAfter("QTTV0053"),
      m_SecondClueBefore("QTTV0054"),
      m_ThirdClueBefore("QTQN0043"),
      m_StarfishExtra("QTQN0052"),
      m_FirstWrongAnswer("QTNA0194a"),
      m_SecondWrongAnswer("QTTV0056"),
      m_ThirdWrongAnswer("QTNA0219"),
      m_FirstHintEnd("QTNA0220"),
      m_Villain{"QTGW0019", "QTGW0020", "QTGW0021"},
      m_XSpotShown("QTNA1000"),
      m_Reward{"QTTL0019", "QTTV0072", "QTQN0067"},
      m_AllBaseTreasuresWon("QTNA1125"),
      m_AllTreasuresWon{"QTNA1060", "QTNA1065"},
      m_RoundEnd{"QTTV0057", "QTTV0058"},
      m_AnimEvent{"QTTV0029", "QTTL0036", "QTQN0044", "QTQN0045"},
      m_SoccerBallGb("QTTL0080a")
{
    // The tables are copied into the members before the lists are built, so the lists point at
    // filled strings.
    for (bv::u32 map = 0; map < kMapCount; ++map)
        Copy(m_LookAlike[map], kLookAlikeLines[map]);
    Copy(m_Praise, kPraise);
    Copy(m_ShipwreckBeachLine, kShipwreckBeachLines);
    Copy(m_VellmoorJungleLine, kVellmoorJungleLines);
    Copy(m_VellcrestLine, kVellcrestLines);
    Copy(m_TreasureNameLine, kTreasureNames);

    FillInOrder(m_PraiseList, m_Praise);
    FillInOrder(m_ShipwreckBeachLines, m_ShipwreckBeachLine);
    FillInOrder(m_VellmoorJungleLines, m_VellmoorJungleLine);
    FillInOrder(m_VellcrestLines, m_VellcrestLine);
    FillInOrder(m_TreasureNames, m_TreasureNameLine);
}

A5S2Dialogue::~A5S2Dialogue() = default;

const A5S2Dialogue::LineList& A5S2Dialogue::TargetLines(bv::u32 mapId) const
{
    // Map 1 and any other unknown id fall back to the beach lines.
    switch (mapId) {
    case 2:
        return m_VellmoorJungleLines;
    case 3:
        return m_VellcrestLines;
    default:
        return m_ShipwreckBeachLines;
    }
}

const std::string& A5S2Dialogue::TreasureName(bv::u32 collectible, const std::string& locale) const
{
    // An out-of-range index returns a reference, so the empty string is a function static that
    // outlives the call.
    static const std::string kNone;
    if (collectible >= m_TreasureNames.Size())
        return kNone;
    // Index 2 gets its own clip only when the locale is exactly "en-gb"; the comparison is
    // case-sensitive.
    if (collectible == 2 && locale == "en-gb")
        return m_SoccerBallGb;
    // The index is below Size(), so the item pointer refers into m_TreasureNameLine.
    return *m_TreasureNames.items[collectible];
}

}  // namespace game
