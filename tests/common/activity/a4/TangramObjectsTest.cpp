// The tangram activity's on-screen objects: a ship group's finished part,
// outline, highlight and solved sequences with its finished flag; an area's
// empty and completed looks, depths and the piece it hides; a piece's
// highlight, hiding and scaling to a size.

#include "common/activity/a4/A4PA.h"
#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/PAGroup.h"
#include "common/activity/a4/PlaceableArea.h"
#include "common/activity/a4/TangramObject.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using bv::Fixed;
using bvtest::AnimFileBuilder;
using game::PAGroup;
using game::PlaceableArea;
using game::TangramObject;
namespace Groups = game::A4PAGroups;

// Fills every frame the fixture builds; the tests check sequence names, frames, points, hotspots,
// scales and depths, so the pixels themselves carry nothing they rely on.
const AnimFileBuilder::Colour kWhite = {255, 255, 255, 255};

// Writes three small animation files by name and loads them, so the real group, area and piece
// classes can be driven without the game's art; each test builds its objects on these loaded data.
class TangramObjectsTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        AnimFileBuilder pa;
        // The names matter: a group picks its sequence by its group name ("Sail", "Bell"), by its
        // type name ("TopSail", "CrowsnestNoLine") and by that name with "_Highlight" or "_CA"
        // appended.
        for (const char* seq : {"Sail", "Bell", "TopSail", "TopSail_Highlight", "TopSail_CA", "CrowsnestNoLine"})
            pa.AddSequence(seq).AddFrames(3, 32, 32, kWhite);
        Write(pa, "A4_PA");
        AnimFileBuilder overlay;
        for (const char* seq : {"Sail_Main", "Sail_Main_Highlight", "Sail_Main_Completed"})
            overlay.AddSequence(seq).AddFrames(2, 48, 24, kWhite).AddPoint("PAOrigin", 7, 9).AddRect("Hotspot0", 0, 0,
                                                                                                       48, 24);
        Write(overlay, "A4_PAOverlay");
        AnimFileBuilder pieces;
        // A 40 by 20 hotspot, so the scaling test can trace 10 / 20 = 0.5 and 10 / 40 = 0.25.
        for (const char* seq : {"Top_Sail_Trap", "Top_Sail_Trap_Highlight"})
            pieces.AddSequence(seq).AddFrames(1, 40, 20, kWhite).AddRect("Hotspot0", 0, 0, 40, 20);
        Write(pieces, "A4_TangramObjects");
        // Loaded only after all three files are written, under the same names that were passed to
        // Write.
        paData_.reset(new bv::TileAnimData("A4_PA", false, false));
        overlayData_.reset(new bv::TileAnimData("A4_PAOverlay", false, false));
        pieceData_.reset(new bv::TileAnimData("A4_TangramObjects", false, false));
    }
    void TearDown() override
    {
        // Released before the base tear-down, the reverse of SetUp, where the base set-up ran
        // before the files were written.
        paData_.reset();
        overlayData_.reset();
        pieceData_.reset();
        bvtest::AnimTest::TearDown();
    }

    /// The sequence an animation plays, and its frame.
    static void ExpectPlaying(const bv::TileAnimation* animation, const char* sequence)
    {
        // The frame check proves the switch restarted the sequence; the tests call Update(1000)
        // first, so a sequence that merely kept playing would fail here.
        EXPECT_EQ(animation->GetCurrentSequenceHash(), bv::HashString(sequence)) << "expected " << sequence;
        EXPECT_EQ(animation->GetCurrentFrame(), 0) << sequence;
    }

    // Every TileAnimation made in a test body points into these, so they must outlive the objects
    // built there.
    std::unique_ptr<bv::TileAnimData> paData_;
    std::unique_ptr<bv::TileAnimData> overlayData_;
    std::unique_ptr<bv::TileAnimData> pieceData_;
};

TEST_F(TangramObjectsTest, AGroupNeverGivenATypeKeepsNoTypeAndReplaysItsFinishedPart)
{
    PAGroup group(nullptr, new bv::TileAnimation(paData_.get()));
    // A group never given a type reports NoType and "NotSet" for both names, yet counts as
    // finished.
    EXPECT_EQ(group.GetGroupType(), Groups::NoType);
    EXPECT_EQ(group.GetGroupName(), "NotSet");
    EXPECT_EQ(group.GetTypeName(), "NotSet");
    EXPECT_EQ(group.GetGroup(), Groups::A4PAGROUPNAME(13));
    EXPECT_TRUE(group.IsFinished());

    group.SetGroup(Groups::Bell);
    EXPECT_EQ(group.GetGroupName(), "Bell");
    // Twice over, Activate(true) on a typeless group replays its part from frame 0 and leaves it
    // finished and typeless.
    for (int i = 0; i < 2; ++i) {
        group.GetAnimation()->Update(1000);
        group.Activate(true);
        ExpectPlaying(group.GetAnimation(), "Bell");
        EXPECT_TRUE(group.IsFinished());
        EXPECT_EQ(group.GetGroupType(), Groups::NoType);
    }
}

TEST_F(TangramObjectsTest, AGroupGoesFromOutlineThroughHighlightAndSolvedBackToItsPart)
{
    PAGroup group(nullptr, new bv::TileAnimation(paData_.get()));
    group.SetGroup(Groups::Sail);
    group.Activate(true);
    ExpectPlaying(group.GetAnimation(), "Sail");

    group.GetAnimation()->Update(1000);
    // Giving a type shows that type's outline and clears the finished flag.
    group.SetGroupType(Groups::TopSail);
    EXPECT_EQ(group.GetTypeName(), "TopSail");
    ExpectPlaying(group.GetAnimation(), "TopSail");
    EXPECT_FALSE(group.IsFinished());

    group.Highlight(true);
    ExpectPlaying(group.GetAnimation(), "TopSail_Highlight");
    EXPECT_FALSE(group.IsFinished());
    group.Highlight(false);
    ExpectPlaying(group.GetAnimation(), "TopSail");
    EXPECT_FALSE(group.IsFinished());

    // The first Activate(true) on a typed group shows the solved "_CA" sequence and marks it
    // finished; a second one goes on to the group's part.
    group.Activate(true);
    ExpectPlaying(group.GetAnimation(), "TopSail_CA");
    EXPECT_TRUE(group.IsFinished());
    group.Activate(true);
    ExpectPlaying(group.GetAnimation(), "Sail");

    // Activate(false) takes it back to the outline and unfinished.
    group.Activate(false);
    ExpectPlaying(group.GetAnimation(), "TopSail");
    EXPECT_FALSE(group.IsFinished());
}

TEST_F(TangramObjectsTest, TheMapNamesTheCrowsnestOutlineWithoutItsLines)
{
    PAGroup group(nullptr, new bv::TileAnimation(paData_.get()));
    group.SetGroup(Groups::CrowsnestGroup);
    // The map names this type "CrowsnestNoLine", a name that differs from the enum's spelling.
    group.SetGroupType(Groups::CrowsnestSplit_NoLine);
    EXPECT_EQ(group.GetTypeName(), "CrowsnestNoLine");
    ExpectPlaying(group.GetAnimation(), "CrowsnestNoLine");
}

TEST_F(TangramObjectsTest, AnAreaCompletesAtDepthFourAndHidesItsPiece)
{
    PlaceableArea area(new bv::TileAnimation(overlayData_.get()), "Sail_Main", game::A4PA::Sail_Main);
    // A fresh area counts its answer and holds no piece.
    EXPECT_TRUE(area.GetCountAnswer());
    EXPECT_EQ(area.GetPlacedObject(), nullptr);
    area.GetAnimation()->SetPosition(bv::Vector3(Fixed(100), Fixed(50), Fixed(0)));

    // The empty look sits at depth 3.
    area.Activate(false);
    ExpectPlaying(area.GetAnimation(), "Sail_Main");
    EXPECT_EQ(area.GetAnimation()->GetPosition().z, Fixed(3));
    EXPECT_FALSE(area.IsCompleted());
    // The drop point is the area's position plus PAOrigin: (100 + 7, 50 + 9) = (107, 59); width
    // and height come from the 48 by 24 hotspot.
    EXPECT_EQ(area.GetPAPosition(), bv::Vector2(Fixed(107), Fixed(59)));
    EXPECT_EQ(area.GetPixelWidth(), Fixed(48));
    EXPECT_EQ(area.GetPixelHeight(), Fixed(24));

    area.Highlight(true);
    ExpectPlaying(area.GetAnimation(), "Sail_Main_Highlight");
    area.Highlight(false);
    ExpectPlaying(area.GetAnimation(), "Sail_Main");

    TangramObject piece(new bv::TileAnimation(pieceData_.get()), "Top_Sail_Trap", game::A4Types::Top_Sail_Trap);
    area.SetPlacedObject(&piece);
    // A piece that is not placed stays visible; the placed one goes.
    TangramObject other(new bv::TileAnimation(pieceData_.get()), "Top_Sail_Trap", game::A4Types::Top_Sail_Trap);
    // Completing moves the area to depth 4 with x unchanged, and hides only the piece it was
    // given; the second piece of the same type stays visible.
    area.Activate(true);
    ExpectPlaying(area.GetAnimation(), "Sail_Main_Completed");
    EXPECT_EQ(area.GetAnimation()->GetPosition().z, Fixed(4));
    EXPECT_EQ(area.GetAnimation()->GetPosition().x, Fixed(100));
    EXPECT_TRUE(area.IsCompleted());
    EXPECT_FALSE(piece.GetAnimation()->IsVisible());
    EXPECT_TRUE(other.GetAnimation()->IsVisible());
}

TEST_F(TangramObjectsTest, APieceHidesWhateverTheArgumentAndHighlights)
{
    // A piece hides on Activate whether the argument is true or false.
    for (bool argument : {false, true}) {
        SCOPED_TRACE(argument);
        TangramObject piece(new bv::TileAnimation(pieceData_.get()), "Top_Sail_Trap", game::A4Types::Top_Sail_Trap);
        EXPECT_TRUE(piece.GetAnimation()->IsVisible());
        piece.Activate(argument);
        EXPECT_FALSE(piece.GetAnimation()->IsVisible());
    }
    TangramObject piece(new bv::TileAnimation(pieceData_.get()), "Top_Sail_Trap", game::A4Types::Top_Sail_Trap);
    piece.Highlight(true);
    ExpectPlaying(piece.GetAnimation(), "Top_Sail_Trap_Highlight");
    piece.Highlight(false);
    ExpectPlaying(piece.GetAnimation(), "Top_Sail_Trap");

    piece.SetPosition(bv::Vector3(Fixed(5), Fixed(6), Fixed(2)));
    // Setting a 2D position keeps the depth from the earlier 3D one, so z stays 2.
    piece.SetPosition(bv::Vector2(Fixed(30), Fixed(40)));
    EXPECT_EQ(piece.GetPosition(), bv::Vector2(Fixed(30), Fixed(40)));
    EXPECT_EQ(piece.GetAnimation()->GetPosition().z, Fixed(2));
}

TEST_F(TangramObjectsTest, SizeToScalesTheHotspotToTheGivenHeightAndWidth)
{
    TangramObject piece(new bv::TileAnimation(pieceData_.get()), "Top_Sail_Trap", game::A4Types::Top_Sail_Trap);
    // Puts the plain sequence in place, so the height is read from its 20-pixel hotspot.
    piece.Highlight(false);
    EXPECT_EQ(piece.GetHeight(), Fixed(20));
    // Height then width: the vertical scale is 10 / 20 = 0.5, the horizontal one 10 / 40 = 0.25,
    // and the scaled height reads 10.
    piece.SizeTo(Fixed(10), Fixed(10));
    EXPECT_EQ(piece.GetAnimation()->GetVScale(), Fixed(0.5));
    EXPECT_EQ(piece.GetAnimation()->GetHScale(), Fixed(0.25));
    EXPECT_EQ(piece.GetHeight(), Fixed(10));
}

TEST(A4PA, AreaNumbersReadAsTheirOutlineNames)
{
    EXPECT_EQ(game::A4Names::GetPaName(game::A4PA::Porthole_Hex), "Porthole_Hex");
    // Two area numbers map to one outline name.
    EXPECT_EQ(game::A4Names::GetPaName(game::A4PA::Porthole_Hex2), "Porthole_Hex");
    EXPECT_EQ(game::A4Names::GetPaName(game::A4PA::Sail_Main), "Sail_Main");
    EXPECT_EQ(game::A4Names::GetPaName(game::A4PA::Bot_Sail_UpRect_4_NoLine), "Bot_Sail_UpRect_4_NoLine");
    EXPECT_EQ(game::A4Names::GetPaName(game::A4PA::Cannon_Shape), "Cannon_Shape");
}

}  // namespace
