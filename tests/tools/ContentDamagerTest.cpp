// Damaged content copies: the same seed damages the same files the same way,
// byte for byte, and another seed others; a tenth of the files (at least
// one) is damaged, each in one of the four ways, dot files never; a kind
// removes all its files and nothing else; save damage touches only save
// records.

#include "tools/damage/ContentDamager.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using bvdamage::ContentDamager;
using bvtest::TempDir;

/// A folder of n files in two kinds, each 200 distinct bytes, and a dot file.
void MakeTitle(const std::string& folder, int n)
{
    // Byte b of file i is (i*7 + b) mod 256, so file 0 starts 0,1,2 and file 1 starts 7,8,9. Files
    // at the same size still differ, and a damaged file cannot turn into another file's bytes by
    // chance.
    for (int i = 0; i < n; ++i) {
        std::string bytes;
        for (int b = 0; b < 200; ++b)
            bytes += char((i * 7 + b) & 0xFF);
        // Even i goes to AnimData as .anim and odd i to Audio as .ogg. With n = 10 that makes five
        // of each kind, which the kind test counts on.
        TempDir::WriteFile(folder + (i % 2 == 0 ? "/AnimData/A" : "/Audio/S") + std::to_string(i) +
                               (i % 2 == 0 ? ".anim" : ".ogg"),
                           bytes);
    }
    // A dot file, which damage must leave alone. The first test checks that it is still in the
    // copy.
    TempDir::WriteFile(folder + "/.stamp", "x");
}

/// Every file's bytes by relative path.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    // Keys are relative paths with forward slashes, so they compare equal to Damaged::path, and
    // snapshots of different folders can be compared as maps.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out[std::filesystem::relative(e.path(), folder).generic_string()] = TempDir::ReadFile(e.path().string());
    return out;
}

struct Made {
    std::vector<ContentDamager::Damaged> damaged;
    std::map<std::string, std::string> files;
};

// Each call copies the title to dir/name and builds a fresh damager from the seed. Two calls with
// one seed therefore start from the same bytes and the same state, which is what makes their
// results comparable.
Made Damage(const TempDir& dir, const std::string& title, uint64_t seed, const std::string& name)
{
    std::string error;
    const std::string out = dir / name;
    EXPECT_TRUE(ContentDamager::Copy(title, out, error)) << error;
    ContentDamager damager(seed);
    Made m;
    // Share 0.1: a tenth of the copy's files.
    m.damaged = damager.DamageShare(out, 0.1);
    m.files = Snapshot(out);
    return m;
}

TEST(ContentDamager, ASeedDamagesATenthOfTheFilesTheSameWayEveryTime)
{
    TempDir dir;
    const std::string title = dir / "Title";
    MakeTitle(title, 60);
    const std::map<std::string, std::string> intact = Snapshot(title);
    const Made a = Damage(dir, title, 7, "a");
    const Made b = Damage(dir, title, 7, "b");
    const Made c = Damage(dir, title, 8, "c");

    // 60 content files at a tenth give 6. The .stamp file is in the snapshot but is never damaged.
    ASSERT_EQ(a.damaged.size(), 6u);
    EXPECT_EQ(a.files, b.files);
    EXPECT_NE(a.files, c.files);
    // The source title is unchanged: only the copy is damaged.
    EXPECT_EQ(Snapshot(title), intact);
    EXPECT_EQ(a.files.count(".stamp"), 1u);
    std::set<std::string> damaged;
    for (const ContentDamager::Damaged& d : a.damaged) {
        SCOPED_TRACE(d.path);
        damaged.insert(d.path);
        // at() requires each listed path to have been in the original title.
        const std::string& was = intact.at(d.path);
        const auto now = a.files.find(d.path);
        switch (d.kind) {
        case ContentDamager::kDelete:
            EXPECT_EQ(now, a.files.end());
            break;
        case ContentDamager::kEmpty:
            ASSERT_NE(now, a.files.end());
            EXPECT_TRUE(now->second.empty());
            break;
        // A truncated file keeps a non-empty, strictly shorter prefix of its original bytes.
        case ContentDamager::kTruncate:
            ASSERT_NE(now, a.files.end());
            EXPECT_GE(now->second.size(), 1u);
            EXPECT_LT(now->second.size(), was.size());
            EXPECT_EQ(now->second, was.substr(0, now->second.size()));
            break;
        case ContentDamager::kBitFlip: {
            ASSERT_NE(now, a.files.end());
            ASSERT_EQ(now->second.size(), was.size());
            // A bit flip keeps the size, and the change must show within the first 64 bytes.
            EXPECT_NE(now->second.substr(0, 64), was.substr(0, 64));
            break;
        }
        }
    }
    // The files not listed are as they were.
    for (const auto& f : intact) {
        // Every file not listed must still exist with its original bytes. at() throws if an
        // unlisted file was removed.
        if (damaged.count(f.first) == 0) {
            EXPECT_EQ(a.files.at(f.first), f.second) << f.first;
        }
    }
}

TEST(ContentDamager, AFewFilesStillGetOneDamaged)
{
    TempDir dir;
    MakeTitle(dir / "Title", 3);
    // 3 files at a tenth is 0.3, yet one file is still damaged.
    EXPECT_EQ(Damage(dir, dir / "Title", 1, "a").damaged.size(), 1u);
}

TEST(ContentDamager, AKindLosesEveryFileOfItAndNothingElse)
{
    TempDir dir;
    const std::string title = dir / "Title";
    MakeTitle(title, 10);
    std::string error;
    ASSERT_TRUE(ContentDamager::Copy(title, dir / "a", error)) << error;
    ContentDamager damager(3);
    std::string chosen;
    // Of ten files, five are .ogg. All five are removed and chosen reports the kind.
    EXPECT_EQ(damager.RemoveKind(dir / "a", ".ogg", chosen).size(), 5u);
    EXPECT_EQ(chosen, ".ogg");
    for (const std::string& f : ContentDamager::Files(dir / "a"))
        EXPECT_EQ(std::filesystem::path(f).extension(), ".anim") << f;
    EXPECT_EQ(ContentDamager::Files(dir / "a").size(), 5u);

    // Drawn from those present when not named.
    ASSERT_TRUE(ContentDamager::Copy(title, dir / "b", error)) << error;
    ContentDamager drawn(3);
    // With an empty kind, the damager draws from the extensions present. Both kinds have five
    // files, so the count is 5 whichever is drawn.
    EXPECT_EQ(drawn.RemoveKind(dir / "b", "", chosen).size(), 5u);
    EXPECT_TRUE(chosen == ".anim" || chosen == ".ogg") << chosen;
}

TEST(ContentDamager, SaveDamageTouchesOnlySaveRecords)
{
    TempDir dir;
    const std::string player = dir / "root/PlayerData/0/PKG";
    const std::string record(404, 'r');
    // Twelve seeds. The three records are rewritten before each one, so every seed starts from
    // identical files.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TempDir::WriteFile(player + "/SaveGame.bin", record);
        TempDir::WriteFile(player + "/SaveGame.bin.bak", record);
        TempDir::WriteFile(player + "/Curriculum.bin", record);
        ContentDamager damager(seed);
        const std::vector<ContentDamager::Damaged> damaged = damager.DamageSaves(dir / "root");
        ASSERT_FALSE(damaged.empty());
        for (const ContentDamager::Damaged& d : damaged)
            EXPECT_EQ(std::filesystem::path(d.path).filename().string().rfind("SaveGame", 0), 0u) << d.path;
        EXPECT_EQ(TempDir::ReadFile(player + "/Curriculum.bin"), record);
        // What is listed changed; what is not did not.
        for (const char* name : {"SaveGame.bin", "SaveGame.bin.bak"}) {
            bool listed = false;
            for (const ContentDamager::Damaged& d : damaged)
                listed = listed || d.path == std::string("PlayerData/0/PKG/") + name;
            const std::string path = player + "/" + name;
            const bool same = TempDir::Exists(path) && TempDir::ReadFile(path) == record;
            // A listed file must have changed or vanished, and an unlisted one must be intact. If
            // listed equals same, the list and the files disagree.
            EXPECT_NE(listed, same) << name;
        }
    }
}

}  // namespace
