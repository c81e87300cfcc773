/*
 * Verifies PathRegistry, a singleton built once from the device's folder settings. Create copies
 * the base, cart and player-data folders and adds asset subfolder names onto the title folder to
 * make search lists. It also creates the player-data folder. GetAppPath asks the device again on
 * each call. FindFile tries the name as given, then each folder from the back of a list, and
 * reports the first match that exists. TearDown destroys the instance, so each test's Create
 * builds a fresh one from that test's device setup.
 */
#include "engine/foundation/PathRegistry.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

using bv::PathRegistry;
using bvtest::TempDir;

namespace {

// Expected search lists compare as whole vectors, order included.
typedef std::vector<std::string> Folders;

class PathRegistryTest : public bvtest::DeviceTest {
protected:
    void TearDown() override
    {
        PathRegistry::Destroy();
        bvtest::DeviceTest::TearDown();
    }
};

TEST_F(PathRegistryTest, IsBuiltFromThePlatformsFolders)
{
    bvtest::DeviceTree tree;
    device::SetCurrentPlayer(4);
    device::SetGamePackageID("PIRATE-TITLE-PACKAGE-01");
    PathRegistry::Create();
    const PathRegistry* r = PathRegistry::sm_pInstance;
    ASSERT_NE(r, nullptr);
    const std::string app = tree.Folders().title;
    // Player data is the playerData folder, then the current player number, then the package ID:
    // player 4 gives .../4/PIRATE-TITLE-PACKAGE-01.
    const std::string data = tree.Folders().playerData + "/4/PIRATE-TITLE-PACKAGE-01";
    EXPECT_EQ(r->m_basePath, tree.Folders().base);
    EXPECT_EQ(r->m_cartPath, tree.Folders().cart);
    EXPECT_EQ(r->m_playerDataPath, data);
    EXPECT_TRUE(TempDir::Exists(data));
    EXPECT_EQ(r->m_streamingSoundExtension, ".ogg");
    EXPECT_EQ(r->m_memorySoundExtension, ".wav");
    EXPECT_EQ(r->m_worldPaths, Folders{app + "/Worlds"});
    EXPECT_EQ(r->m_modelPaths, Folders{app + "/Models"});
    EXPECT_EQ(r->m_animDataPaths, Folders{app + "/AnimData"});
    // Audio is the only list with several folders. Because FindFile searches from the last entry,
    // Memory is tried first and Audio last.
    EXPECT_EQ(r->m_audioPaths, (Folders{app + "/Audio", app + "/Audio/Music", app + "/Audio/SFX",
                                        app + "/Audio/Dialogue", app + "/Audio/Memory"}));
    EXPECT_EQ(r->m_texturePaths, Folders{app + "/Textures"});
    EXPECT_EQ(r->m_scriptPaths, Folders{app + "/Scripts"});
    EXPECT_EQ(r->m_fontPaths, Folders{app + "/Fonts"});
    EXPECT_EQ(r->m_levelPaths, Folders{app + "/Levels"});
    // Saves go only to the player-data folder.
    EXPECT_EQ(r->m_savePaths, Folders{data});
    EXPECT_EQ(r->GetAppPath(), app);
    EXPECT_EQ(r->GetDownloadPath(), tree.Folders().downloads);
}

TEST_F(PathRegistryTest, FoldersThePlatformCannotSupplyStayEmpty)
{
    PathRegistry::Create();
    const PathRegistry* r = PathRegistry::sm_pInstance;
    // With no DeviceTree the platform supplies no folders, so the plain paths stay empty. Each
    // list still gets its suffix on an empty title, so Textures becomes "/Textures" and the save
    // list holds one empty string.
    EXPECT_TRUE(r->m_basePath.empty());
    EXPECT_TRUE(r->m_cartPath.empty());
    EXPECT_TRUE(r->m_playerDataPath.empty());
    EXPECT_EQ(r->m_texturePaths, Folders{"/Textures"});
    EXPECT_EQ(r->m_savePaths, Folders{""});
    EXPECT_TRUE(r->GetAppPath().empty());
}

TEST_F(PathRegistryTest, TheAppFolderIsAskedAnewEachTime)
{
    bvtest::DeviceTree tree;
    PathRegistry::Create();
    device::DeviceFolders moved = tree.Folders();
    moved.title = tree.Root() + "/Elsewhere";
    device::SetFolders(moved);
    // GetAppPath reflects the moved title at once.
    EXPECT_EQ(PathRegistry::sm_pInstance->GetAppPath(), moved.title);
    // The lists keep the folders of the construction.
    EXPECT_EQ(PathRegistry::sm_pInstance->m_texturePaths, Folders{tree.Title("Textures")});
}

TEST_F(PathRegistryTest, CreateKeepsTheFirstAndDestroyIsSafeTwice)
{
    PathRegistry::Create();
    PathRegistry* first = PathRegistry::sm_pInstance;
    // The added folder survives the second Create, which shows that Create returned without
    // rebuilding the lists.
    first->m_fontPaths.push_back("/extra");
    PathRegistry::Create();
    EXPECT_EQ(PathRegistry::sm_pInstance, first);
    EXPECT_EQ(first->m_fontPaths.size(), 2u);
    PathRegistry::Destroy();
    EXPECT_EQ(PathRegistry::sm_pInstance, nullptr);
    // Destroying again with no instance is harmless.
    PathRegistry::Destroy();
}

TEST_F(PathRegistryTest, FindFileSearchesTheNameThenTheFoldersFromTheLast)
{
    bvtest::DeviceTree tree;
    const std::string a = tree.Root() + "/A";
    const std::string b = tree.Root() + "/B";
    TempDir::WriteFile(a + "/both.tex", std::string("a"));
    TempDir::WriteFile(b + "/both.tex", std::string("b"));
    TempDir::WriteFile(a + "/only-a.tex", std::string("a"));
    TempDir::WriteFile(a + "/sub/deep.tex", std::string("a"));
    // Files in the working folder are reached by relative names, which FindFile tries before any
    // folder in the list.
    TempDir::WriteFile(tree.WorkFolder() + "/local.tex", std::string("w"));
    TempDir::WriteFile(tree.WorkFolder() + "/only-a.tex", std::string("w"));

    struct Case {
        const char* what;
        Folders folders;
        std::string name;
        bool result;
        std::string found;
    };
    // A folder path exists as given, so it counts as found even with an empty list. Otherwise an
    // empty list finds nothing.
    const Case cases[] = {
        {"last folder first", {a, b}, "both.tex", true, b + "/both.tex"},
        {"order reversed", {b, a}, "both.tex", true, a + "/both.tex"},
        {"earlier folder when the later lacks it", {a, b}, "sub/deep.tex", true, a + "/sub/deep.tex"},
        {"absolute name itself", {b}, a + "/only-a.tex", true, a + "/only-a.tex"},
        {"relative to the working folder", {a}, "local.tex", true, "local.tex"},
        {"the name itself wins over the folders", {a}, "only-a.tex", true, "only-a.tex"},
        {"a folder counts as found", {}, a, true, a},
        {"empty list", {}, "both.tex", false, ""},
        {"found nowhere", {a, b}, "none.tex", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // found starts non-empty, so the test shows it is cleared to empty on failure.
        std::string found = "stale";
        EXPECT_EQ(PathRegistry::FindFile(c.folders, c.name, found), c.result);
        EXPECT_EQ(found, c.found);
    }
}

}  // namespace
