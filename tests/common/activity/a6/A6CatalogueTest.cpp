// The treasure room's tables: the catalogue's pages and unlock rule, the
// trophy's own flag, the dialogue's name lines under the locales (the
// comparison with "en-gb" is exact), the number lookups, and the
// cross-check against the clue hunt, which hands the treasures out in the
// same order, names them with the same lines and shows them with the same
// pictures. The piece: which sequence it plays found, locked and selected.

#include "common/activity/a5/A5S2Dialogue.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a6/A6Dialogue.h"
#include "common/activity/a6/A6Scene.h"
#include "common/activity/a6/TreasurePiece.h"
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::A6Dialogue;
using game::A6Scene;
using game::ObjectInfo;

// The all-ones bit pattern read as signed is -1, the signed treasure index that means nothing has
// been found.
constexpr bv::s32 kNone = bv::s32(0xFFFFFFFFu);

TEST(A6CatalogueTest, PagesHoldSixEightNineAndEightInCatalogueOrder)
{
    int perPage[A6Scene::kPageCount] = {};
    bv::s32 last = 0;
    for (bv::u32 i = 0; i < A6Scene::kPieceCount; ++i) {
        const ObjectInfo info = A6Scene::Catalogue(i, kNone, false);
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.index, i);
        // Asserting here stops the loop at the first out-of-order or out-of-range page, before it
        // can be used to index perPage.
        ASSERT_GE(info.page, last);
        ASSERT_LT(info.page, bv::s32(A6Scene::kPageCount));
        last = info.page;
        ++perPage[info.page];
    }
    // The four counts sum to 31, so index 30, the last entry, is the trophy and 31 is past the
    // end.
    EXPECT_EQ(perPage[0], 6);
    EXPECT_EQ(perPage[1], 8);
    EXPECT_EQ(perPage[2], 9);
    EXPECT_EQ(perPage[3], 8);
    EXPECT_EQ(A6Scene::Catalogue(30, kNone, false).name, "TeamworkTrophy");
    // Past the catalogue: nothing to show.
    EXPECT_EQ(A6Scene::Catalogue(31, 40, true).name, "");
    EXPECT_FALSE(A6Scene::Catalogue(31, 40, true).unlocked);
}

TEST(A6CatalogueTest, TreasuresAreFoundUpToTheSignedTreasureIndex)
{
    struct Case {
        bv::s32 treasureIndex;
        int found;  // treasures 0 to found - 1
    };
    // The expected found count is the treasure index plus one, capped at the trophy's index: kNone
    // gives 0, 5 gives 6, and both 29 and 40 give 30. The trophy ignores the index and follows
    // only its flag.
    for (const Case& c : {Case{kNone, 0}, Case{0, 1}, Case{5, 6}, Case{28, 29}, Case{29, 30}, Case{40, 30}}) {
        SCOPED_TRACE(c.treasureIndex);
        for (bv::u32 i = 0; i < A6Scene::kTrophy; ++i)
            EXPECT_EQ(A6Scene::Catalogue(i, c.treasureIndex, false).unlocked, bv::s32(i) < c.found) << i;
        EXPECT_FALSE(A6Scene::Catalogue(A6Scene::kTrophy, c.treasureIndex, false).unlocked);
        EXPECT_TRUE(A6Scene::Catalogue(A6Scene::kTrophy, c.treasureIndex, true).unlocked);
    }
    // Index 0 is unlocked as soon as the treasure index reaches 0.
    EXPECT_TRUE(A6Scene::Catalogue(0, 0, false).unlocked);
    EXPECT_EQ(A6Scene::Catalogue(0, 0, false).name, "Skateboard");
    EXPECT_FALSE(A6Scene::Catalogue(1, 0, false).unlocked);
}

class A6DialogueTest : public bvtest::DeviceTest {};

TEST_F(A6DialogueTest, NameLinesFollowTheCatalogueAndEnGbExchangesSoccerBallAndFootball)
{
    // These are the expected name lines in catalogue order for any locale other than exact
    // "en-gb".
    const char* const kDefault[A6Dialogue::kNameCount] = {
        "QTTV0062", "QTQN0057", "QTTL0080", "QTTV0063", "QTQN0058", "QTTL0081", "QTTV0064", "QTQN0059",
        "QTTL0082", "QTTV0065", "QTQN0060", "QTTL0083", "QTTV0066", "QTQN0061", "QTTL0084", "QTTV0067",
        "QTQN0062", "QTTL0085", "QTTV0068", "QTQN0063", "QTTL0086", "QTTV0069", "QTQN0064", "QTTL0087",
        "QTTL0080a", "QTQN0065", "QTTV0070", "QTTV0071", "QTQN0066", "QTTL0088", "QTNA0034"};
    // Only the exact lower-case "en-gb" switches the table; "EN-GB", "en-GB" and a trailing space
    // all fall back to the defaults.
    for (const char* locale : {"en-us", "EN-GB", "en-GB", "en-gb ", "en-gb"}) {
        SCOPED_TRACE(locale);
        device::SetLocale(locale);
        const A6Dialogue d;
        const bool gb = std::string(locale) == "en-gb";
        ASSERT_EQ(d.m_NameLineList.size(), size_t(A6Dialogue::kNameCount));
        for (bv::u32 i = 0; i < A6Dialogue::kNameCount; ++i) {
            std::string expected = kDefault[i];
            // Under "en-gb", entries 2 and 24 swap lines: index 2 gets "QTTL0080a" and index 24
            // gets "QTTL0080".
            if (gb && i == 2)
                expected = "QTTL0080a";
            if (gb && i == 24)
                expected = "QTTL0080";
            EXPECT_EQ(d.NameLine(i), expected) << A6Scene::s_Catalogue[i].name;
            // The list points into the record.
            EXPECT_EQ(d.m_NameLineList[i], &d.m_NameClips[i]);
        }
        // An index past the list yields an empty line, and the locked line is the same in every
        // locale.
        EXPECT_EQ(d.NameLine(31), "");
        EXPECT_EQ(d.m_LockedLine, "QTNA0223");
    }
}

TEST_F(A6DialogueTest, NumberLookupsKeepTheirResults)
{
    const A6Dialogue d;
    struct Case {
        bv::u32 count;
        const char* line;
    };
    // 107 gives the same line as 7, while 100 and 200 give none, and even the largest u32 maps to
    // a line.
    for (const Case& c : {Case{0, "QTNA0228b"}, Case{1, "QTNA0229"}, Case{7, "QTNA0235"}, Case{107, "QTNA0235"},
                          Case{99, "QTNA0327"}, Case{100, ""}, Case{200, ""}, Case{4294967295u, "QTNA0323"}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(d.DoubloonLine(c.count), c.line);
    }
    // Every number line by its rule, from a separate route.
    for (bv::u32 n = 1; n < A6Dialogue::kNumberCount; ++n) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "QTNA%04u", 228 + n);
        EXPECT_EQ(d.m_NumberLines[n], expected);
    }
    // The table is empty for 0, then steps by two from "QTNA0329"; index 10 lies past it and gives
    // an empty line.
    const char* const kHundreds[10] = {"",         "QTNA0329", "QTNA0331", "QTNA0333", "QTNA0335",
                                       "QTNA0337", "QTNA0339", "QTNA0341", "QTNA0343", "QTNA0345"};
    for (bv::u32 h = 0; h < 10; ++h)
        EXPECT_EQ(d.HundredLine(h), kHundreds[h]) << h;
    EXPECT_EQ(d.HundredLine(10), "");
}

TEST_F(A6DialogueTest, TreasureNamesMatchTheClueHunts)
{
    // The clue hunt names treasure n in the same catalogue order. In "en-gb"
    // both name the soccer ball with the British line; only the room gives
    // the football the other one in exchange.
    const game::A5S2Dialogue hunt;
    // The hunt has one name per treasure, with none for the trophy.
    ASSERT_EQ(hunt.m_TreasureNames.Size(), size_t(A6Scene::kTrophy));
    for (const char* locale : {"en-us", "EN-GB", "en-gb"}) {
        SCOPED_TRACE(locale);
        device::SetLocale(locale);
        const A6Dialogue room;
        for (bv::u32 i = 0; i < A6Scene::kTrophy; ++i) {
            SCOPED_TRACE(A6Scene::s_Catalogue[i].name);
            const std::string& huntLine = hunt.TreasureName(i, locale);
            if (std::string(locale) == "en-gb" && i == 24)
                EXPECT_EQ(room.NameLine(i), "QTTL0080");
            else
                EXPECT_EQ(room.NameLine(i), huntLine);
        }
    }
}

TEST(A6CatalogueTest, TreasuresAreTheClueHuntsPopUpPicturesInOrder)
{
    // Treasure n of the hunt's pop-up is piece n of the room: the sequence
    // names are shared by both.
    for (bv::u32 i = 0; i < A6Scene::kTrophy; ++i)
        EXPECT_STREQ(A6Scene::s_Catalogue[i].name, game::s_pTreasureOverlayNames[i]) << i;
}

class TreasurePieceTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        const bvtest::AnimFileBuilder::Colour red = {255, 0, 0, 255};
        bvtest::AnimFileBuilder b;
        // Only "Drum" has "_Locked" and "_Selected" variants; those are the ones Setup and Select
        // are expected to play.
        for (const char* seq : {"Guitar", "Drum", "Drum_Locked", "Drum_Selected"})
            b.AddSequence(seq).AddFrames(1, 16, 16, red).AddPoint("Origin", 8, 8);
        Write(b, "A6_Object");
        data_.reset(new bv::TileAnimData("A6_Object", false, false));
    }
    void TearDown() override
    {
        data_.reset();
        bvtest::AnimTest::TearDown();
    }
    std::unique_ptr<bv::TileAnimData> data_;
};

TEST_F(TreasurePieceTest, SetupPlaysTheNameOrItsLockedPictureAndSelectItsSelectedOne)
{
    // Before Setup, the piece has an empty info and is not selected.
    game::TreasurePiece piece(new bv::TileAnimation(data_.get()));
    EXPECT_EQ(piece.GetInfo().name, "");
    EXPECT_FALSE(piece.IsSelected());

    // Piece 25 is locked while the treasure index is 24, so Setup plays "Drum_Locked"; at index 25
    // it is found and plays "Drum".
    ObjectInfo drum = A6Scene::Catalogue(25, 24, false);
    ASSERT_EQ(drum.name, "Drum");
    ASSERT_FALSE(drum.unlocked);
    piece.Setup(drum);
    EXPECT_EQ(piece.GetAnimation()->GetCurrentSequenceHash(), bv::HashString("Drum_Locked"));
    EXPECT_EQ(piece.GetInfo().page, 3);

    drum = A6Scene::Catalogue(25, 25, false);
    piece.Setup(drum);
    EXPECT_EQ(piece.GetAnimation()->GetCurrentSequenceHash(), bv::HashString("Drum"));
    EXPECT_TRUE(piece.GetInfo().unlocked);

    // Select switches the animation to the "_Selected" sequence.
    piece.Select();
    EXPECT_TRUE(piece.IsSelected());
    EXPECT_EQ(piece.GetAnimation()->GetCurrentSequenceHash(), bv::HashString("Drum_Selected"));

    piece.SetPosition(bv::Vector2(bv::Fixed(100), bv::Fixed(50)));
    EXPECT_EQ(piece.GetPosition(), bv::Vector2(bv::Fixed(100), bv::Fixed(50)));
    // The Vector3 overload puts x and y in the piece's position, and only the animation keeps z.
    piece.SetPosition(bv::Vector3(bv::Fixed(7), bv::Fixed(9), bv::Fixed(2)));
    EXPECT_EQ(piece.GetPosition(), bv::Vector2(bv::Fixed(7), bv::Fixed(9)));
    EXPECT_EQ(piece.GetAnimation()->GetPosition().z, bv::Fixed(2));
}

}  // namespace
