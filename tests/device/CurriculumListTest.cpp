/*
 * Tests the device's curriculum lists: each list type holds one stored list, and every ZKP::CCyo
 * built for that type reads it. A status set through one object shows in new objects and in
 * device::GetCurriculumList. Removing a list or resetting the device empties it.
 */
#include "device/CCyo.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"

#include <string>

namespace {

class CurriculumList : public bvtest::DeviceTest {};

TEST_F(CurriculumList, ListsArePerTypeAndStatusesAreSharedByEveryObject)
{
    // No list has been stored yet, so a fresh CCyo for the type reports unloaded.
    EXPECT_FALSE(ZKP::CCyo(ZKP::kCyoCurricWords).IsLoaded());
    device::CurriculumList words;
    words.id = "W";
    words.completion = 3;
    words.entries = {{"cat", "vo_cat", 0}, {"sun", "vo_sun", 1}};
    device::SetCurriculumList(ZKP::kCyoCurricWords, words);

    ZKP::CCyo list(ZKP::kCyoCurricWords);
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_FALSE(ZKP::CCyo(ZKP::kCyoCurricMathFacts).IsLoaded());
    EXPECT_EQ(list.GetID(), "W");
    EXPECT_EQ(list.GetCompletionParameters(), 3u);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.GetValue(1), "sun");
    EXPECT_EQ(list.GetAudio(0), "vo_cat");
    EXPECT_EQ(list.GetStatus(1), 1u);

    EXPECT_TRUE(list.SetStatus(0, 1));
    // A new object sees the changed status, so status lives in the device's stored list rather
    // than in each CCyo.
    EXPECT_EQ(ZKP::CCyo(ZKP::kCyoCurricWords).GetStatus(0), 1u);
    device::CurriculumList now;
    ASSERT_TRUE(device::GetCurriculumList(ZKP::kCyoCurricWords, now));
    EXPECT_EQ(now.entries[0].status, 1u);

    // Past the end: nothing read, nothing set.
    EXPECT_EQ(list.GetValue(2), "");
    EXPECT_EQ(list.GetAudio(99), "");
    EXPECT_EQ(list.GetStatus(2), 0u);
    EXPECT_FALSE(list.SetStatus(2, 1));

    device::RemoveCurriculumList(ZKP::kCyoCurricWords);
    // The object built earlier follows the removal: unloaded, empty, completion 0.
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.GetCompletionParameters(), 0u);
    device::SetCurriculumList(ZKP::kCyoCurricWords, words);
    // Storing the list again before Reset shows that Reset drops stored lists.
    device::Reset(device::ClockMode::Virtual);
    EXPECT_FALSE(device::GetCurriculumList(ZKP::kCyoCurricWords, now));
}

}  // namespace
