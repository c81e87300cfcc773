// The names the clickables' animations may cue, with what each does, and the
// hint's pick among the objects of a screen: both without a scene.

#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationScene.h"
#include "common/activity/a1/ExplorationSyncedAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::ClickableObject;
using game::ExplorationSyncedAudio;

// Each row pairs a name with the treatment expected at the same index; "SFX_MonkeyChatter" fills
// two rows, so names are matched by position and never looked up.
TEST(ExplorationSyncedAudio, TheFortyThreeNamesInSearchOrderWithTheirTreatments)
{
    typedef ExplorationSyncedAudio S;
    const struct {
        const char* name;
        S::eTreatment treatment;
    } kExpected[] = {
        {"SFX_KivvetEnter", S::eEffect},       {"SFX_KivvetSignDown", S::eLine},
        {"SFX_KivvetSignUp", S::eEffect},      {"SFX_KivvetBigLoop", S::eLine},
        {"SFX_KivvetSmallLoop", S::eLine},     {"SFX_KivvetOutIn", S::eEffect},
        {"SFX_KivvetExit", S::eEffect},        {"SFX_KivvetFigure8", S::eLine},
        {"SFX_KivvetInactive", S::eLine},      {"SFX_KivvetTwoPoints", S::eLine},
        {"QTTL0010", S::eLine},                {"QTTL0011", S::eLine},
        {"QTTL0012", S::eLine},                {"SFX_NestDown", S::eEffect},
        {"SFX_DrawerClose", S::eEffect},       {"SFX_Drawer2Close", S::eEffect},
        {"SFX_FruitHighlight", S::eEffect},    {"SFX_FruitJuggle", S::eEffect},
        {"SFX_FruitSmile", S::eEffect},        {"QTQN0021", S::eHeroineScene1},
        {"QTQN0022", S::eHeroineScene2},       {"QTTL0013", S::eLine},
        {"SFX_SillySfx01", S::eLine},          {"SFX_SillySfx02", S::eLine},
        {"SFX_SillySfx03", S::eLine},          {"SFX_SillySfx04", S::eLine},
        {"SFX_SillySfx05", S::eLine},          {"SFX_BongoLoop", S::eBand},
        {"QTGW0001", S::eLine},                {"QTGW0002", S::eLine},
        {"SFX_MonkeyChatter", S::eLine},       {"SFX_MonkeyChatter", S::eLine},
        {"SFX_BarrelRustle", S::eLine},        {"SFX_GrawCroc", S::eEffect},
        {"SFX_BeachballBack", S::eEffect},     {"SFX_MonkeyTreeShake", S::eLine},
        {"SFX_TinklingDrop", S::eEffect},      {"SFX_VessaHappyBell", S::eLine},
        {"SFX_WaterCannon", S::eCannon},       {"SFX_PortholeOpenClose", S::eLine},
        {"SFX_SeagullDive", S::eEffect},       {"SFX_SeagullWaterUp", S::eEffect},
        {"SFX_SeagullBack", S::eEffect},
    };
    // Checked at compile time, so adding or dropping a row in the table breaks the build before
    // any index can run past kNumNames.
    static_assert(sizeof(kExpected) / sizeof(kExpected[0]) == S::kNumNames, "one row per name");

    std::vector<std::string> names;
    // The eight tables are passed in a fixed order and their names are appended in that order, so
    // position i here must line up with sm_Treatments[i].
    S::AppendNames(names, game::EXNavigation(), game::EX1Dialogue(), game::EX1Sfx(), game::EX2Sfx(),
                   game::EX3Dialogue(), game::EX3Sfx(), game::EX4Sfx(), game::EX5Sfx());
    ASSERT_EQ(names.size(), S::kNumNames);
    for (size_t i = 0; i < S::kNumNames; ++i) {
        // Traces the 1-based row, matching how a reader counts rows in kExpected.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(names[i], kExpected[i].name);
        EXPECT_EQ(S::sm_Treatments[i], kExpected[i].treatment);
    }
}

class HintDraw : public ::testing::Test {
protected:
    /// Objects of the given types, without animations.
    std::vector<ClickableObject*> Make(const std::vector<int>& types)
    {
        std::vector<ClickableObject*> list;
        for (size_t i = 0; i < types.size(); ++i) {
            // Each object gets no animation, the name "O" plus its index, and the given type;
            // owned_ keeps it alive while the returned list holds only raw pointers.
            owned_.emplace_back(new ClickableObject(nullptr, "O" + std::to_string(i), types[i], 1, {}, {}, {}));
            list.push_back(owned_.back().get());
        }
        return list;
    }
    // Outlives every call to Make, so the pointers it hands out stay valid until the fixture is
    // torn down.
    std::vector<std::unique_ptr<ClickableObject>> owned_;
};

TEST_F(HintDraw, NeverACharacterAndEveryOtherObjectAsOften)
{
    // Four objects have type 3 (indices 0, 2, 5 and 6), which the draw must skip; the other four
    // are the only candidates.
    const std::vector<ClickableObject*> list = Make({3, 4, 3, 5, 4, 3, 3, 2});
    std::map<ClickableObject*, int> counts;
    constexpr int kDraws = 3000;
    // Reseeding with each of 3000 distinct seeds makes the spread of picks repeatable from run to
    // run.
    for (int seed = 1; seed <= kDraws; ++seed) {
        std::srand(unsigned(seed));
        ClickableObject* pick = game::ExplorationScene::DrawHintObject(list);
        ASSERT_NE(pick, nullptr);
        ASSERT_NE(pick->m_iType, 3) << "seed " << seed;
        ++counts[pick];
    }
    // Four candidates, a quarter each within a few per cent.
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& c : counts) {
        SCOPED_TRACE(c.first->m_sName);
        // A quarter of 3000 is 750, so each count must fall strictly between 600 and 900.
        EXPECT_GT(c.second, kDraws / 4 - 150);
        EXPECT_LT(c.second, kDraws / 4 + 150);
    }
}

TEST_F(HintDraw, OnlyCharactersOrNothingDrawsNothingAndLeavesTheGeneratorAlone)
{
    // Two cases: a list of only type-3 objects, and an empty list.
    for (const std::vector<int>& types : {std::vector<int>{3, 3, 3}, std::vector<int>{}}) {
        SCOPED_TRACE(types.size());
        std::srand(42);
        // The first value after seeding 42 is recorded, then the seed is set again; if the draw
        // took no number from rand, the next call returns that same value.
        const int expected = std::rand();
        std::srand(42);
        EXPECT_EQ(game::ExplorationScene::DrawHintObject(Make(types)), nullptr);
        EXPECT_EQ(std::rand(), expected);
    }
}

}  // namespace
