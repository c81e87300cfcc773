/*
 * Tests SoundGroup's registry. A group is findable by id while it exists, FindSound searches all
 * live groups and prefers the lowest id holding a name, and sounds are keyed by name without the
 * .wav suffix. A failed load adds nothing, and loading a name again replaces the earlier sound.
 * WriteWav from the fixture creates each file before it is loaded.
 */
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using bv::SoundGroup;

class SoundGroupTest : public bvtest::SoundTest {};

TEST_F(SoundGroupTest, FindSoundTakesTheLowestGroupIdThatHoldsTheName)
{
    WriteWav("Splash", 10);
    SoundGroup three(3, "");
    SoundGroup one(1, "");
    bv::MemorySound* inThree = three.Load("Splash");
    bv::MemorySound* inOne = one.Load("Splash");
    ASSERT_NE(inThree, nullptr);
    ASSERT_NE(inOne, nullptr);
    // Group 1 wins even though group 3 was created and loaded first.
    EXPECT_EQ(SoundGroup::FindSound("Splash"), inOne);
    EXPECT_EQ(SoundGroup::FindSound(std::string("Splash")), inOne);
    EXPECT_EQ(SoundGroup::FindSound("Splash.wav"), nullptr);  // keys carry no extension
    EXPECT_EQ(inOne->GetName(), "Splash.wav");
    one.Unload();
    // Once group 1 is unloaded, the lookup falls back to group 3.
    EXPECT_EQ(SoundGroup::FindSound("Splash"), inThree);
}

TEST_F(SoundGroupTest, GroupsAreRegisteredForTheirLifeOnly)
{
    std::unique_ptr<SoundGroup> group(new SoundGroup(7, "Audio/Memory"));
    EXPECT_EQ(SoundGroup::GetGroup(7), group.get());
    EXPECT_EQ(group->GetResourcePath(), "Audio/Memory");
    group->Unload();  // empty: nothing happens
    group.reset();
    EXPECT_EQ(SoundGroup::GetGroup(7), nullptr);
}

TEST_F(SoundGroupTest, AMissingFileAddsNothingAndReloadingReplaces)
{
    SoundGroup group(1, "");
    EXPECT_EQ(group.Load("Missing"), nullptr);
    EXPECT_FALSE(group.Contains("Missing"));
    WriteWav("Drum", 10);
    bv::MemorySound* first = group.Load("Drum");
    // Loading the same name again builds a new sound, and GetSound returns it afterwards.
    bv::MemorySound* second = group.Load("Drum");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);  // the first was deleted (LeakSanitizer watches)
    EXPECT_EQ(group.GetSound("Drum"), second);
    EXPECT_EQ(bv::AppendSuffix("Drum"), "Drum.wav");
}

}  // namespace
