/*
 * Checks the system services of the device layer: the power-on answers of CSystem, CSystemData,
 * CMicroDownloads and BaseUtils, and what they return once the device helpers have set players,
 * locale, cheats, folders, package IDs and installed packages. Folder paths come from one root
 * through FoldersUnder. The player data folder and the shared sound lookup are checked against
 * real temporary folders. CMetaInfo reads a key=value text file, with tables covering the
 * ProductId number rules and the line format. Reset returns each service to its power-on answer.
 */
#include "device/BaseUtils.h"
#include "device/CMetaInfo.h"
#include "device/CMicroDownloads.h"
#include "device/CSystem.h"
#include "device/CSystemData.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

using bvtest::TempDir;

namespace {

class SystemServices : public bvtest::DeviceTest {};

TEST_F(SystemServices, PowerOnAnswers)
{
    ZKP::CSystem system;
    EXPECT_EQ(system.GetCurrentPlayerID(), 0);
    EXPECT_EQ(system.GetLocale(), "en-us");
    EXPECT_FALSE(system.AreCheatsEnabled());

    CSystemData* data = CSystemData::Instance();
    // Instance returns the same object on every call.
    EXPECT_EQ(data, CSystemData::Instance());
    EXPECT_EQ(data->GetCurrentGamePackageID(), "TITLE-PACKAGE-00000001");
    // With no folders set, every path is empty, and audio and package lookups find nothing.
    EXPECT_TRUE(data->GetBasePath().empty());
    EXPECT_TRUE(data->GetCartPath().empty());
    EXPECT_TRUE(data->GetCurrentTitlePath().empty());
    EXPECT_TRUE(data->GetDownloadsPath().empty());
    EXPECT_TRUE(data->GetLocalDataPath(0, "PKG").empty());
    EXPECT_TRUE(data->FindAudio("Chime.ogg").empty());
    EXPECT_TRUE(ZKP::CMicroDownloads().get(0).empty());
}

TEST_F(SystemServices, TitleServicesAnswerWhatWasSetUntilTheReset)
{
    device::SetCurrentPlayer(3);
    device::SetLocale("en-gb");
    device::SetCheatsEnabled(true);
    {
        ZKP::CSystem system;
        EXPECT_EQ(system.GetCurrentPlayerID(), 3);
        EXPECT_EQ(system.GetLocale(), "en-gb");
        EXPECT_TRUE(system.AreCheatsEnabled());
    }
    // Reset brings player, locale and cheats back to their power-on answers.
    device::Reset();
    ZKP::CSystem system;
    EXPECT_EQ(system.GetCurrentPlayerID(), 0);
    EXPECT_EQ(system.GetLocale(), "en-us");
    EXPECT_FALSE(system.AreCheatsEnabled());
}

TEST_F(SystemServices, FoldersFollowTheLayoutUnderTheRoot)
{
    const device::DeviceFolders f = device::FoldersUnder("/dev-root");
    EXPECT_EQ(f.base, "/dev-root/Base");
    EXPECT_EQ(f.cart, "/dev-root/Cart");
    EXPECT_EQ(f.title, "/dev-root/Cart/Title");
    EXPECT_EQ(f.downloads, "/dev-root/Downloads");
    EXPECT_EQ(f.playerData, "/dev-root/Data");
    EXPECT_EQ(f.systemAudio, "/dev-root/Base/Audio");
    // An empty root gives empty paths, not paths hanging from "/".
    EXPECT_TRUE(device::FoldersUnder("").title.empty());

    // The folders set here are what the CSystemData getters return.
    device::SetFolders(f);
    CSystemData* data = CSystemData::Instance();
    EXPECT_EQ(data->GetBasePath(), f.base);
    EXPECT_EQ(data->GetCartPath(), f.cart);
    EXPECT_EQ(data->GetCurrentTitlePath(), f.title);
    EXPECT_EQ(data->GetDownloadsPath(), f.downloads);
    EXPECT_EQ(device::GetFolders().systemAudio, f.systemAudio);
}

TEST_F(SystemServices, PlayerDataFolderIsPerPlayerAndPackageAndExists)
{
    bvtest::DeviceTree tree;
    device::SetGamePackageID("MY-TITLE-PACKAGE-ID-0042");
    CSystemData* data = CSystemData::Instance();
    const Glib::ustring package = data->GetCurrentGamePackageID();
    EXPECT_EQ(package, "MY-TITLE-PACKAGE-ID-0042");
    // The path is playerData/<player>/<package>: here ".../Data/7/MY-TITLE-PACKAGE-ID-0042".
    const std::string path = data->GetLocalDataPath(7, package).raw();
    EXPECT_EQ(path, tree.Folders().playerData + "/7/MY-TITLE-PACKAGE-ID-0042");
    // The folder exists on disk after the call, so getting the path also creates it.
    EXPECT_TRUE(TempDir::Exists(path));
    // Player -1 does not map to player 7's folder.
    EXPECT_NE(data->GetLocalDataPath(-1, package), path);
}

TEST_F(SystemServices, SharedSoundsAreFoundByBareName)
{
    bvtest::DeviceTree tree;
    TempDir::WriteFile(tree.Folders().systemAudio + "/Chime.ogg", std::string("ogg"));
    CSystemData* data = CSystemData::Instance();
    // An empty package gives the player folder itself, with no trailing slash.
    EXPECT_EQ(data->GetLocalDataPath(0, "").raw(), tree.Folders().playerData + "/0");
    // Only a bare name is looked up in the shared audio folder; a relative path is not found even
    // when it would lead to the same file.
    EXPECT_EQ(data->FindAudio("Chime.ogg").raw(), tree.Folders().systemAudio + "/Chime.ogg");
    EXPECT_TRUE(data->FindAudio("Bell.ogg").empty());
    EXPECT_TRUE(data->FindAudio("").empty());
    EXPECT_TRUE(data->FindAudio("../Audio/Chime.ogg").empty());
}

TEST_F(SystemServices, FileExistsForFilesAndFolders)
{
    TempDir dir;
    TempDir::WriteFile(dir / "a.txt", std::string("a"));
    BaseUtils* utils = BaseUtils::Instance();
    EXPECT_TRUE(utils->FileExists(dir / "a.txt"));
    // A folder counts as existing too.
    EXPECT_TRUE(utils->FileExists(dir.Path()));
    EXPECT_FALSE(utils->FileExists(dir / "b.txt"));
    // An empty path does not exist.
    EXPECT_FALSE(utils->FileExists(""));
}

TEST_F(SystemServices, MetaInfoRoundTripsThroughItsTextFile)
{
    TempDir dir;
    const std::string folder = dir / "pkg";
    device::MetaInfoText text;
    text.packageId = "0123456789ABCDEFGHIJKLMN";
    text.shortName = "Pirate Skin";
    text.partNumber = "PN-77";
    text.packageVersion = "2.1";
    // Above the signed 32-bit maximum, so it must be read as unsigned.
    text.productId = 4000000000u;
    ASSERT_TRUE(device::WriteMetaInfo(folder, text));
    ZKP::CMetaInfo meta(folder);
    EXPECT_TRUE(meta.IsValid());
    EXPECT_EQ(meta.GetPackageId(), text.packageId);
    EXPECT_EQ(meta.GetShortName(), text.shortName);
    EXPECT_EQ(meta.GetPartNumber(), text.partNumber);
    EXPECT_EQ(meta.GetPackageVersion(), text.packageVersion);
    EXPECT_EQ(meta.GetProductId(), text.productId);
}

TEST_F(SystemServices, MetaInfoProductIdIsAnUnsignedDecimalOr0)
{
    TempDir dir;
    const struct {
        const char* text;
        uint32_t id;
    } cases[] = {
        {"42", 42},         {"4294967295", 4294967295u}, {"4294967296", 0}, {"", 0},
        {"-1", 0},          {"0x10", 0},                 {"12a", 0},        {" 7", 0},
        {"00000000012", 0}, {"0000000012", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // PackageId is always present, so the file is valid and only the ProductId parsing varies.
        TempDir::WriteFile(dir / "meta.inf", std::string("PackageId=P\nProductId=") + c.text + "\n");
        ZKP::CMetaInfo meta(dir.Path());
        EXPECT_TRUE(meta.IsValid());
        EXPECT_EQ(meta.GetProductId(), c.id);
    }
}

TEST_F(SystemServices, MetaInfoReadsTheTextFormat)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        const char* id;
        const char* shortName;
    };
    const Case cases[] = {
        {"crlf, comments, unknown keys", "# x\r\nPackageId=ID-1\r\n\r\nColour=red\r\nShortName= two words \r\n", true,
         "ID-1", " two words "},
        {"last repeat wins", "PackageId=A\nPackageId=B=C\n", true, "B=C", ""},
        {"no id", "ShortName=Orphan\n", false, "", "Orphan"},
        {"empty id", "PackageId=\n", false, "", ""},
        {"no equals sign", "PackageId\n", false, "", ""},
        {"empty file", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::WriteFile(dir / "meta.inf", c.text);
        ZKP::CMetaInfo meta(dir.Path());
        EXPECT_EQ(meta.IsValid(), c.valid);
        EXPECT_EQ(meta.GetPackageId(), c.id);
        EXPECT_EQ(meta.GetShortName(), c.shortName);
    }
    // A folder with no meta file is invalid and has empty fields.
    ZKP::CMetaInfo missing(dir / "nowhere");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.GetPackageId().empty());
}

TEST_F(SystemServices, InstalledPackagesAreListedPerPlayerInTheGivenOrder)
{
    // Paths are returned in the given order, and one that does not exist is not filtered out.
    device::SetInstalledPackages(2, {"/z", "/a", "/missing"});
    device::SetInstalledPackages(5, {"/other"});
    ZKP::CMicroDownloads downloads;
    const std::vector<Glib::ustring> two = downloads.get(2);
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[0], "/z");
    EXPECT_EQ(two[1], "/a");
    EXPECT_EQ(two[2], "/missing");
    EXPECT_EQ(downloads.get(5).size(), 1u);
    EXPECT_TRUE(downloads.get(0).empty());
    device::Reset();
    // The same object sees the reset, so each get reads the device state when called.
    EXPECT_TRUE(downloads.get(2).empty());
}

}  // namespace
