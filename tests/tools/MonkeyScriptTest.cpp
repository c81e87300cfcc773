// The monkey's scripts: the same seed writes the same script, every line is
// one the host's script format takes, the actions come in the stated mix and
// each is finished (stylus up, buttons released, title resumed) before the
// end. The runner's status check finds a round that can no longer end.

#include "tools/monkey/MonkeyScript.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using bvmonkey::MonkeyScript;

std::vector<std::vector<std::string>> Events(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        out.push_back(w);
    }
    return out;
}

bool IsNumber(const std::string& s)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

TEST(MonkeyScript, SameSeedAndStreamWriteTheSameScriptOthersDiffer)
{
    const std::string a = MonkeyScript(7, 0).Write(3000);
    EXPECT_EQ(a, MonkeyScript(7, 0).Write(3000));
    EXPECT_NE(a, MonkeyScript(8, 0).Write(3000));
    EXPECT_NE(a, MonkeyScript(7, 1).Write(3000));
    // A longer run begins as the shorter one does: frames only add actions.
    const std::string longer = MonkeyScript(7, 0).Write(6000);
    const std::string body = a.substr(a.find('\n'));
    EXPECT_EQ(longer.substr(longer.find('\n'), body.size()), body);
}

TEST(MonkeyScript, EveryLineIsAHostEventAndEveryActionEndsBeforeTheLastFrame)
{
    static const std::set<std::string> kButtons = {"Up", "Down", "Left", "Right", "A",    "B",
                                                   "L",  "R",    "Hint", "Pause", "Home"};
    const uint32_t frames = 20000;
    for (uint32_t seed : {1u, 2u, 99u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        MonkeyScript script(seed, 0);
        const std::vector<std::vector<std::string>> events = Events(script.Write(frames));
        ASSERT_FALSE(events.empty());
        long last = 0;
        bool down = false, suspended = false, pressed = false, offScreen = false, chord = false;
        std::set<std::string> seen;
        for (const std::vector<std::string>& w : events) {
            ASSERT_GE(w.size(), 2u);
            ASSERT_TRUE(IsNumber(w[0])) << w[0];
            const long frame = std::strtol(w[0].c_str(), nullptr, 10);
            EXPECT_GE(frame, last);
            EXPECT_LT(frame, long(frames));
            last = frame;
            const std::string& verb = w[1];
            if (verb == "down" || verb == "move") {
                ASSERT_EQ(w.size(), 4u);
                ASSERT_TRUE(IsNumber(w[2]) && IsNumber(w[3]));
                const long x = std::strtol(w[2].c_str(), nullptr, 10);
                const long y = std::strtol(w[3].c_str(), nullptr, 10);
                offScreen = offScreen || x < 0 || x >= 320 || y < 0 || y >= 240;
                EXPECT_EQ(verb == "move", down) << frame;
                EXPECT_FALSE(suspended);
                down = true;
                continue;
            }
            ASSERT_EQ(w.size(), 2u);
            if (verb == "up") {
                EXPECT_TRUE(down);
                down = false;
            } else if (verb == "suspend") {
                EXPECT_FALSE(suspended || down || pressed);
                suspended = true;
            } else if (verb == "resume") {
                EXPECT_TRUE(suspended);
                suspended = false;
            } else if (verb == "none") {
                EXPECT_TRUE(pressed);
                pressed = false;
            } else {
                size_t start = 0;
                for (size_t plus; (plus = verb.find('+', start)) != std::string::npos; start = plus + 1) {
                    chord = true;
                    EXPECT_EQ(kButtons.count(verb.substr(start, plus - start)), 1u) << verb;
                    seen.insert(verb.substr(start, plus - start));
                }
                EXPECT_EQ(kButtons.count(verb.substr(start)), 1u) << verb;
                seen.insert(verb.substr(start));
                EXPECT_FALSE(pressed || down || suspended);
                pressed = true;
            }
        }
        EXPECT_FALSE(down || suspended || pressed);
        EXPECT_TRUE(offScreen) << "no drag left the screen";
        EXPECT_TRUE(chord) << "no chord";
        for (const char* b : {"Hint", "Pause", "Home", "A", "Up"})
            EXPECT_EQ(seen.count(b), 1u) << b;
    }
}

TEST(MonkeyScript, ActionsComeInTheStatedMix)
{
    MonkeyScript script(5, 0);
    const std::string text = script.Write(2500000);
    const MonkeyScript::Counts& c = script.GetCounts();
    ASSERT_GT(c.Actions(), 50000u);
    struct Share {
        const char* what;
        uint32_t count;
        uint32_t perThousand;
    };
    const Share shares[] = {
        {"taps", c.taps, MonkeyScript::kTapShare},
        {"drags", c.drags, MonkeyScript::kDragShare},
        {"buttons", c.buttons, MonkeyScript::kButtonShare},
        {"suspends", c.suspends, MonkeyScript::kSuspendShare},
        {"homes", c.homes, MonkeyScript::kHomeShare},
    };
    uint32_t total = 0;
    for (const Share& s : shares) {
        total += s.perThousand;
        const double share = 1000.0 * s.count / c.Actions();
        EXPECT_NEAR(share, double(s.perThousand), 0.1 * s.perThousand + 2.0) << s.what;
    }
    EXPECT_EQ(total, 1000u);
    // The counts are the script's: one down per tap, drag and touch of a walk,
    // one suspend line per suspend, one Home per Home.
    const std::vector<std::vector<std::string>> events = Events(text);
    uint32_t downs = 0, suspends = 0, homes = 0;
    for (const std::vector<std::string>& w : events) {
        downs += w[1] == "down";
        suspends += w[1] == "suspend";
        homes += w[1] == "Home";
    }
    EXPECT_GT(c.walks, 0u);
    EXPECT_EQ(downs, c.taps + c.drags + c.walkTouches);
    EXPECT_EQ(suspends, c.suspends);
    EXPECT_EQ(homes, c.homes);
}

// tools/monkey/status.awk on crafted status files: what the runner reads.
std::string CheckStatus(const std::string& status)
{
    bvtest::TempDir dir;
    const std::string in = dir / "status.txt";
    const std::string out = dir / "verdict.txt";
    FILE* f = std::fopen(in.c_str(), "w");
    std::fputs(status.c_str(), f);
    std::fclose(f);
    const std::string command = std::string("awk -v fps=30 -f '") + BV_SOURCE_DIR + "/tools/monkey/status.awk' '" + in +
                                "' > '" + out + "'";
    const int rc = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    std::string verdict = bvtest::TempDir::ReadFile(out);
    if (!verdict.empty() && verdict.back() == '\n')
        verdict.pop_back();
    return verdict;
}

// Status lines numbered from frame 0: each part is a count of lines alike.
struct StatusPart {
    uint32_t count;
    const char* rest;
};
std::string Status(std::initializer_list<StatusPart> parts)
{
    std::string out;
    uint32_t frame = 0;
    for (const StatusPart& p : parts)
        for (uint32_t i = 0; i < p.count; ++i)
            out += std::to_string(frame++) + " " + p.rest + "\n";
    return out;
}

TEST(MonkeyStatusCheck, FindsTheLongestLockOutsideCutScenes)
{
    struct Case {
        const char* what;
        std::string status;
        const char* verdict;
    };
    const std::string lockedRound =
        Status({{30, "11 I C"}, {60, "31 L -"}, {30, "31 I -"}, {1900, "13 L -"}, {10, "13 I -"}});
    const std::string cutScene = Status({{3000, "21 L C"}, {45, "12 L -"}, {5, "12 I -"}});
    // Suspended frames (no report) neither count nor break the stretch.
    const std::string suspended = Status({{30, "14 L -"}, {600, "-"}, {30, "14 L -"}, {1, "14 I -"}, {15, "14 L -"}});
    const Case cases[] = {
        {"a locked round", lockedRound, "63.3 13 120 11 31 13"},
        {"a long cut-scene", cutScene, "1.5 12 3000 21 12"},
        {"a suspend inside a lock", suspended, "2.0 14 0 14"},
        {"nothing", "", "0.0 0 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckStatus(c.status), c.verdict) << c.what;
}

}  // namespace
