/*
 * Tests a singleton download manager that scans the current player's installed package folders and
 * reads each package's id from its meta.inf. It appends every valid package's Files folder to the
 * end of each list in the PathRegistry singleton, so lookups reach package files before the
 * title's own. The fixture builds a fresh fake device tree for each test and selects player 1.
 * TearDown destroys both singletons, so each test's Create starts from nothing. Tests that inspect
 * folders create the registry before the manager, and Lists and Snapshot let a test compare all
 * nine registry lists at once.
 */
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/PathRegistry.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

using bv::DownloadManager;
using bv::PathRegistry;
using bvtest::TempDir;

namespace {

// One registry search list. The precedence test shows that FindFile takes a match in a later entry
// over one in an earlier entry.
typedef std::vector<std::string> Folders;

// Package ids: the six characters from 16 on identify the package.
const char* const kSkinId = "PKG-0000-0000-00SKIN01";
// The six characters from index 16 are "MUSC01". The "-EXTRA" tail is ignored, so an id may be
// longer than 22 characters.
const char* const kMusicId = "PKG-0000-0000-00MUSC01-EXTRA";

// Every test runs against a throwaway device tree, so installed packages and title folders exist
// only for that test.
class DownloadManagerTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        tree.reset(new bvtest::DeviceTree());
        // Only packages installed for this player are scanned, and
        // OnlyTheCurrentPlayersPackagesCount relies on player 1 being current.
        device::SetCurrentPlayer(1);
    }
    void TearDown() override
    {
        // Destroy is also called when a test never created the manager; the first test shows a
        // second Destroy is harmless.
        DownloadManager::Destroy();
        PathRegistry::Destroy();
        // The tree is dropped only after both singletons are gone, so they never outlive the
        // folders they point at.
        tree.reset();
        bvtest::DeviceTest::TearDown();
    }
    // Every list the manager appends to, in its order.
    static std::vector<const Folders*> Lists(const PathRegistry* r)
    {
        // Holds all nine lists the manager appends to. The precedence test checks every one of
        // them, so adding a list to the manager means adding it here.
        return {&r->m_worldPaths,  &r->m_modelPaths, &r->m_animDataPaths, &r->m_audioPaths, &r->m_texturePaths,
                &r->m_scriptPaths, &r->m_fontPaths,  &r->m_levelPaths,    &r->m_savePaths};
    }
    // Copies each list by value, so a later snapshot compared against this one reveals any entry
    // the manager appended.
    static std::vector<Folders> Snapshot(const PathRegistry* r)
    {
        std::vector<Folders> out;
        for (const Folders* list : Lists(r))
            out.push_back(*list);
        return out;
    }

    std::unique_ptr<bvtest::DeviceTree> tree;
};

// With no packages installed, the manager reports nothing and leaves every registry list exactly
// as created.
TEST_F(DownloadManagerTest, NoPackagesLeaveTheRegistryAlone)
{
    PathRegistry::Create();
    const std::vector<Folders> before = Snapshot(PathRegistry::sm_pInstance);
    DownloadManager* m = DownloadManager::Create();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(DownloadManager::Get(), m);
    EXPECT_EQ(m->GetPackageCount(), 0u);
    EXPECT_FALSE(m->IsDownloaded("SKIN01"));
    // An empty short id matches nothing, even with no packages to compare against.
    EXPECT_FALSE(m->IsDownloaded(""));
    EXPECT_EQ(m->GetPath("SKIN01"), nullptr);
    EXPECT_EQ(Snapshot(PathRegistry::sm_pInstance), before);
    // Create on a live instance returns that same instance rather than building a second one.
    EXPECT_EQ(DownloadManager::Create(), m);
    DownloadManager::Destroy();
    EXPECT_EQ(DownloadManager::Get(), nullptr);
    DownloadManager::Destroy();
}

// Registration order follows the short id rather than the installed-list order: the package with
// the greater id is appended last, and so it is searched first.
TEST_F(DownloadManagerTest, PackageFilesTakePrecedenceGreatestIdFirst)
{
    // Listed with the greater id first: registration goes by id, not by list order.
    const std::string music = tree->MakePackage(1, "music", kMusicId, "Sea Shanties", true);
    const std::string skin = tree->MakePackage(1, "skin", kSkinId, "Captain Skin", true);
    // The installed list names the skin first, although its id "SKIN01" sorts after "MUSC01".
    device::SetInstalledPackages(1, {skin, music});
    for (const std::string& where : {tree->Title("Textures"), music + "/Files", skin + "/Files"})
        TempDir::WriteFile(where + "/Sail.tex", where);
    TempDir::WriteFile(skin + "/Files/Hat.tex", std::string("skin"));
    TempDir::WriteFile(tree->Title("Textures/Deck.tex"), std::string("title"));

    PathRegistry::Create();
    DownloadManager* m = DownloadManager::Create();
    EXPECT_EQ(m->GetPackageCount(), 2u);
    EXPECT_TRUE(m->IsDownloaded("SKIN01"));
    EXPECT_TRUE(m->IsDownloaded("MUSC01"));
    // Lookups match only the six-character short id, so the full package id is not found.
    EXPECT_FALSE(m->IsDownloaded(kSkinId));
    EXPECT_STREQ(m->GetPath("SKIN01"), skin.c_str());
    EXPECT_STREQ(m->GetPath("MUSC01"), music.c_str());

    const PathRegistry* r = PathRegistry::sm_pInstance;
    for (const Folders* list : Lists(r)) {
        ASSERT_GE(list->size(), 3u);
        // "MUSC01" < "SKIN01": the skin package comes last and is searched first.
        EXPECT_EQ((*list)[list->size() - 2], music + "/Files");
        // The skin package sorts last, so it is appended after the music package in every list.
        EXPECT_EQ(list->back(), skin + "/Files");
    }
    // Seven entries are the registry's own five audio folders plus one Files folder per package.
    EXPECT_EQ(r->m_audioPaths.size(), 7u);
    std::string found;
    // Of the three copies, the one in the last-appended folder (the skin package) wins.
    ASSERT_TRUE(PathRegistry::FindFile(r->m_texturePaths, "Sail.tex", found));
    EXPECT_EQ(found, skin + "/Files/Sail.tex");
    // Deck.tex exists only in the title folder, so the search falls through both packages to it.
    ASSERT_TRUE(PathRegistry::FindFile(r->m_texturePaths, "Deck.tex", found));
    EXPECT_EQ(found, tree->Title("Textures/Deck.tex"));
    // A package's Files folder goes into every list, so even the font list finds a texture file
    // that sits in a package.
    ASSERT_TRUE(PathRegistry::FindFile(r->m_fontPaths, "Hat.tex", found));
    EXPECT_EQ(found, skin + "/Files/Hat.tex");
}

// Folders that are missing, lack meta.inf, have no id, or have an id shorter than 22 characters
// are each skipped. None of these cases counts as a package, and none of them logs anything.
TEST_F(DownloadManagerTest, MalformedPackagesArePassedOverSilently)
{
    const std::string good = tree->MakePackage(1, "good", kSkinId, "Good", true);
    // A 22-character id is long enough: its characters from index 16 give the short id "QRSTUV".
    const std::string id22 = tree->MakePackage(1, "id22", "ABCDEFGHIJKLMNOPQRSTUV", "Exactly 22", true);
    const std::string id21 = tree->MakePackage(1, "id21", "ABCDEFGHIJKLMNOPQRSTU", "Only 21", true);
    const std::string noMeta = tree->Folders().downloads + "/1/nometa";
    TempDir::WriteFile(noMeta + "/Files/x.tex", std::string("x"));
    const std::string noId = tree->Folders().downloads + "/1/noid";
    TempDir::WriteFile(noId + "/meta.inf", std::string("ShortName=No id\n"));
    TempDir::WriteFile(noId + "/Files/x.tex", std::string("x"));
    const std::string missing = tree->Folders().downloads + "/1/not-there";
    device::SetInstalledPackages(1, {noMeta, id21, good, missing, noId, id22});

    PathRegistry::Create();
    DownloadManager* m = DownloadManager::Create();
    EXPECT_EQ(m->GetPackageCount(), 2u);
    EXPECT_TRUE(m->IsDownloaded("SKIN01"));
    EXPECT_TRUE(m->IsDownloaded("QRSTUV"));
    // A 21-character id is rejected outright rather than registered under a five-character short
    // id.
    EXPECT_FALSE(m->IsDownloaded("QRSTU"));
    // "QRSTUV" sorts before "SKIN01", so id22's folder comes before the good package's folder.
    EXPECT_EQ(PathRegistry::sm_pInstance->m_texturePaths,
              (Folders{tree->Title("Textures"), id22 + "/Files", good + "/Files"}));
    // Skipping a bad package is silent: no debug lines are written.
    EXPECT_TRUE(device::DebugLines().empty());
}

// Both packages share the short id "SKIN01". Both stay in the package list in install order, but
// the later one owns the id and is the only one whose folder is added.
TEST_F(DownloadManagerTest, ASecondPackageWithTheSameIdReplacesTheFirst)
{
    const std::string older = tree->MakePackage(1, "v1", "PKG-0000-0000-00SKIN01-V1", "Skin v1", true);
    const std::string newer = tree->MakePackage(1, "v2", "PKG-0000-0000-00SKIN01-V2", "Skin v2", true);
    device::SetInstalledPackages(1, {older, newer});
    PathRegistry::Create();
    DownloadManager* m = DownloadManager::Create();
    ASSERT_EQ(m->GetPackageCount(), 2u);
    EXPECT_STREQ(m->GetPackages()[0].shortName, "Skin v1");
    EXPECT_STREQ(m->GetPackages()[1].shortName, "Skin v2");
    EXPECT_STREQ(m->GetPath("SKIN01"), newer.c_str());
    // Only the newer package's Files folder follows the title folder; the older one's folder is
    // never appended.
    EXPECT_EQ(PathRegistry::sm_pInstance->m_modelPaths, (Folders{tree->Title("Models"), newer + "/Files"}));
}

// A package with no Files folder is still recorded with its path, but it appends nothing to any
// list.
TEST_F(DownloadManagerTest, APackageWithoutFilesIsPresentButAddsNoFolders)
{
    const std::string bare = tree->MakePackage(1, "trophy", "PKG-0000-0000-00TROPHY", "Trophy", false);
    device::SetInstalledPackages(1, {bare});
    PathRegistry::Create();
    DownloadManager* m = DownloadManager::Create();
    EXPECT_TRUE(m->IsDownloaded("TROPHY"));
    EXPECT_STREQ(m->GetPath("TROPHY"), bare.c_str());
    EXPECT_EQ(PathRegistry::sm_pInstance->m_levelPaths, Folders{tree->Title("Levels")});
}

// The package path is built as base plus (80 - base.size()) characters. The manager keeps only the
// first 63 characters of the path and the first 31 of the short name.
TEST_F(DownloadManagerTest, LongFolderAndShortNameAreCut)
{
    const std::string base = tree->Folders().downloads + "/1/";
    // Keeping the base under 50 characters puts the 63-character cut point inside the run of 'p's,
    // and it keeps the name length positive.
    ASSERT_LT(base.size(), 50u) << "temporary folder too deep for this test";
    const std::string longName = std::string(80 - base.size(), 'p');
    const std::string longFolder = tree->MakePackage(1, longName, kSkinId,
                                                     "A short name far longer than thirty-one characters", true);
    const std::string cut = longFolder.substr(0, 63);
    // The cut path is a package folder too, with its own Files.
    TempDir::WriteFile(cut + "/Files/Cut.tex", std::string("cut"));
    device::SetInstalledPackages(1, {longFolder});
    PathRegistry::Create();
    DownloadManager* m = DownloadManager::Create();
    ASSERT_TRUE(m->IsDownloaded("SKIN01"));
    ASSERT_EQ(m->GetPackageCount(), 1u);
    // The 49-character short name keeps its first 31 characters.
    EXPECT_STREQ(m->GetPackages()[0].shortName, "A short name far longer than th");
    EXPECT_EQ(std::string(m->GetPackages()[0].shortName).size(), 31u);
    EXPECT_EQ(std::string(m->GetPath("SKIN01")), cut);
    EXPECT_EQ(PathRegistry::sm_pInstance->m_texturePaths.back(), cut + "/Files");
}

// Packages installed for player 2 are ignored while player 1 is current.
TEST_F(DownloadManagerTest, OnlyTheCurrentPlayersPackagesCount)
{
    const std::string theirs = tree->MakePackage(2, "skin", kSkinId, "Theirs", true);
    device::SetInstalledPackages(2, {theirs});
    PathRegistry::Create();
    EXPECT_FALSE(DownloadManager::Create()->IsDownloaded("SKIN01"));
}

// The manager finds packages even when no PathRegistry exists. Calling FindDownloads again
// rebuilds the set instead of adding duplicates, so the count stays at 1.
TEST_F(DownloadManagerTest, WorksWithoutAPathRegistry)
{
    const std::string skin = tree->MakePackage(1, "skin", kSkinId, "Skin", true);
    device::SetInstalledPackages(1, {skin});
    DownloadManager* m = DownloadManager::Create();
    EXPECT_TRUE(m->IsDownloaded("SKIN01"));
    // Rebuilding finds the same set again.
    m->FindDownloads();
    EXPECT_EQ(m->GetPackageCount(), 1u);
    EXPECT_TRUE(m->IsDownloaded("SKIN01"));
}

}  // namespace
