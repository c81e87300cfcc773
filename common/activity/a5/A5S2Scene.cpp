#include "common/activity/a5/A5S2Scene.h"

#include "common/activity/a5/A5S2BackgroundScenes.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace game {

namespace {

constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kOddDrawBound = 2147483647u;

const char* const kBackgrounds[3] = {"A5S2_Background", "A5S2_Background2", "A5S2_Background3"};
const char* const kCluePoints[A5S2Scene::kPlacedSpots] = {"Point_0", "Point_1", "Point_2", "Point_3",
                                                          "PixieDustCluePoint"};

/// The clue indices of each map's line pair (first object, second object).
const bv::u32 kLinePairs[3][2] = {{5, 6}, {3, 4}, {3, 4}};

bool IsLookAlike(bv::u32 map, const char* name)
{
    for (const char* lookAlike : A5S2Scene::s_LookAlikeClues[map - 1])
        if (lookAlike != nullptr && std::strcmp(lookAlike, name) == 0)
            return true;
    return false;
}

/// The C library's shuffle the layout uses: entry k swaps with rand() % (k + 1).
template <typename T>
void RandShuffle(std::vector<T>& list)
{
    for (size_t k = 1; k < list.size(); ++k)
        std::swap(list[k], list[size_t(std::rand()) % (k + 1)]);
}

bool OddDraw()
{
    return (bv::GameHost::GetRandomU32(kOddDrawBound) & 1u) != 0;
}

bv::u32 ClueCount(bv::u32 map)
{
    return map == 2 ? A5S2TreasureSpot::kVellmoorJungleClueCount
                    : (map == 3 ? A5S2TreasureSpot::kVellcrestClueCount : A5S2TreasureSpot::kShipwreckBeachClueCount);
}

}  // namespace

const char* const A5S2Scene::s_LookAlikeClues[3][3] = {
    {"RedFlag", "GreenFlag", nullptr},
    {"ThreeBlueButterflies", "TwoYellowButterflies", nullptr},
    {"RedKite", "BlueKite", "BirdsNest"},
};

A5S2Scene::A5S2Scene(bool firstVisit)
    : GameActivityScene(firstVisit), m_iCorrectCollected(0), m_iTreasuresToFind(3), m_iMapId(1)
{
    m_TreasureSpots.reserve(10);
    m_SeqTreasureList.reserve(3);
}

A5S2Scene::~A5S2Scene()
{
    ClearLayout();
    if (m_pBackground) {
        m_worldAnimationEngine.RemoveAnimation(m_pBackground.get());
        m_pBackground.reset();
    }
}

bv::u32 A5S2Scene::LayoutMap() const
{
    // The map puzzle only stores 1 to 3; anything else is laid out as the beach.
    return m_iMapId >= 1 && m_iMapId <= 3 ? bv::u32(m_iMapId) : 1u;
}

void A5S2Scene::LoadBackground()
{
    if (m_pBackground)
        m_worldAnimationEngine.RemoveAnimation(m_pBackground.get());
    m_pBackground.reset(new bv::TileAnimation(m_animDataMap.GetAnimData(kBackgrounds[LayoutMap() - 1])));
    m_worldAnimationEngine.AddAnimation(m_pBackground.get());
    m_pBackground->SetPosition(bv::Vector2(bv::Fixed(0), bv::Fixed(0)));
    m_pBackground->SetDepth(bv::Fixed(8));
    m_pBackground->Hold(kIdle);
}

void A5S2Scene::ClearLayout()
{
    m_SeqTreasureList.clear();
    while (!m_TreasureSpots.empty())
        m_TreasureSpots.pop_back();
}

void A5S2Scene::PopulateMap()
{
    const bv::u32 map = LayoutMap();
    const A5S2BackgroundScenes::A5S2BGScenes scene = static_cast<A5S2BackgroundScenes::A5S2BGScenes>(map);

    bv::Vector3 points[kPlacedSpots];
    for (bv::u32 i = 0; i < kPlacedSpots; ++i)
        points[i] = m_pBackground->GetPoint(bv::HashString(kCluePoints[i]), -1, bv::AnimInfo::kCurrentSequence);

    const A5S2Dialogue::LineList& lines = m_Dialogue.TargetLines(map);
    bv::TileAnimData* clues = m_animDataMap.GetAnimData("A5S2_Clues");
    SpotList lookAlikes;
    const bv::u32 count = ClueCount(map);
    for (bv::u32 i = 0; i < count; ++i) {
        std::unique_ptr<A5S2TreasureSpot> spot(new A5S2TreasureSpot(scene, m_contextPool, clues));
        spot->Init();
        spot->SetAnimNameIndex(static_cast<unsigned short>(i));
        const char* name = spot->GetAnimName();
        spot->SetTolloTargetVO(*lines.items[i]);
        bv::TileAnimation* animation = spot->GetTileAnimation();
        animation->Hold(bv::HashString((std::string(name) + "_Idle").c_str()));
        animation->SetVisible(false);
        (IsLookAlike(map, name) ? lookAlikes : m_TreasureSpots).push_back(std::move(spot));
    }

    RandShuffle(m_TreasureSpots);
    RandShuffle(lookAlikes);
    m_TreasureSpots.insert(m_TreasureSpots.begin() + kPixieDustEntry, std::make_move_iterator(lookAlikes.begin()),
                           std::make_move_iterator(lookAlikes.end()));

    if (map == 3 && bv::GameHost::GetRandomU32(2) != 0) {
        for (auto it = m_TreasureSpots.begin(); it != m_TreasureSpots.end(); ++it) {
            if (std::strcmp((*it)->GetAnimName(), "BirdsNest") == 0) {
                // Never placed: freed here rather than left behind unowned.
                m_TreasureSpots.erase(it);
                break;
            }
        }
    }

    bv::u32 found = 0;
    A5S2TreasureSpot* pixieDust = m_TreasureSpots[kPixieDustEntry].get();
    if (m_iTreasuresToFind != 0) {
        pixieDust->SetHasTreasure(true);
        m_SeqTreasureList.push_back(pixieDust);
        found = 1;
    }
    pixieDust->GetTileAnimation()->SetVisible(true);
    pixieDust->SetBGPointID(kPixieDustEntry);
    pixieDust->SetIsPixieDustLocation(true);
    pixieDust->SetPosition(points[kPixieDustEntry]);
    pixieDust->SetDepth(bv::Fixed(7));

    // The decoy: half the time the other look-alike takes one of the first
    // three clue points.
    if (OddDraw()) {
        const bv::u32 r = bv::GameHost::GetRandomU32(3);
        std::swap(m_TreasureSpots[5], m_TreasureSpots[r]);
    }

    // Two of the four clue points get the other treasures; the force flag
    // makes sure the last points take what the first ones left.
    const bv::u32 toFind = m_iTreasuresToFind;
    bool force = false;
    for (bv::u32 k = 0; k < 4; ++k) {
        A5S2TreasureSpot* spot = m_TreasureSpots[k].get();
        spot->GetTileAnimation()->SetVisible(true);
        spot->SetPosition(points[k]);
        spot->SetDepth(bv::Fixed(7));
        spot->SetBGPointID(k);
        if (found >= toFind) {
            if (k == 1)
                force = false;
            continue;
        }
        // The draw is made even when the force flag already decides.
        const bool odd = OddDraw();
        const bool treasure = k < 2 ? odd : (force || odd);
        if (treasure) {
            spot->SetHasTreasure(true);
            m_SeqTreasureList.push_back(spot);
            ++found;
        }
        if (k == 1)
            force = found <= 1;
        else if (k == 2)
            force = found <= 2;
    }

    RandShuffle(m_SeqTreasureList);

    if (map == 1)
        FixShipwreckVOLines();
    else if (map == 2)
        FixVellmoorJungleVOLines();
    else
        FixVellcrestVOLines();
}

void A5S2Scene::FixShipwreckVOLines()
{
    FixVOLines(1);
}

void A5S2Scene::FixVellmoorJungleVOLines()
{
    FixVOLines(2);
}

void A5S2Scene::FixVellcrestVOLines()
{
    FixVOLines(3);
}

void A5S2Scene::FixVOLines(bv::u32 map)
{
    const A5S2Dialogue::LineList& lines = m_Dialogue.TargetLines(map);
    const std::string& firstLine = *lines.items[kLinePairs[map - 1][0]];
    const std::string& secondLine = *lines.items[kLinePairs[map - 1][1]];
    const std::string(&row)[A5S2Dialogue::kLookAlikeSideCount] = m_Dialogue.m_LookAlike[map - 1];

    A5S2TreasureSpot* first = nullptr;
    A5S2TreasureSpot* second = nullptr;
    const size_t scan = std::min<size_t>(kPlacedSpots, m_TreasureSpots.size());
    for (size_t i = 0; i < scan; ++i) {
        const std::string line = m_TreasureSpots[i]->GetTolloTargetVO();
        if (line == firstLine)
            first = m_TreasureSpots[i].get();
        if (line == secondLine)
            second = m_TreasureSpots[i].get();
    }
    if (first != nullptr) {
        if (second == nullptr)
            first->SetTolloTargetVO(row[A5S2Dialogue::kBesideFirst]);
        else if (OddDraw())
            first->SetTolloTargetVO(row[A5S2Dialogue::kOtherOfFirst]);
    }
    if (second != nullptr) {
        if (first == nullptr)
            second->SetTolloTargetVO(row[A5S2Dialogue::kBesideSecond]);
        else if (OddDraw())
            second->SetTolloTargetVO(row[A5S2Dialogue::kOtherOfSecond]);
    }
}

}  // namespace game
