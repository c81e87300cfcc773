// A GoogleTest program for the tests of the test grouping: four cases of one
// suite, run in one group. Asked through the environment, the second crashes
// the process and the fourth fails.

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Probe, First) {}

TEST(Probe, Crashes)
{
    if (std::getenv("BV_PROBE_CRASH") != nullptr)
        std::abort();
}

TEST(Probe, Third) {}

TEST(Probe, Fails)
{
    if (std::getenv("BV_PROBE_FAIL") != nullptr)
        ADD_FAILURE() << "asked to fail";
}

}  // namespace
