// The five exploration screens as the loader builds them, each with the
// message bottle nowhere, on it and on another screen; and the lip-sync map.

#include "common/GameSceneManager.h"
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationLipSync.h"
#include "common/activity/a1/ExplorationScene.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SyncAnimSeqItem.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;
using game::ClickableObject;
using game::ExplorationScene;
using game::GameSceneManager;

enum Kind { kArrow, kPortal, kAnimated, kDoubloon };
// Unlike the voice-line names, this clip name keeps its extension, as the scene stores it.
const char* const kClick = "h_OROM_DefaultClickSfx_6.ogg";

// One object of a screen as the tables show it.
struct Expected {
    // Must equal the built object's m_sName; arrow and animated rows also name their starting
    // sequence by it.
    const char* name;
    Kind kind;
    int type;
    int value;  // arrows and portals: target; the others: number of states
    // Name of the tile animation data that the object's animation must use.
    const char* data;
    bool bottle;  // made only on the bottle's screen
    // One entry per m_vClips list, and also per m_vStateClips list for animated rows; only as many
    // lists as the row gives are compared.
    std::vector<std::vector<std::string>> clips;
    // Name of the scene member that must point at this object's animation, or an empty string when
    // none should.
    const char* handle;
};

// Within each kind, rows are matched in order against that kind's list, so reordering rows breaks
// the test; an animated row's expected depth also depends on its position.
const Expected kEX1[] = {
    {"EX1_Next", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX1_TreasureRoom", kPortal, 2, 4, "A1_Clickables_EX1_Group3", false,
     {{"QTNA0111"}}, "m_pTreasureRoomAnim"},
    {"EX1_Kivvet", kAnimated, 3, 1, "A1_Clickables_EX1_Group1", false,
     {{"SFX_KivvetTwoPoints.ogg"}, {kClick}, {kClick}}, "m_pKivvetAnim"},
    {"EX1_Book", kAnimated, 4, 1, "A1_Clickables_EX1_Group3", false,
     {{"QTQN0024"}, {kClick}, {kClick}}, ""},
    {"EX1_Basket", kAnimated, 4, 3, "A1_Clickables_EX1_Group2", false,
     {{"SFX_FruitHighlight.ogg", "SFX_FruitJuggle.ogg", "SFX_FruitSmile.ogg"}, {"QTQN0023"}, {"QTTL0014"}}, ""},
    {"EX1_Tavi", kAnimated, 3, 2, "A1_Clickables_EX1_Tavi", false,
     {{"QTTV0024"}, {"QTTV0018"}, {kClick}}, "m_pTaviAnim"},
    {"EX1_Hoop", kAnimated, 4, 2, "A1_Clickables_EX1_Group1", false,
     {{"SFX_Hoop1.ogg"}, {"QTTV0025"}, {kClick}}, ""},
    {"EX1_Quin", kAnimated, 3, 2, "A1_Clickables_EX1_Quin", false,
     {{"QTQN0018"}, {"QTQN0019"}, {kClick}}, "m_pQuinAnim"},
    {"EX1_Tollo", kAnimated, 3, 3, "A1_Clickables_EX1_Tollo", false,
     {{"QTTL0010"}, {"QTTL0011"}, {"QTTL0012"}}, "m_pTolloAnim"},
    {"EX1_Barrel", kAnimated, 4, 3, "A1_Clickables_EX1_Group2", false,
     {{"QTQN0021"}, {"QTQN0022"}, {"QTTL0013"}}, ""},
    {"EX1_Jewels", kAnimated, 4, 5, "A1_Clickables_EX1_Group3", false,
     {{kClick}, {kClick}, {kClick}}, ""},
    {"EX1_Picture", kAnimated, 4, 2, "A1_Clickables_EX1_Group3", false,
     {{"SFX_VessaHappyBell.ogg"}, {"QTTV0026"}, {kClick}}, ""},
};
// Holds the only bottle row of this screen; that row is skipped unless the bottle is on this
// screen.
const Expected kEX2[] = {
    {"EX2_Next", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX2_Prev", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX2_TeamTreasureHunt", kPortal, 2, 3, "A1_Highlight", true,
     {{"QTTV0022"}}, ""},
    {"EX2_Kivvet", kAnimated, 3, 1, "A1_Clickables_EX2", false,
     {{"SFX_KivvetBigLoop.ogg"}, {kClick}, {kClick}}, "m_pKivvetAnim"},
    {"EX2_Monkey", kAnimated, 5, 1, "A1_Clickables_EX2_Monkey", false,
     {{"SFX_BongoLoop.ogg"}, {"SFX_BongoLoop.ogg"}, {kClick}}, ""},
    {"EX2_Guitar", kAnimated, 5, 3, "A1_Clickables_EX2_Guitar", false,
     {{"SFX_GuitarRiff_01.ogg"}, {"SFX_GuitarRiff_02.ogg"}, {"SFX_GuitarRiff_03.ogg"}}, ""},
    {"EX2_Marimba", kAnimated, 5, 3, "A1_Clickables_EX2_Marimba", false,
     {{"SFX_MarimbaRiff_01.ogg"}, {"SFX_MarimbaRiff_02.ogg"}, {"SFX_MarimbaRiff_03.ogg"}}, ""},
    {"EX2_Accordian", kAnimated, 5, 3, "A1_Clickables_EX2_Accordian", false,
     {{"SFX_AccordianRiff_01.ogg"}, {"SFX_AccordianRiff_02.ogg"}, {"SFX_AccordianRiff_03.ogg"}}, ""},
    {"EX2_Coconuts", kAnimated, 5, 2, "A1_Clickables_EX2", false,
     {{"SFX_CoconutsUp.ogg"}, {"SFX_CoconutsDown.ogg"}, {kClick}}, ""},
    {"EX2_Croc", kAnimated, 4, 1, "A1_Clickables_EX2", false,
     {{"SFX_WumzelCroc.ogg"}, {kClick}, {kClick}}, ""},
    {"EX2_Canaries", kAnimated, 4, 3, "A1_Clickables_EX2", false,
     {{"SFX_CanariesRiff_01.ogg"}, {"SFX_CanariesRiff_02.ogg"}, {"SFX_CanariesRiff_03.ogg"}}, ""},
    {"EX2_Beehive", kAnimated, 4, 3, "A1_Clickables_EX2_Bees", false,
     {{"SFX_BeeSword.ogg"}, {"SFX_BeeCrossbones.ogg"}, {"SFX_BeeShip.ogg"}}, ""},
};
// Holds the bottle row under the same name that the second screen uses, between the shell and the
// other portals.
const Expected kEX3[] = {
    {"EX3_Next", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX3_Prev", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX3_TriangleShell", kAnimated, 4, 2, "A1_Clickables_EX3", false,
     {{"SFX_ShellSquirt.ogg"}, {"QTQN0015"}, {kClick}}, ""},
    {"EX2_TeamTreasureHunt", kPortal, 2, 3, "A1_Highlight", true,
     {{"QTTV0022"}}, ""},
    {"EX3_DiraDeza", kPortal, 2, 0, "A1_Clickables_EX3", false,
     {{"QTNA0108"}}, ""},
    {"EX3_ZimbleValley", kPortal, 2, 1, "A1_Clickables_EX3", false,
     {{"QTNA0110"}}, ""},
    {"EX3_RiduVariv", kPortal, 2, 2, "A1_Clickables_EX3", false,
     {{"QTNA0109"}}, ""},
    {"EX3_TreasureRoom", kPortal, 2, 4, "A1_Clickables_EX3", false,
     {{"QTNA0111"}}, ""},
    {"EX3_TreasureChest", kPortal, 2, 6, "A1_Clickables_EX3_TreasureChest", false,
     {{"SFX_ChestSpinUp.ogg"}}, ""},
    {"EX3_Kivvet", kAnimated, 3, 1, "A1_Clickables_EX3_Kivvet", false,
     {{"SFX_KivvetTwoPoints.ogg"}, {kClick}, {kClick}}, "m_pKivvetAnim"},
    {"EX3_Quin", kAnimated, 3, 2, "A1_Clickables_EX3_Quin", false,
     {{"QTQN0013"}, {"QTQN0014"}, {kClick}}, "m_pQuinAnim"},
    {"EX3_Tavi", kAnimated, 3, 2, "A1_Clickables_EX3_Tavi", false,
     {{"QTTV0020"}, {"QTTV0021"}, {kClick}}, "m_pTaviAnim"},
    {"EX3_Tollo", kAnimated, 3, 2, "A1_Clickables_EX3_Tollo", false,
     {{"QTTL0005"}, {"QTTL0006"}, {kClick}}, "m_pTolloAnim"},
    {"EX3_TTH", kAnimated, 4, 1, "A1_Clickables_EX3", false,
     {{"QTNA1115"}, {kClick}, {kClick}}, "m_pTTHSignAnim"},
    {"EX3_Clam", kAnimated, 4, 2, "A1_Clickables_EX3", false,
     {{"SFX_ClamCastanets.ogg"}, {"SFX_ClamLaa.ogg"}, {kClick}}, ""},
    {"EX3_Barrel", kAnimated, 4, 3, "A1_Clickables_EX3_Barrel", false,
     {{"QTGW0001"}, {"QTGW0002"}, {"SFX_MonkeyChatter.ogg"}}, ""},
    {"EX3_Crab", kAnimated, 4, 1, "A1_Clickables_EX3_TreasureChest", false,
     {{"SFX_CrabScratch.ogg"}, {kClick}, {kClick}}, "m_pCrabAnim"},
};
// Holds the only doubloon row, which is matched against m_Dubloons instead of the animated list.
const Expected kEX4[] = {
    {"EX4_Next", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX4_Prev", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX4_NumberMystery", kPortal, 2, 5, "A1_Clickables_EX4_Characters", false,
     {{"QTTV0028"}}, ""},
    {"EX4_Kivvet", kAnimated, 3, 1, "A1_Clickables_EX4_Characters", false,
     {{"SFX_KivvetTwoPoints.ogg"}, {kClick}, {kClick}}, "m_pKivvetAnim"},
    {"EX2_TeamTreasureHunt", kPortal, 2, 3, "A1_Highlight", true,
     {{"QTTV0022"}}, ""},
    {"EX4_Starfish", kAnimated, 4, 2, "A1_Clickables_EX4_Group2", false,
     {{"SFX_StarfishCartwheel.ogg"}, {"QTQN0026", "QTQN0027"}, {kClick}}, ""},
    {"EX4_Stones", kAnimated, 4, 2, "A1_Clickables_EX4_Group3", false,
     {{"SFX_StonesStack.ogg"}, {"SFX_StonesFall.ogg"}, {kClick}}, ""},
    {"EX4_BeachBall", kAnimated, 4, 1, "A1_Clickables_EX4_Group2", false,
     {{"SFX_BeachballOff.ogg", "SFX_BeachballBack.ogg"}, {kClick}, {kClick}}, ""},
    {"EX4_Graw", kAnimated, 3, 2, "A1_Clickables_EX4_Characters", false,
     {{"QTGW0003"}, {"QTGW0004", "QTGW0005"}, {kClick}}, ""},
    {"EX4_ConchShell", kAnimated, 4, 3, "A1_Clickables_EX4_Group3", false,
     {{"SFX_Conch.ogg"}, {"SFX_ConchJazz.ogg"}, {"SFX_ConchHonks.ogg"}}, ""},
    {"EX4_Crab", kAnimated, 4, 1, "A1_Clickables_EX4_Coconuts", false,
     {{"SFX_CrabScratch.ogg"}, {kClick}, {kClick}}, "m_pCrabAnim"},
    {"EX4_Coconuts", kAnimated, 4, 3, "A1_Clickables_EX4_Coconuts", false,
     {{kClick}, {kClick}, {kClick}}, ""},
    {"EX4_Sandcastle", kAnimated, 4, 3, "A1_Clickables_EX4_Group1", false,
     {{"SFX_SandcastleFlag.ogg"}, {"SFX_SandcastleBridgeOpen.ogg"}, {"SFX_CrabScuttleCastle.ogg"}}, ""},
    {"EX4_Mountain", kAnimated, 4, 3, "A1_Clickables_EX4_Group1", false,
     {{"SFX_BigBelch.ogg"}, {"SFX_BiggerBelch.ogg"}, {"SFX_BubbleBelch.ogg"}}, ""},
    {"EX4_SmallShell", kAnimated, 4, 1, "A1_Clickables_EX4_Group3", false,
     {{"SFX_SmallCrabScuttle.ogg"}, {kClick}, {kClick}}, ""},
    {"EX_4_Coins", kDoubloon, 4, 1, "A1_Clickables", false,
     {{kClick}, {kClick}, {kClick}}, ""},
};
// Has no forward arrow; the seagull's second clip list is empty, so it must hold no clips.
const Expected kEX5[] = {
    {"EX5_Prev", kArrow, 1, -1, "A1_Clickables", false,
     {{"h_OROM_MenuSelectSfx_6.ogg"}}, ""},
    {"EX5_Porthole", kAnimated, 4, 1, "A1_Clickables_EX5_Group4", false,
     {{"QTGW0009"}, {kClick}, {kClick}}, ""},
    {"EX2_TeamTreasureHunt", kPortal, 2, 3, "A1_Highlight", true,
     {{"QTTV0022"}}, ""},
    {"EX5_Kivvet", kAnimated, 3, 1, "A1_Clickables_EX5_Kivvet", false,
     {{"SFX_KivvetTwoPoints.ogg"}, {kClick}, {kClick}}, "m_pKivvetAnim"},
    {"EX5_Tavi", kAnimated, 3, 2, "A1_Clickables_EX5_Tavi", false,
     {{"QTTV0031"}, {"QTTV0032"}, {kClick}}, "m_pTaviAnim"},
    {"EX5_Quin", kAnimated, 3, 2, "A1_Clickables_EX5_Quin", false,
     {{"QTQN0029"}, {"QTQN0030"}, {kClick}}, "m_pQuinAnim"},
    {"EX5_Tollo", kAnimated, 3, 2, "A1_Clickables_EX5_Tollo", false,
     {{"QTTL0016"}, {"QTTL0017"}, {kClick}}, "m_pTolloAnim"},
    {"EX5_WaterCannon", kAnimated, 4, 3, "A1_Clickables_EX5_Group1", false,
     {{"QTGW0007", "QTGW0018", "QTGW0025", "QTGW0024"}, {kClick}, {kClick}}, ""},
    {"EX5_Bell", kAnimated, 4, 1, "A1_Clickables_EX5_Group3", false,
     {{"SFX_VessaBellClick.ogg"}, {kClick}, {kClick}}, "m_pBellAnim"},
    {"EX5_Slide", kAnimated, 4, 1, "A1_Clickables_EX5_Group2", false,
     {{"SFX_SealSlide.ogg"}, {kClick}, {kClick}}, ""},
    {"EX5_Mop", kAnimated, 4, 1, "A1_Clickables_EX5_Group3", false,
     {{"QTTL0018"}, {kClick}, {kClick}}, ""},
    {"EX5_Shipwheel", kAnimated, 4, 2, "A1_Clickables_EX5_Group3", false,
     {{"SFX_ShipwheelScaleUp.ogg"}, {"SFX_ShipwheelScaleDown.ogg"}, {kClick}}, ""},
    {"EX5_Seagull", kAnimated, 4, 2, "A1_Clickables_EX5_Group2", false,
     {{"SFX_SeagullDive.ogg"}, {}, {kClick}}, ""},
    {"EX5_Sail", kAnimated, 4, 1, "A1_Clickables_EX5_Group3", false,
     {{"SFX_SailUpDown.ogg"}, {kClick}, {kClick}}, ""},
};

struct Screen {
    const Expected* rows;
    size_t size;
};
// Indexed by screen number 0 to 4, in table order EX1 to EX5.
const Screen kScreens[] = {{kEX1, std::size(kEX1)}, {kEX2, std::size(kEX2)}, {kEX3, std::size(kEX3)},
                           {kEX4, std::size(kEX4)}, {kEX5, std::size(kEX5)}};

bv::TileAnimation* Handle(const ExplorationScene& s, const std::string& name)
{
    const struct {
        const char* name;
        bv::TileAnimation* anim;
    } handles[] = {{"m_pKivvetAnim", s.m_pKivvetAnim},   {"m_pTaviAnim", s.m_pTaviAnim},
                   {"m_pQuinAnim", s.m_pQuinAnim},       {"m_pTolloAnim", s.m_pTolloAnim},
                   {"m_pTreasureRoomAnim", s.m_pTreasureRoomAnim}, {"m_pTTHSignAnim", s.m_pTTHSignAnim},
                   {"m_pBellAnim", s.m_pBellAnim},       {"m_pCrabAnim", s.m_pCrabAnim}};
    // Matched by exact member name, the same strings the tables use.
    for (const auto& h : handles)
        if (name == h.name)
            return h.anim;
    // An unknown name records a failure without stopping the test, and a nullptr is returned.
    ADD_FAILURE() << "no handle " << name;
    return nullptr;
}

// Copies each pointed-to string so the result can be compared with EXPECT_EQ against plain
// strings.
std::vector<std::string> Texts(const std::vector<const std::string*>& list)
{
    std::vector<std::string> out;
    for (const std::string* s : list)
        out.push_back(*s);
    return out;
}

// Integer part of a 16.16 value: raw 0x000A8000 (10.5) shifted right by 16 gives 10.
int Whole(bv::Fixed f) { return f.raw >> 16; }

class ExplorationScreensTest : public bvtest::ActivityTest {
protected:
    // A scene built straight on the running title, as the factory does.
    std::unique_ptr<ExplorationScene> Build(int screen, int bottleScreen)
    {
        // All four statics are set before the constructor runs because the scene reads them while
        // building; a pan direction of 0 and the intro marked as played keep the build free of the
        // intro.
        GameSceneManager::m_iExplorationScreen = screen;
        GameSceneManager::m_iMessageBottleScreen = bottleScreen;
        GameSceneManager::m_iExplorationPanDirection = 0;
        GameSceneManager::m_bTitleIntroPlayed = true;
        // Built directly, with no switch through the driver; the returned pointer owns the scene
        // and destroys it at the end of its scope.
        return std::unique_ptr<ExplorationScene>(new ExplorationScene(false));
    }
};

class ExplorationScreenTable : public ExplorationScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExplorationScreenTable, HoldsItsTableWithTheBottleNowhereHereAndElsewhere)
{
    Driver().Start();
    // Objects per screen without the bottle: each table's row count minus its bottle row, e.g. the
    // fourth screen's 16 rows minus 1 gives 15.
    const int withoutBottle[] = {12, 11, 16, 15, 13};  // EX4: 14 and the doubloon
    {
        const int screen = GetParam();
        // 0 means the bottle is on no screen; the second entry is another screen (2 for screen 1,
        // 1 otherwise), e.g. screen 2 tests bottles {0, 1, 2}.
        std::vector<int> bottles = {0, screen == 1 ? 2 : 1};
        // On screen 0 a bottle value of 0 means no bottle, so it cannot be placed there.
        if (screen != 0)
            bottles.push_back(screen);
        for (int bottle : bottles) {
            SCOPED_TRACE("screen " + std::to_string(screen) + ", bottle on " + std::to_string(bottle));
            std::unique_ptr<ExplorationScene> s = Build(screen, bottle);
            EXPECT_EQ(s->m_iBottleScreen, bottle);
            // A bottle value of 0 never counts as here, even on screen 0.
            const bool bottleHere = bottle != 0 && bottle == screen;
            std::vector<ClickableObject*>* lists[] = {&s->m_NavArrows, &s->m_Portals, &s->m_AnimatedClickables,
                                                      &s->m_Dubloons};
            // One read cursor per list, indexed by Kind.
            size_t next[4] = {0, 0, 0, 0};
            std::vector<std::string> handlesUsed;
            for (size_t r = 0; r < kScreens[screen].size; ++r) {
                const Expected& e = kScreens[screen].rows[r];
                // Skipped rows leave the cursors in step with the objects the scene actually
                // built.
                if (e.bottle && !bottleHere)
                    continue;
                SCOPED_TRACE(e.name);
                std::vector<ClickableObject*>& list = *lists[e.kind];
                const size_t at = next[e.kind]++;
                // A fatal check before indexing, so a list that is too short stops this scope
                // instead of reading past its end.
                ASSERT_LT(at, list.size());
                const ClickableObject& o = *list[at];
                EXPECT_EQ(o.m_sName, e.name);
                EXPECT_EQ(o.m_iType, e.type);
                ASSERT_NE(o.m_pAnim, nullptr);
                EXPECT_EQ(o.m_pAnim->GetTileAnimData()->GetName(), e.data);
                for (size_t k = 0; k < e.clips.size(); ++k)
                    EXPECT_EQ(Texts(o.m_vClips[k]), e.clips[k]) << "list " << k;
                // Depth is compared as a whole number only; any fraction is dropped.
                const int depth = Whole(o.m_pAnim->GetDepth());
                const std::string name = e.name;
                switch (e.kind) {
                case kArrow:
                    EXPECT_EQ(o.m_iTarget, -1);
                    EXPECT_EQ(depth, 10);
                    EXPECT_EQ(o.m_pAnim->GetCurrentSequenceHash(), bv::HashString(e.name));
                    break;
                case kPortal:
                    EXPECT_EQ(o.m_iTarget, e.value);
                    // Target 3 sits at depth 60 and loops; EX4_NumberMystery sits at 50; every
                    // other portal sits at 40 and does not loop.
                    EXPECT_EQ(depth, e.value == 3 ? 60 : name == "EX4_NumberMystery" ? 50 : 40);
                    EXPECT_EQ(o.m_pAnim->GetLoop(), e.value == 3);
                    break;
                case kAnimated:
                    EXPECT_EQ(o.m_iNumStates, e.value);
                    // Every animated object starts in state 1.
                    EXPECT_EQ(o.m_iState, 1);
                    for (size_t k = 0; k < e.clips.size(); ++k)
                        EXPECT_EQ(Texts(o.m_vStateClips[k]), e.clips[k]) << "state list " << k;
                    // Depth is 30 plus the object's index in the animated list, e.g. the first
                    // animated object on a screen sits at 30; the mountain (91) and sandcastle
                    // (71) are the exceptions.
                    EXPECT_EQ(depth, name == "EX4_Mountain" ? 91 : name == "EX4_Sandcastle" ? 71 : 30 + int(at));
                    {
                        // Rest, unless the idle behaviour starts something: the
                        // entrances, the monkey's idle, the croc's loop.
                        std::string idle = name;
                        // For these objects the starting sequence is the object's name with Enter
                        // appended, not the object's name alone.
                        if (name == "EX1_Kivvet" || name == "EX4_Kivvet" || name == "EX5_Tavi" || name == "EX5_Quin" ||
                            name == "EX5_Tollo")
                            idle = name + "Enter";
                        else if (name == "EX2_Monkey")
                            idle = "EX2_Monkey_idle";
                        EXPECT_EQ(o.m_pAnim->GetCurrentSequenceHash(), bv::HashString(idle.c_str()));
                        // Only the monkey and the croc start looping.
                        EXPECT_EQ(o.m_pAnim->GetLoop(), name == "EX2_Monkey" || name == "EX2_Croc");
                    }
                    break;
                case kDoubloon:
                    EXPECT_EQ(o.m_iNumStates, e.value);
                    // Doubloons are built hidden.
                    EXPECT_FALSE(o.m_pAnim->IsVisible());
                    break;
                }
                // An empty handle string marks a row with no member to check.
                if (*e.handle != '\0') {
                    EXPECT_EQ(Handle(*s, e.handle), o.m_pAnim) << e.handle;
                    handlesUsed.push_back(e.handle);
                }
                if (e.bottle) {
                    // The bottle's spot is read from the points animation under the name Bottle
                    // followed by the screen number.
                    const bv::Vector3 p = s->m_pPointsAnim->GetPoint(
                        bv::HashString(("Bottle" + std::to_string(screen)).c_str()), -1,
                        bv::AnimInfo::kCurrentSequence);
                    EXPECT_EQ(o.m_pAnim->GetPosition().x.raw, p.x.raw);
                    EXPECT_EQ(o.m_pAnim->GetPosition().y.raw, p.y.raw);
                    // Only the highlight's x position is compared with the point.
                    EXPECT_EQ(s->m_pHighlightAnim->GetPosition().x.raw, p.x.raw);
                    EXPECT_EQ(s->m_pHighlightAnim->GetCurrentSequenceHash(), bv::HashString("EX3_Highlight"));
                }
            }
            // Every cursor must reach the end of its list, so the scene built no objects beyond
            // the table.
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(next[k], lists[k]->size()) << "list " << k;
            EXPECT_TRUE(s->m_Coconuts.empty());
            const size_t total = s->m_NavArrows.size() + s->m_Portals.size() + s->m_AnimatedClickables.size() +
                                 s->m_Dubloons.size();
            // On the bottle's own screen the total grows by exactly one.
            EXPECT_EQ(total, size_t(withoutBottle[screen] + (bottleHere ? 1 : 0)));
            for (const char* h : {"m_pKivvetAnim", "m_pTaviAnim", "m_pQuinAnim", "m_pTolloAnim",
                                  "m_pTreasureRoomAnim", "m_pTTHSignAnim", "m_pBellAnim", "m_pCrabAnim"}) {
                // Any handle that no row on this screen claimed must be nullptr.
                if (std::find(handlesUsed.begin(), handlesUsed.end(), h) == handlesUsed.end()) {
                    EXPECT_EQ(Handle(*s, h), nullptr) << h;
                }
            }
            // The number animation exists only on screen 3.
            EXPECT_EQ(s->m_pNumberAnim != nullptr, screen == 3);
            EXPECT_FALSE(s->m_pLayoutAnim->IsVisible());
        }
    }
}

// Screens 0 to 4, with the test names shifted to EX1 to EX5.
INSTANTIATE_TEST_SUITE_P(FiveScreens, ExplorationScreenTable, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "EX" + std::to_string(info.param + 1); });

// The bottle's line is queued on the first three loads of a bottle screen in
// the program's life, whichever screen; the highlight on every one.
TEST_F(ExplorationScreensTest, TheBottleLineComesWithTheFirstThreeBottleLoadsOnly)
{
    Driver().Start();
    // Reset so the count starts from zero, whatever earlier tests in the same program left behind.
    GameSceneManager::m_iMessageBottleVo = 0;
    // Screen 3 repeats, so the limit is shown to count bottle loads, not distinct screens.
    const int screens[] = {3, 1, 3, 3, 4};
    for (int load = 0; load < 5; ++load) {
        SCOPED_TRACE(load);
        // Beside the parrot's entrance sound on the screens that have one.
        const auto lines = [](ExplorationScene& scene) {
            int n = 0;
            for (bvfw::SequencerItem* item : scene.GetSequencer())
                n += dynamic_cast<bvfw::PlayStreamingSoundSeqItem*>(item) != nullptr ? 1 : 0;
            return n;
        };
        // A build with no bottle on the same screen gives the baseline, so the difference isolates
        // the bottle's line; this build leaves the count unchanged.
        const int others = lines(*Build(screens[load], 0));
        std::unique_ptr<ExplorationScene> s = Build(screens[load], screens[load]);
        // One extra line on loads 0 to 2 and none afterwards, while the highlight plays on every
        // load.
        EXPECT_EQ(lines(*s) - others, load < 3 ? 1 : 0);
        EXPECT_EQ(s->m_pHighlightAnim->GetCurrentSequenceHash(), bv::HashString("EX3_Highlight"));
        // The count still rises on every bottle load, including the ones past the third.
        EXPECT_EQ(GameSceneManager::m_iMessageBottleVo, load + 1);
    }
    // No bottle: no line, and the count stays.
    std::unique_ptr<ExplorationScene> s = Build(2, 0);
    // The build without a bottle leaves the count at the five from the loop above.
    EXPECT_EQ(GameSceneManager::m_iMessageBottleVo, 5);
}

TEST_F(ExplorationScreensTest, PanningAwayPutsArrowsObjectsAndAmbientsAtRest)
{
    Driver().Start();
    // Screen 2 builds the EX3 table: two arrows and the hero among the animated objects.
    std::unique_ptr<ExplorationScene> s = Build(2, 0);
    ClickableObject* tavi = nullptr;
    for (ClickableObject* o : s->m_AnimatedClickables)
        if (o->m_sName == "EX3_Tavi")
            tavi = o;
    ASSERT_NE(tavi, nullptr);
    // Started before unloading so the check below shows the unload replaced a running sequence.
    tavi->m_pAnim->Play(bv::HashString("EX3_TaviNod"), 0, true, false);
    s->UnloadClickables();
    ASSERT_EQ(s->m_NavArrows.size(), 2u);
    // Arrows switch to their Off sequences, in table order: Next, then Prev.
    EXPECT_EQ(s->m_NavArrows[0]->m_pAnim->GetCurrentSequenceHash(), bv::HashString("EX3_Next_Off"));
    EXPECT_EQ(s->m_NavArrows[1]->m_pAnim->GetCurrentSequenceHash(), bv::HashString("EX3_Prev_Off"));
    for (ClickableObject* o : s->m_AnimatedClickables) {
        SCOPED_TRACE(o->m_sName);
        // Each animated object returns to the sequence named after itself, at frame 0.
        EXPECT_EQ(o->m_pAnim->GetCurrentSequenceHash(), bv::HashString(o->m_sName.c_str()));
        EXPECT_EQ(o->m_pAnim->GetCurrentFrame(), 0);
    }
    EXPECT_TRUE(tavi->m_pAnim->GetHFlip());  // the rest frame keeps the flip
    // The ambients go back to this screen's idle sequence.
    EXPECT_EQ(s->m_pAmbientsAnim->GetCurrentSequenceHash(), bv::HashString("A1_BG3_Idle"));
}

TEST_F(ExplorationScreensTest, TheLipSyncMapHoldsItsTableAndGrowsForAnUnknownClip)
{
    Driver().Start();
    std::unique_ptr<ExplorationScene> s = Build(2, 0);
    size_t hashes = 0;
    for (const auto& entry : s->m_LipSyncMap)
        hashes += entry.second.size();
    EXPECT_EQ(s->m_LipSyncMap.size(), 56u);
    EXPECT_EQ(hashes, 89u);
    EXPECT_EQ(s->m_LipSyncMap["QTTV0016"],
              (std::vector<uint32_t>{bv::HashString("EX3_TaviLeanBack"), bv::HashString("EX3_TaviOneArm"),
                                     bv::HashString("EX3_TaviIdle10Talk"), bv::HashString("EX3_TaviIdle8")}));

    // A line without an entry plays with an empty mouth item, which leaves a new key behind.
    s->GetSequencer().Empty();
    s->SeqLipSynch(s->m_pTaviAnim, "QTTV0024");
    // The unknown clip leaves a new key with an empty list, taking the map from 56 to 57 entries.
    EXPECT_EQ(s->m_LipSyncMap.size(), 57u);
    ASSERT_EQ(s->m_LipSyncMap.count("QTTV0024"), 1u);
    EXPECT_TRUE(s->m_LipSyncMap["QTTV0024"].empty());
    // Two items are queued: the sound first, then the animation sync.
    ASSERT_EQ(std::distance(s->GetSequencer().begin(), s->GetSequencer().end()), 2);
    EXPECT_NE(dynamic_cast<bvfw::PlayStreamingSoundSeqItem*>(*s->GetSequencer().begin()), nullptr);
    EXPECT_NE(dynamic_cast<bvfw::SyncAnimSeqItem*>(*std::next(s->GetSequencer().begin())), nullptr);
}

// The hero's first welcome line moves his animation through its four
// sequences, in order, while the clip plays.
TEST_F(ExplorationScreensTest, ALipSyncedLineShowsItsSequencesInOrder)
{
    ActivityDriver& d = Driver();
    d.Start();
    GameSceneManager::m_iExplorationScreen = 2;
    GameSceneManager::m_bTitleIntroPlayed = true;
    ASSERT_TRUE(d.Open(12));
    ExplorationScene* s = d.SceneAs<ExplorationScene>();
    ASSERT_NE(s, nullptr);
    // Accepts zero frames, the case where the scene is already idle when the wait begins.
    ASSERT_GT(d.StepUntil([&] { return s->GetSequencer().IsEmpty() && !s->IsInputLocked(); }, 300), -1);
    d.ClearClips();
    d.Watch(s->m_pTaviAnim, "tavi");
    // Queues the line directly on the idle scene, so nothing else plays alongside it.
    s->SeqLipSynch(s->m_pTaviAnim, "QTTV0016");
    ASSERT_GT(d.StepUntil([&] { return s->GetSequencer().IsEmpty(); }, 600), 0);
    d.UnwatchAll();
    ASSERT_FALSE(d.Clips().empty());
    // Compares only the first eight characters, since the sound services may add an extension.
    EXPECT_EQ(d.Clips()[0].name.substr(0, 8), "QTTV0016");
    EXPECT_EQ(d.Clips()[0].category, 1u);
    std::vector<uint32_t> shown;
    // No sequence is filtered out here, so the mouth sequences must be the first ones played after
    // Watch.
    for (const ActivityDriver::Played& p : d.Sequences())
        shown.push_back(p.sequence);
    // A copy of the map entry, taken after the line has played.
    const std::vector<uint32_t> expected = s->m_LipSyncMap["QTTV0016"];
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<uint32_t>(shown.begin(), shown.begin() + expected.size()), expected);
}

}  // namespace
