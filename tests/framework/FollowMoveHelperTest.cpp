#include "framework/FollowMoveHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

static_assert(std::has_virtual_destructor<bvfw::FollowMoveHelper>::value, "deleted through the base");

/// A follower of its own, as a user of the framework would write one.
class CountingFollower : public bvfw::FollowMoveHelper {
public:
    CountingFollower(int& processed, int& destroyed) : m_processed(processed), m_destroyed(destroyed) {}
    ~CountingFollower() override { ++m_destroyed; }
    void Process() override { ++m_processed; }

private:
    int& m_processed;
    int& m_destroyed;
};

TEST(FollowMoveHelperTest, ProcessIsAHookThatDoesNothingInTheBase)
{
    // The base runs as often as asked and holds nothing that could change.
    bvfw::FollowMoveHelper plain;
    for (int i = 0; i < 3; ++i)
        plain.Process();
    EXPECT_EQ(sizeof(bvfw::FollowMoveHelper), sizeof(void*));

    // Through the base: a user's Process runs, and deleting runs its destructor.
    int processed = 0, destroyed = 0;
    std::unique_ptr<bvfw::FollowMoveHelper> follower(new CountingFollower(processed, destroyed));
    follower->Process();
    follower->Process();
    EXPECT_EQ(processed, 2);
    follower.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
