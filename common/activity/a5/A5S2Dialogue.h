#pragma once
// The clue hunt's voice-over clip names. The scene and its question manager
// each build one and read the strings and lists directly, never changing them.
// The lists point at the record's own strings, so a record is never copied or
// moved.

#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"

#include <string>

namespace game {

class A5S2Dialogue {
public:
    typedef bv::RandomExhaustiveList<const std::string*> LineList;

    static constexpr bv::u32 kMapCount = 3;
    static constexpr bv::u32 kShipwreckBeachClueCount = 10;
    static constexpr bv::u32 kVellmoorJungleClueCount = 9;
    static constexpr bv::u32 kVellcrestClueCount = 10;
    static constexpr bv::u32 kTreasureCount = 30;
    static constexpr bv::u32 kPraiseCount = 4;

    /// Sides of a map's look-alike pair: the single-object line beside each
    /// object (the same clip twice) and each object's other line.
    enum LookAlikeSide { kBesideFirst, kOtherOfFirst, kBesideSecond, kOtherOfSecond, kLookAlikeSideCount };

    A5S2Dialogue();
    ~A5S2Dialogue();
    A5S2Dialogue(const A5S2Dialogue&) = delete;
    A5S2Dialogue& operator=(const A5S2Dialogue&) = delete;
    A5S2Dialogue(A5S2Dialogue&&) = delete;
    A5S2Dialogue& operator=(A5S2Dialogue&&) = delete;

    /// The target lines of a map (1 to 3); any other id reads map 1's.
    const LineList& TargetLines(bv::u32 mapId) const;

    /// The name line of a collectible as spoken in the locale: collectible 2
    /// has its own line in "en-gb" (exact match). Empty past the last one.
    const std::string& TreasureName(bv::u32 collectible, const std::string& locale) const;

    std::string m_StylusPrompt;
    std::string m_FirstClueBefore;
    std::string m_FirstClueAfter;
    std::string m_SecondClueBefore;
    std::string m_ThirdClueBefore;
    /// Follows the starfish's clue line.
    std::string m_StarfishExtra;
    std::string m_FirstWrongAnswer;
    /// Also the second hint.
    std::string m_SecondWrongAnswer;
    /// Also the third and later hints.
    std::string m_ThirdWrongAnswer;
    /// Ends the first hint and the idle reminder.
    std::string m_FirstHintEnd;
    /// By map, 1 to 3.
    std::string m_Villain[kMapCount];
    std::string m_XSpotShown;
    /// One drawn at random after the treasure's name.
    std::string m_Reward[3];
    std::string m_AllBaseTreasuresWon;
    /// Spoken in turn when every collectible, extras included, is won.
    std::string m_AllTreasuresWon[2];
    std::string m_RoundEnd[2];
    /// Raised by the scene's animation events.
    std::string m_AnimEvent[4];
    /// Collectible 2's name in "en-gb".
    std::string m_SoccerBallGb;
    /// By map, then LookAlikeSide.
    std::string m_LookAlike[kMapCount][kLookAlikeSideCount];

    std::string m_Praise[kPraiseCount];
    std::string m_ShipwreckBeachLine[kShipwreckBeachClueCount];
    std::string m_VellmoorJungleLine[kVellmoorJungleClueCount];
    std::string m_VellcrestLine[kVellcrestClueCount];
    std::string m_TreasureNameLine[kTreasureCount];

    /// Never shuffled: drawn in the listed order.
    LineList m_PraiseList;
    /// Entry i is the line of clue i of the map.
    LineList m_ShipwreckBeachLines;
    LineList m_VellmoorJungleLines;
    LineList m_VellcrestLines;
    /// Entry i is the name line of collectible i.
    LineList m_TreasureNames;
};

}  // namespace game
