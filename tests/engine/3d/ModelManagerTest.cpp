/*
 * Tests the singleton model cache. Create and Destroy manage one shared instance. Load builds a
 * model file, or a refusal, under its name. GetModel hands out the cached file and counts a
 * reference, ReleaseModel counts one down, and UnLoad deletes the entry outright. Each test runs
 * between a Create in SetUp and a Destroy in TearDown, with a small mesh model written to a
 * temporary directory beforehand.
 */
#include "engine/3d/ModelManager.h"

#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bv::ModelFile;
using bv::ModelManager;
using bvtest::MeshModelBuilder;

class ModelManagerTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ModelManager::Create();
        path_ = dir_ / "Ship.mmd";
        // Writes the model that every test loads, as Ship.mmd in the test's own temporary
        // directory.
        MeshModelBuilder::Simple(4, 4).WriteTo(path_, true);
    }
    void TearDown() override
    {
        ModelManager::Destroy();
        DeviceTest::TearDown();
    }
    // Dereferences the singleton pointer directly, so it is only valid between Create and Destroy.
    static ModelManager& Manager() { return *ModelManager::sm_pInstance; }

    bvtest::TempDir dir_;
    std::string path_;
};

TEST_F(ModelManagerTest, CreateKeepsTheFirstAndDestroyClears)
{
    ModelManager* first = ModelManager::sm_pInstance;
    ASSERT_NE(first, nullptr);
    // A second Create keeps the existing instance rather than replacing it.
    ModelManager::Create();
    EXPECT_EQ(ModelManager::sm_pInstance, first);
    ModelManager::Destroy();
    EXPECT_EQ(ModelManager::sm_pInstance, nullptr);
    // Destroying twice leaves the pointer null without fault, which TearDown relies on after this
    // test.
    ModelManager::Destroy();
    EXPECT_EQ(ModelManager::sm_pInstance, nullptr);
}

TEST_F(ModelManagerTest, GetModelCountsReferencesOnTheOneCachedFile)
{
    // Before Load the name is unknown, and a null result adds no reference.
    EXPECT_EQ(Manager().GetModel(path_), nullptr);
    Manager().Load(path_, 2);
    ModelFile* file = Manager().GetModel(path_);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetRefCount(), 1);
    EXPECT_EQ(file->GetSlotCount(), 2u);
    EXPECT_EQ(Manager().GetModel(path_), file);
    EXPECT_EQ(file->GetRefCount(), 2);
    // A second Load keeps the first file and its slot count.
    Manager().Load(path_, 0);
    EXPECT_EQ(Manager().GetModel(path_), file);
    EXPECT_EQ(file->GetSlotCount(), 2u);
    // GetModel succeeded three times above, so the count is 3: releases take it to 2 and 1 and
    // return true, and the third takes it to 0 and returns false.
    EXPECT_TRUE(Manager().ReleaseModel(file));
    EXPECT_TRUE(Manager().ReleaseModel(file));
    EXPECT_FALSE(Manager().ReleaseModel(file));
    EXPECT_EQ(file->GetRefCount(), 0);
    // Still cached at count 0.
    EXPECT_EQ(Manager().GetModel(path_), file);
}

TEST_F(ModelManagerTest, UnLoadDeletesWhateverTheCount)
{
    Manager().UnLoad(path_);
    Manager().Load(path_, 0);
    ModelFile* file = Manager().GetModel(path_);
    ASSERT_NE(file, nullptr);
    // The count is 1 from the GetModel above, yet UnLoad still removes the entry.
    Manager().UnLoad(path_);
    EXPECT_EQ(Manager().GetModel(path_), nullptr);
    // Loading again builds a new file (ASan would catch a use of the old one).
    Manager().Load(path_, 0);
    EXPECT_EQ(Manager().GetModel(path_)->GetRefCount(), 1);
}

TEST_F(ModelManagerTest, RefusedFileIsCachedButNeverHandedOut)
{
    const std::string missing = dir_ / "Missing.mmd";
    // A name with no file behind it still gets an entry, but GetModel returns null for it.
    Manager().Load(missing, 0);
    EXPECT_EQ(Manager().GetModel(missing), nullptr);
    // Cached: the file appearing later is not picked up until the name is unloaded.
    MeshModelBuilder::Simple(4, 1).WriteTo(missing);
    Manager().Load(missing, 0);
    EXPECT_EQ(Manager().GetModel(missing), nullptr);
    Manager().UnLoad(missing);
    Manager().Load(missing, 0);
    EXPECT_NE(Manager().GetModel(missing), nullptr);
}

TEST_F(ModelManagerTest, BuiltInCubeIsCachedLikeAFile)
{
    Manager().Load(ModelFile::kSimpleCubeName, 5);
    ModelFile* cube = Manager().GetModel(ModelFile::kSimpleCubeName);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetMeshCount(), 1u);
    // The requested slot count of 5 is not kept for the built-in cube, which reports no slots.
    EXPECT_EQ(cube->GetSlotCount(), 0u);
}

}  // namespace
