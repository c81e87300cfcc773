// Every 32-bit input of the two square roots, too many for make test
// (minutes of CPU): run by `make exhaustive`, on BV_THREADS threads.
//  - bv::sqrt of every raw value is floor(sqrt(u x 65536)), checked as
//    r^2 <= N < (r + 1)^2 in 64-bit integers.
//  - bv::u64_sqrt of every n below 2^32 is what Newton's iteration gives.
// The vector magnitudes pass only such arguments to these two (fixed-path
// sums are 32-bit raws; integer-path sums of two or three squared integer
// parts stay below 2^32), so their results are covered too.

#include "engine/foundation/Trigonometry.h"
#include "tests/support/NewtonSqrt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs check over [0, 2^32) in blocks on the threads; the first failing input
// (or none) comes back through failed.
void EveryU32(const std::function<bool(uint32_t)>& check, uint64_t& failed, bool& anyFailed)
{
    const char* env = std::getenv("BV_THREADS");
    unsigned threads = env != nullptr ? unsigned(std::atoi(env)) : std::thread::hardware_concurrency();
    threads = std::max(1u, threads);
    constexpr uint64_t kBlock = uint64_t(1) << 22;
    std::atomic<uint64_t> next{0};
    std::mutex lock;
    anyFailed = false;
    failed = UINT64_MAX;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (uint64_t start = next.fetch_add(kBlock); start < (uint64_t(1) << 32); start = next.fetch_add(kBlock))
                for (uint64_t v = start; v < start + kBlock; ++v)
                    if (!check(uint32_t(v))) {
                        std::lock_guard<std::mutex> hold(lock);
                        anyFailed = true;
                        failed = std::min(failed, v);
                        break;
                    }
        });
    for (std::thread& t : pool)
        t.join();
}

TEST(SqrtExhaustive, FixedSquareRootIsTheFloorForEveryRaw)
{
    uint64_t failed = 0;
    bool anyFailed = false;
    EveryU32(
        [](uint32_t u) {
            const uint64_t n = uint64_t(u) << 16;
            const uint64_t r = uint32_t(bv::sqrt(bv::Fixed::FromRaw(int32_t(u))).raw);
            return r * r <= n && (r + 1) * (r + 1) > n;
        },
        failed, anyFailed);
    EXPECT_FALSE(anyFailed) << "first wrong raw 0x" << std::hex << failed;
}

TEST(SqrtExhaustive, IntegerSquareRootIsNewtonsIterationForEvery32BitN)
{
    uint64_t failed = 0;
    bool anyFailed = false;
    EveryU32([](uint32_t n) { return bv::u64_sqrt(n) == bvtest::NewtonSqrt(n); }, failed, anyFailed);
    EXPECT_FALSE(anyFailed) << "first different n " << failed;
}

}  // namespace
