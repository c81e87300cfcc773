#pragma once
// Activity 5, second stage: the clue hunt on the map the map puzzle has just
// rebuilt (scene 17). Five clue objects stand on the map, three of them hide
// a treasure; a spoken clue names one, the child taps it and the crew member
// walks there.
//
// The layout (PopulateMap) runs once per visit, before the first clue: it
// makes one clue spot per clue of the map, places five, hides the treasures,
// decides the order the clues ask for them and adjusts the lines of the
// look-alike objects so no clue names an object ambiguously. It draws from
// the C library's rand() in a fixed order (seeded runs depend on it).
//
// Made by the title's scene factory and deleted when the scene manager
// leaves it. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a5/A5S2Dialogue.h"
#include "engine/foundation/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}

namespace game {

class A5S2TreasureSpot;

class A5S2Scene : public GameActivityScene {
public:
    typedef std::vector<std::unique_ptr<A5S2TreasureSpot>> SpotList;

    /// Clue points 0 to 3 and the pixie-dust point.
    static constexpr bv::u32 kPlacedSpots = 5;
    static constexpr bv::u32 kPixieDustEntry = 4;
    /// Objects the layout keeps apart from the ordinary clues, by map 1 to 3
    /// (null: no more).
    static const char* const s_LookAlikeClues[3][3];

    explicit A5S2Scene(bool firstVisit);
    /// Deletes the clue spots from the last to the first, then the background.
    ~A5S2Scene() override;

    /// Lays out the map: needs the map id and the background.
    void PopulateMap();
    /// Each adjusts the look-alike pair of its map among entries 0 to 4.
    void FixShipwreckVOLines();
    void FixVellmoorJungleVOLines();
    void FixVellcrestVOLines();

    bv::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    /// Owned; after the layout entries 0 to 3 stand at the clue points and
    /// entry 4 at the pixie-dust point; later ones stay hidden.
    SpotList& GetTreasureSpots() { return m_TreasureSpots; }
    /// The three treasure spots in the order the clues ask for them (borrowed).
    std::vector<A5S2TreasureSpot*>& GetSeqTreasureList() { return m_SeqTreasureList; }
    /// The hunt map, as stored by the map puzzle.
    bv::s32 GetLevelID() const { return m_iMapId; }

protected:
    /// The tests set the map and lay it out again through it.
    friend struct A5S2SceneInspector;

    /// The map's background, in the world engine at (0, 0), depth 8, held on
    /// "Idle". Replaces one loaded before.
    void LoadBackground();
    /// Deletes the clue spots (last first) and empties both spot lists.
    void ClearLayout();
    /// The line adjustment for the map (1 to 3).
    void FixVOLines(bv::u32 map);
    /// 1 to 3; another id is laid out as the beach.
    bv::u32 LayoutMap() const;

    A5S2Dialogue m_Dialogue;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    /// Treasures found in this round.
    bv::u16 m_iCorrectCollected;
    bv::u16 m_iTreasuresToFind;
    SpotList m_TreasureSpots;
    std::vector<A5S2TreasureSpot*> m_SeqTreasureList;
    bv::s32 m_iMapId;
};

}  // namespace game
