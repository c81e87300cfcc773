// The damage report: a damaged file's lines are those naming it as a whole
// word in a form the intact run never printed; ordinary lines only mark it
// reached; one line, none (silent or not reached) and several different
// lines are told apart.

#include "tools/damage/DamageReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bvdamage::DamageReport;

// NameOf drops the directory and the extension. Names matches a name only as a whole word: a
// following digit or a leading letter spoils the match, while a dot or bracket ends it. Form swaps
// each known name for "<name>".
TEST(DamageReport, NamesAndForms)
{
    EXPECT_EQ(DamageReport::NameOf("AnimData/M6_TapDubloon.anim"), "M6_TapDubloon");
    EXPECT_EQ(DamageReport::NameOf("PlayerData/0/P/SaveGame.bin"), "SaveGame");
    EXPECT_TRUE(DamageReport::Names("ANIM: [A7_Number1] control file not found", "A7_Number1"));
    EXPECT_FALSE(DamageReport::Names("ANIM: [A7_Number10] control file not found", "A7_Number1"));
    EXPECT_FALSE(DamageReport::Names("XA7_Number1 y", "A7_Number1"));
    EXPECT_TRUE(DamageReport::Names("Playing audio file: SFX_Shimmer.ogg", "SFX_Shimmer"));

    const DamageReport report({"M1_Background", "SFX_Shimmer"});
    EXPECT_EQ(report.Form("Load animation: M1_Background\n"), "Load animation: <name>\n");
    EXPECT_EQ(report.Form("play SFX_Shimmer.ogg at 12"), "play <name>.ogg at 12");
}

TEST(DamageReport, CountsTheLinesOnlyDamageBringsOut)
{
    DamageReport report({"M1_Background", "A7_Number1", "QTTV0014", "QTTV0015", "M6_ScreenWipe"});
    // The baseline fixes which forms are ordinary, here "Load animation: <name>\n" and "Playing
    // audio file: <name>\n". A run line in one of those forms only marks its file reached. Any
    // other form naming the file counts as a damage line.
    report.AddBaseline({"Load animation: M1_Background\n", "Playing audio file: QTTV0015\n", "iOldGrade = 0\n"});
    report.AddDamaged("AnimData/A7_Number1.anim", "deleted");
    report.AddDamaged("Audio/QTTV0014.ogg", "emptied");
    report.AddDamaged("AnimData/M6_ScreenWipe.anim", "truncated");
    // QTTV0099 appears in no run line, so it ends up not reached.
    report.AddDamaged("Audio/QTTV0099.ogg", "bit-flipped");
    report.AddRun({
        "Load animation: A7_Number1\n",
        "ANIM: [A7_Number1] control file not found\n",
        "A7: shape A7_Number1 cannot be traced\n",
        "ANIM: [A7_Number1] control file not found\n",
        "Playing audio file: QTTV0014\n",
        "Load animation: M6_ScreenWipe\n",
        "ANIM: [M6_ScreenWipe] sequence 0 past end of file\n",
    });
    const std::vector<DamageReport::FileLines>& files = report.Files();
    // Files are read in the order AddDamaged added them. A7_Number1 has two different damage
    // lines, one of them seen twice. QTTV0014 printed only its baseline-form line, so it is
    // reached yet silent. M6_ScreenWipe has one new line.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].lines.size(), 2u);
    EXPECT_EQ(files[0].lines.at("ANIM: [A7_Number1] control file not found\n"), 2u);
    EXPECT_TRUE(files[1].lines.empty());
    EXPECT_TRUE(files[1].reached);
    EXPECT_EQ(files[2].lines.size(), 1u);
    EXPECT_TRUE(files[3].lines.empty());
    EXPECT_FALSE(files[3].reached);

    const std::string text = report.Write();
    // The summary totals these four files: one with one line, one silent, one with several lines
    // and one not reached.
    EXPECT_NE(text.find("AnimData/A7_Number1.anim (deleted): 2 line(s)  MANY\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    2x ANIM: [A7_Number1] control file not found\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Audio/QTTV0014.ogg (emptied): 0 line(s)  SILENT\n"), std::string::npos) << text;
    EXPECT_NE(text.find("AnimData/M6_ScreenWipe.anim (truncated): 1 line(s)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Audio/QTTV0099.ogg (bit-flipped): 0 line(s)  (not reached)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("damaged files: 4; one line: 1; silent though used: 1; several different lines: 1; "
                        "not reached: 1\n"),
              std::string::npos)
        << text;
}

TEST(DamageReport, AnAliasNamesTheFileAndASharedNameIsFlagged)
{
    DamageReport report({"A2_Rock"});
    report.AddBaseline({"Load animation: A2_Rock\n"});
    // The third argument gives an alias, so "SAVE:" names SaveGame.bin even though its NameOf is
    // "SaveGame".
    report.AddDamaged("Data/0/P/SaveGame.bin", "bit-flipped", "SAVE");
    // Both A2_Rock files share NameOf "A2_Rock", so each is flagged, and the one ANIM line counts
    // for each of them.
    report.AddDamaged("AnimData/A2_Rock.anim", "emptied");
    report.AddDamaged("AnimData/A2_Rock.tex", "deleted");
    report.AddRun({"SAVE: no whole record of this title on file; starting a new one\n",
                   "ANIM: [A2_Rock] control file shorter than its header\n"});
    const std::vector<DamageReport::FileLines>& files = report.Files();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].lines.size(), 1u);
    EXPECT_FALSE(files[0].sharesName);
    EXPECT_TRUE(files[1].sharesName);
    EXPECT_TRUE(files[2].sharesName);
    EXPECT_NE(report.Write().find("AnimData/A2_Rock.tex (deleted): 1 line(s)  (another damaged file has its name)\n"),
              std::string::npos)
        << report.Write();
}

}  // namespace
