// The kill soak: `make soak`, not part of `make test` (10,000 kills take
// minutes). BV_SOAK_KILLS sets another count.

#include "engine/foundation/BackupFile.h"
#include "tests/support/ChildReaper.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FileFaultSweep.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using bv::BackupFile;
using bv::u32;
using bvtest::TempDir;

namespace {

// The save record's size.
const u32 kSize = 404;

// Save number n: A or B records in turn, n in the first four bytes, so that a
// committed save that vanished, or a mix of two, shows.
std::string Numbered(u32 n)
{
    std::string r = bvtest::TaggedRecord(n % 2 == 0 ? 'A' : 'B', kSize);
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = char(n >> (8 * i));
    return r;
}

// The save number a whole copy holds; false for a torn or foreign copy.
bool NumberOf(const std::string& copy, u32& n)
{
    if (copy.size() != kSize)
        return false;
    n = 0;
    for (int i = 0; i < 4; ++i)
        n |= u32(uint8_t(copy[size_t(i)])) << (8 * i);
    return copy == Numbered(n);
}

class BackupFileSoak : public bvtest::DeviceTest {
protected:
    TempDir dir;
    std::string path = dir / "SaveGame.bin";
    std::string bak = path + ".bak";
};

// A child saves numbered records one after another, reporting each save's
// start ('b') and end ('e'; 'x' if it failed). The parent times the first
// save and kills the child at a random moment of the second (or just after
// it). After every kill: the main copy is whole and holds the last save
// reported done or the one in flight; the companion, when whole, holds that
// save or the one before; a fresh Read gets the main copy. Kills that left
// the atomic write's sibling behind landed inside the atomic write; kills
// that left the companion torn landed inside the companion write.
TEST_F(BackupFileSoak, DISABLED_KilledMidSaveTenThousandTimes)
{
    const char* env = std::getenv("BV_SOAK_KILLS");
    const int kills = env != nullptr ? std::atoi(env) : 10000;
    u32 committed = 0;
    {
        std::string data = Numbered(committed);
        BackupFile first(path, kSize, &data[0]);
        ASSERT_TRUE(first.Write());
    }
    typedef std::chrono::steady_clock Clock;
    std::mt19937 random(20261214u);
    int inAtomic = 0, inCompanion = 0, midSave = 0;
    for (int round = 1; round <= kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        bvtest::ChildReaper reaper;
        reaper.pid = ::fork();
        ASSERT_GE(reaper.pid, 0);
        if (reaper.pid == 0) {
            ::close(progress[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::string data = Numbered(committed);
            BackupFile saver(path, kSize, &data[0]);
            for (u32 n = committed + 1; n < committed + 1000; ++n) {
                std::memcpy(&data[0], Numbered(n).data(), kSize);
                if (::write(progress[1], "b", 1) != 1)
                    break;
                const bool saved = saver.Write();
                if (::write(progress[1], saved ? "e" : "x", 1) != 1)
                    break;
            }
            ::_exit(0);
        }
        ::close(progress[1]);
        std::string log;
        char c;
        Clock::time_point began;
        Clock::duration saveTime{};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(::read(progress[0], &c, 1), 1) << "the saver stopped";
            log += c;
            if (c == 'b')
                began = Clock::now();
            else
                saveTime = Clock::now() - began;
        }
        const auto delay = saveTime * int(random() % 1200) / 1000;
        while (Clock::now() - began < delay) {
        }
        ::kill(reaper.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(reaper.pid, &status, 0), reaper.pid);
        reaper.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ran out of saves before the kill";
        while (::read(progress[0], &c, 1) == 1)
            log += c;
        ::close(progress[0]);
        ASSERT_EQ(log.find('x'), std::string::npos) << "a save failed";
        u32 done = committed;
        for (char e : log)
            done += e == 'e' ? 1 : 0;
        const bool inFlight = log.back() == 'b';
        midSave += inFlight ? 1 : 0;
        inAtomic += TempDir::Exists(path + ".tmp") ? 1 : 0;
        const std::string companion = TempDir::ReadFile(bak);
        inCompanion += companion.size() != kSize ? 1 : 0;

        u32 number = 0;
        ASSERT_TRUE(NumberOf(TempDir::ReadFile(path), number)) << "main copy torn";
        ASSERT_TRUE(number == done || (inFlight && number == done + 1))
            << "main copy holds save " << number << "; " << done << " were done, one more "
            << (inFlight ? "in flight" : "not begun");
        u32 previous = 0;
        if (companion.size() == kSize) {
            ASSERT_TRUE(NumberOf(companion, previous)) << "companion torn at full size";
            ASSERT_TRUE(previous == number || previous + 1 == number) << "companion holds save " << previous;
        }
        std::string got(kSize, '\0');
        BackupFile reader(path, kSize, &got[0]);
        ASSERT_TRUE(reader.Read());
        ASSERT_TRUE(got == Numbered(number));
        committed = number;
    }
    std::printf("%d kills: %d mid-save, %d inside the atomic write (sibling left), %d inside the companion write "
                "(companion torn)\n",
                kills, midSave, inAtomic, inCompanion);
    RecordProperty("inside_atomic_write", inAtomic);
    RecordProperty("inside_companion_write", inCompanion);
    if (kills >= 1000) {
        EXPECT_GT(inAtomic, 0);
        EXPECT_GT(inCompanion, 0);
    }
}

}  // namespace
