/*
 * Holds the clue-object spots of the hunt maps: each map's table of object names, a constructor
 * that starts a spot with no treasure, no background point and name index 0, and the collider
 * setup. GetAnimName turns the spot's map and index into a name from one table. SetHasTreasure
 * uses that name to return the spot to its idle object when its treasure is taken away.
 */
#include "common/activity/a5/A5S2TreasureSpot.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

// The position in each table is the value a spot stores with SetAnimNameIndex, so reordering
// entries changes which object every index shows.
const char* const A5S2TreasureSpot::m_ShipwreckBeachClueAssetNames[kShipwreckBeachClueCount] = {
    "Barrel", "Bell", "FiveCoconuts", "ThreeCoconuts", "SpikyShell",
    "RedFlag", "GreenFlag", "BuriedCannon", "Starfish", "ShipsWheel"};
const char* const A5S2TreasureSpot::m_VellmoorJungleClueAssetNames[kVellmoorJungleClueCount] = {
    "ThreeBlueButterflies", "TwoYellowButterflies", "SquareRock", "HappyTikiHead", "SadTikiHead",
    "PinkFlower", "PurpleFlower", "Bananas", "Crate"};
const char* const A5S2TreasureSpot::m_VellcrestClueAssetNames[kVellcrestClueCount] = {
    "LargeRock", "ThreeRocks", "Campfire", "RedKite", "BlueKite",
    "OrangePlant", "PurplePlant", "BirdsNest", "ArrowSign", "TriangleSign"};

A5S2TreasureSpot::A5S2TreasureSpot(A5S2BackgroundScenes::A5S2BGScenes scene, bv::ContextPool& pool,
                                   bv::TileAnimData* data)
    : Character(pool, data),
      m_bSelected(false),
      m_bHasTreasure(false),
      m_bIsPixieDustLocation(false),
      m_bgPointId(kNoPoint),
      m_animNameIndex(0),
      m_scene(scene)
{
    GetTileAnimation()->SetAnchorHash(bv::HashString("Origin"));
}

A5S2TreasureSpot::~A5S2TreasureSpot() = default;

void A5S2TreasureSpot::Init()
{
    SetCollider(bv::HashString("Collision"));
    SetDepth(bv::Fixed(0));
    Character::Init();
}

const char* A5S2TreasureSpot::GetAnimName() const
{
    const char* const* table = nullptr;
    bv::u32 count = 0;
    // A map value other than these three leaves table null, so the guard below returns the empty
    // name.
    switch (m_scene) {
    case A5S2BackgroundScenes::ShipwreckBeach:
        table = m_ShipwreckBeachClueAssetNames;
        count = kShipwreckBeachClueCount;
        break;
    case A5S2BackgroundScenes::VellmoorJungle:
        table = m_VellmoorJungleClueAssetNames;
        count = kVellmoorJungleClueCount;
        break;
    case A5S2BackgroundScenes::Vellcrest:
        table = m_VellcrestClueAssetNames;
        count = kVellcrestClueCount;
        break;
    }
    // Guard: an index past the table names nothing rather than reading on.
    if (table == nullptr || m_animNameIndex >= count)
        return "";
    // For example, jungle index 3 gives "HappyTikiHead", while jungle index 9 is past its nine
    // entries and gives "".
    return table[m_animNameIndex];
}

void A5S2TreasureSpot::SetHasTreasure(bool hasTreasure)
{
    m_bHasTreasure = hasTreasure;
    // Only clearing the flag changes the animation; setting it leaves the current one showing.
    if (hasTreasure)
        return;
    const char* name = GetAnimName();
    // An empty name would build a bare "_Idle", so nothing is held then.
    if (*name == '\0')
        return;
    // Beach index 2, for instance, holds "FiveCoconuts_Idle".
    GetTileAnimation()->Hold(bv::HashString((std::string(name) + "_Idle").c_str()));
}

}  // namespace game
