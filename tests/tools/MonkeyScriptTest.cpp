// The monkey's scripts: the same seed writes the same script, every line is
// one the host's script format takes, the actions come in the stated mix and
// each is finished (stylus up, buttons released, title resumed) before the
// end. Seeds are drawn to the activities in turn, each run walks the way in
// from its first seconds on, and the ways' spots are where the placeholder
// content puts what they aim at. The runner's status check finds a round
// that can no longer end.

#include "tools/monkey/MonkeyScript.h"

#include "common/activity/a7/A7Scene.h"
#include "tests/support/TempDir.h"
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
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
    const uint32_t frames = 80000;
    // 19 and 0xFFFFFFFF stay in their activity.
    for (uint32_t seed : {1u, 2u, 99u, 19u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        MonkeyScript script(seed, 0);
        const std::vector<std::vector<std::string>> events = Events(script.Write(frames));
        ASSERT_FALSE(events.empty());
        long last = 0;
        bool down = false, suspended = false, pressed = false, offScreen = false, chord = false;
        uint32_t skips = 0;
        std::set<std::string> seen;
        for (const std::vector<std::string>& w : events) {
            ASSERT_GE(w.size(), 2u);
            ASSERT_TRUE(IsNumber(w[0])) << w[0];
            const long frame = std::strtol(w[0].c_str(), nullptr, 10);
            EXPECT_GE(frame, last);
            EXPECT_LT(frame, long(frames));
            last = frame;
            const std::string& verb = w[1];
            if (verb == "skip-in" || verb == "only-in") {
                // Its scene, and a last frame from its own on, as the host reads it.
                ASSERT_EQ(w.size(), 4u);
                EXPECT_EQ(w[2], std::to_string(script.GetActivity()));
                ASSERT_TRUE(IsNumber(w[3]));
                EXPECT_GE(std::strtol(w[3].c_str(), nullptr, 10), frame);
                EXPECT_FALSE(down || suspended || pressed) << frame;
                ++skips;
                continue;
            }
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
        for (const char* b : {"Hint", "Pause", "A", "Up"})
            EXPECT_EQ(seen.count(b), 1u) << b;
        // A staying seed never presses Home, and guards its walks.
        EXPECT_EQ(seen.count("Home"), script.GetStays() ? 0u : 1u);
        EXPECT_EQ(skips > script.GetCounts().walks, script.GetStays());
        EXPECT_EQ(skips == 0, !script.GetStays());
    }
}

TEST(MonkeyScript, ActionsComeInTheStatedMix)
{
    MonkeyScript script(5, 0);
    const std::string text = script.Write(4000000);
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

TEST(MonkeyScript, SeedsAreDrawnToTheActivitiesInTurnAndTheScriptSaysWhich)
{
    for (uint32_t seed = 1; seed <= 27; ++seed) {
        SCOPED_TRACE(seed);
        const uint32_t activity = 12 + (seed - 1) % 9;
        EXPECT_EQ(MonkeyScript::ActivityOf(seed), activity);
        for (uint32_t stream : {0u, 1u}) {
            MonkeyScript script(seed, stream);
            EXPECT_EQ(script.GetActivity(), activity);
            const std::string text = script.Write(500);
            EXPECT_EQ(text.substr(0, text.find('\n')), "# monkey script, 500 frames, aimed at activity " +
                                                           std::to_string(activity) +
                                                           (seed > 18 ? ", staying there" : ""));
        }
    }
    // Any nine seeds in a row aim at all nine activities, each with a way in.
    for (uint32_t first : {1u, 5u, 1000u, 0xFFFFFFF0u}) {
        std::set<uint32_t> aimed;
        for (uint32_t seed = first; seed != first + 9; ++seed)
            aimed.insert(MonkeyScript::ActivityOf(seed));
        EXPECT_EQ(aimed.size(), 9u) << first;
        EXPECT_EQ(*aimed.begin(), 12u);
        EXPECT_EQ(*aimed.rbegin(), 20u);
    }
    for (uint32_t activity = 12; activity <= 20; ++activity)
        EXPECT_GT(MonkeyScript::WayInto(activity).count, 0u) << activity;
    EXPECT_EQ(MonkeyScript::WayInto(11).count, 0u);
    EXPECT_EQ(MonkeyScript::WayInto(21).count, 0u);
}

// The third nine seeds of every 27 stay, one for each activity.
TEST(MonkeyScript, TheThirdNineSeedsOfEvery27Stay)
{
    for (uint32_t seed : {1u, 9u, 10u, 18u, 28u, 45u, 55u, 0xFFFFFFF3u})
        EXPECT_FALSE(MonkeyScript::Stays(seed)) << seed;
    for (uint32_t seed : {19u, 27u, 46u, 54u, 0xFFFFFFFFu})
        EXPECT_TRUE(MonkeyScript::Stays(seed)) << seed;
    std::set<uint32_t> aimed;
    for (uint32_t seed = 19; seed <= 27; ++seed)
        aimed.insert(MonkeyScript::ActivityOf(seed));
    EXPECT_EQ(aimed.size(), 9u);
}

// One script event with its frame.
struct Event {
    long frame;
    std::vector<std::string> words;
};

std::vector<Event> TimedEvents(const std::string& text)
{
    std::vector<Event> out;
    for (const std::vector<std::string>& w : Events(text))
        out.push_back({std::strtol(w[0].c_str(), nullptr, 10), std::vector<std::string>(w.begin() + 1, w.end())});
    return out;
}

bool Near(const std::vector<std::string>& w, const MonkeyScript::Spot& spot)
{
    return w.size() == 3 && std::labs(std::strtol(w[1].c_str(), nullptr, 10) - spot.x) <= spot.jitter &&
           std::labs(std::strtol(w[2].c_str(), nullptr, 10) - spot.y) <= spot.jitter;
}

// Matches a walk of the way from events[i] (a down or a button press) on:
// each step's touches in order, with nothing else between them. Returns the
// index past the walk, or 0 when events[i] does not start one. starts gets
// the frame each step began.
size_t MatchWalk(const std::vector<Event>& events, size_t i, const MonkeyScript::Way& way, std::vector<long>& starts)
{
    starts.clear();
    const auto at = [&](size_t k) -> const Event* { return k < events.size() ? &events[k] : nullptr; };
    const auto released = [&](size_t& k, const char* verb) {
        const Event* e = at(k);
        if (e == nullptr || e->words[0] != verb)
            return false;
        ++k;
        return true;
    };
    for (uint32_t s = 0; s < way.count; ++s) {
        const MonkeyScript::Step& step = way.steps[s];
        // Play in the activity: a staying seed's only, and not a touch of
        // the way.
        if (step.kind == MonkeyScript::Step::ePlay)
            continue;
        const Event* e = at(i);
        if (e == nullptr)
            return 0;
        starts.push_back(e->frame);
        const auto tapNear = [&](const MonkeyScript::Spot& spot) {
            const Event* down = at(i);
            if (down == nullptr || down->words[0] != "down" || !Near(down->words, spot))
                return false;
            ++i;
            return released(i, "up");
        };
        if (step.kind == MonkeyScript::Step::eCoconuts) {
            if (!tapNear(MonkeyScript::CoconutTree()))
                return 0;
            for (uint32_t pass = 0; pass < 2; ++pass)
                for (uint32_t c = 0; c < MonkeyScript::kCoconuts; ++c)
                    if (!tapNear(MonkeyScript::Coconuts()[c]))
                        return 0;
        } else if (step.kind == MonkeyScript::Step::eButtonB) {
            if (e->words[0] != "B")
                return 0;
            ++i;
            if (!released(i, "none"))
                return 0;
        } else if (step.kind == MonkeyScript::Step::eTap) {
            if (e->words[0] != "down" || !Near(e->words, *step.spot))
                return 0;
            ++i;
            if (!released(i, "up"))
                return 0;
        } else if (step.kind == MonkeyScript::Step::eTrace) {
            // Each outline in one stroke: down on its first point, moves to
            // its last, up.
            for (uint32_t o = 0; o < MonkeyScript::kOutlines; ++o) {
                const MonkeyScript::Outline& shape = MonkeyScript::Outlines()[o];
                const MonkeyScript::Spot first = {shape.points[0].x, shape.points[0].y, 0, ""};
                const MonkeyScript::Spot last = {shape.points[shape.count - 1].x, shape.points[shape.count - 1].y, 0, ""};
                e = at(i);
                if (e == nullptr || e->words[0] != "down" || !Near(e->words, first))
                    return 0;
                for (++i; at(i) != nullptr && at(i)->words[0] == "move"; ++i) {
                }
                if (at(i - 1)->words[0] != "move" || !Near(at(i - 1)->words, last) || !released(i, "up"))
                    return 0;
            }
        } else {
            for (uint32_t p = 0; p < MonkeyScript::kPuzzlePieces; ++p)
                for (uint32_t d = 0; d < MonkeyScript::kPuzzlePieces; ++d) {
                    // A tap on the empty sand, then the drag, held at the spot.
                    e = at(i);
                    if (e == nullptr || e->words[0] != "down" || !Near(e->words, MonkeyScript::PuzzleGap()))
                        return 0;
                    ++i;
                    if (!released(i, "up"))
                        return 0;
                    e = at(i);
                    if (e == nullptr || e->words[0] != "down" || !Near(e->words, MonkeyScript::PuzzlePieces()[p]))
                        return 0;
                    for (++i; at(i) != nullptr && at(i)->words[0] == "move"; ++i) {
                    }
                    const Event* last = at(i - 1);
                    if (last->words[0] != "move" || !Near(last->words, MonkeyScript::PuzzleSpots()[d]) ||
                        at(i) == nullptr || at(i)->frame < last->frame + 2 || !released(i, "up"))
                        return 0;
                }
        }
    }
    return i;
}

TEST(MonkeyScript, EachRunWalksTheWayInFromItsFirstSecondsOnAndAgainLater)
{
    const uint32_t frames = 40000;
    for (uint32_t activity = 12; activity <= 20; ++activity) {
        for (uint32_t stream : {0u, 1u}) {
            SCOPED_TRACE(std::to_string(activity) + " stream " + std::to_string(stream));
            MonkeyScript script(activity - 11, stream);
            const std::vector<Event> events = TimedEvents(script.Write(frames));
            const MonkeyScript::Way way = MonkeyScript::WayInto(activity);
            std::vector<long> walkStarts, starts;
            for (size_t i = 0; i < events.size(); ++i) {
                const size_t end = MatchWalk(events, i, way, starts);
                if (end == 0)
                    continue;
                walkStarts.push_back(starts.front());
                // Each step waits for the screen the last one left.
                for (size_t s = 1; s < starts.size(); ++s)
                    EXPECT_GE(starts[s] - starts[s - 1], long(MonkeyScript::kMinStepPause)) << starts[s];
                i = end - 1;
            }
            ASSERT_FALSE(walkStarts.empty());
            // The first once the main menu could show, before any other action
            // could take the title elsewhere for long: at most one action (of
            // up to 128 frames) and a gap after its frame.
            EXPECT_GE(walkStarts.front(), long(MonkeyScript::kFirstWalk));
            EXPECT_LE(walkStarts.front(), long(MonkeyScript::kFirstWalk + MonkeyScript::kFirstWalkSpread + 128 +
                                               MonkeyScript::kMaxGap));
            // Then again and again, with random play between; the last walk
            // may be cut short by the end of the script.
            const MonkeyScript::Counts& c = script.GetCounts();
            EXPECT_GE(walkStarts.size() + 1, c.walks);
            EXPECT_LE(walkStarts.size(), c.walks);
            EXPECT_GE(walkStarts.size(), 10u);
            for (size_t w = 1; w < walkStarts.size(); ++w)
                EXPECT_GE(walkStarts[w] - walkStarts[w - 1], long(MonkeyScript::kMinWalkGap));
        }
    }
}

// A staying seed walks in as the others do: each step of the way right
// after a skip-in over exactly its frames, each step played in the activity
// (and the play before it) under an only-in, and between the steps play
// under an only-in over the pause. Besides its walks' steps it never presses
// Home nor touches down where the activity would be left.
TEST(MonkeyScript, AStayingSeedSkipsItsWalksInsideItsActivityAndPlaysThereInstead)
{
    for (uint32_t seed = 19; seed <= 27; ++seed) {
        for (uint32_t stream : {0u, 1u}) {
            SCOPED_TRACE(std::to_string(seed) + " stream " + std::to_string(stream));
            MonkeyScript script(seed, stream);
            ASSERT_TRUE(script.GetStays());
            uint32_t clearCount = 0;
            const MonkeyScript::Box* clear = MonkeyScript::KeptClear(script.GetActivity(), clearCount);
            const std::vector<Event> events = TimedEvents(script.Write(40000));
            // The events by the guard they come under ("" for none).
            struct Span {
                std::string guard;
                long last;
                std::vector<Event> events;
            };
            std::vector<Span> spans(1, Span{"", -1, {}});
            for (const Event& e : events) {
                const std::vector<std::string>& w = e.words;
                if (w[0] == "skip-in" || w[0] == "only-in") {
                    EXPECT_GT(e.frame, spans.back().last) << "guards overlap";
                    EXPECT_EQ(w[1], std::to_string(script.GetActivity()));
                    spans.push_back({w[0], std::strtol(w[2].c_str(), nullptr, 10), {}});
                    continue;
                }
                if (!spans.back().guard.empty() && e.frame > spans.back().last)
                    spans.push_back({"", -1, {}});
                spans.back().events.push_back(e);
            }
            // The way's steps, from the skip-ins; a step of its own played
            // inside is a tap alone under an only-in, or the longer steps.
            std::vector<Event> steps;
            uint32_t downs = 0, pauses = 0, insideTaps = 0;
            for (const Span& span : spans) {
                if (span.guard == "skip-in") {
                    steps.insert(steps.end(), span.events.begin(), span.events.end());
                    continue;
                }
                const bool tapAlone = span.guard == "only-in" && span.events.size() == 2 &&
                                      span.events[0].words[0] == "down" && span.events[1].words[0] == "up";
                insideTaps += tapAlone;
                pauses += span.guard == "only-in" && !tapAlone;
                for (const Event& e : span.events) {
                    EXPECT_LE(e.frame, span.guard.empty() ? e.frame : span.last);
                    EXPECT_NE(e.words[0], "Home") << e.frame;
                    if (e.words[0] != "down" || tapAlone)
                        continue;
                    ++downs;
                    const long x = std::strtol(e.words[1].c_str(), nullptr, 10);
                    const long y = std::strtol(e.words[2].c_str(), nullptr, 10);
                    for (uint32_t b = 0; b < clearCount; ++b)
                        EXPECT_FALSE(x >= clear[b].left && x <= clear[b].right && y >= clear[b].top &&
                                     y <= clear[b].bottom)
                            << e.frame << ": " << x << " " << y;
                }
            }
            // The way less the steps played inside.
            const MonkeyScript::Way way = MonkeyScript::WayInto(script.GetActivity());
            std::vector<MonkeyScript::Step> outside;
            uint32_t inside = 0;
            for (uint32_t k = 0; k < way.count; ++k) {
                if (!way.steps[k].inside)
                    outside.push_back(way.steps[k]);
                else
                    inside += way.steps[k].kind == MonkeyScript::Step::eTap;
            }
            const MonkeyScript::Way outsideWay = {outside.data(), uint32_t(outside.size())};
            std::vector<long> starts;
            uint32_t walks = 0;
            for (size_t i = 0; i < steps.size();) {
                const size_t end = MatchWalk(steps, i, outsideWay, starts);
                if (end == 0)
                    break;  // the walk the script's end cut
                ++walks;
                i = end;
            }
            EXPECT_GE(walks + 1, script.GetCounts().walks);
            EXPECT_GE(walks, 8u);
            EXPECT_GE(pauses, (walks - 1) * (way.count - 1));
            EXPECT_GE(insideTaps, (walks - 1) * inside);  // the last walk may end cut
            EXPECT_GT(downs, 400u);
        }
    }
}

// A rectangle of the placeholder content, edges included.
struct Box {
    int left, top, right, bottom;
};

class MonkeyWays : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        manifest_ = new bvcontent::Manifest();
        ASSERT_TRUE(manifest_->Load(std::string(BV_SOURCE_DIR) + "/content/manifest.json"));
    }
    static void TearDownTestSuite()
    {
        delete manifest_;
        manifest_ = nullptr;
    }

    static const bvcontent::SequenceSpec& Sequence(const std::string& anim, const std::string& sequence)
    {
        const bvcontent::AnimationSpec* a = manifest_->FindAnimation(anim);
        EXPECT_NE(a, nullptr) << anim;
        static const bvcontent::SequenceSpec none;
        if (a == nullptr)
            return none;
        for (const bvcontent::SequenceSpec& s : a->sequences)
            if (s.name == sequence)
                return s;
        ADD_FAILURE() << anim << "/" << sequence;
        return none;
    }
    // A sequence's hotspot (its frame, as the generator makes it) where its
    // animation stands at (x, y).
    static Box Frame(const std::string& anim, const std::string& sequence, int x = 0, int y = 0)
    {
        const bvcontent::SequenceSpec& s = Sequence(anim, sequence);
        EXPECT_EQ(s.rects.count("Hotspot0"), 0u) << anim << "/" << sequence;
        return {x + s.offsetX, y + s.offsetY, x + s.offsetX + s.width, y + s.offsetY + s.height};
    }
    static std::vector<int> Point(const std::string& anim, const std::string& sequence, const std::string& point)
    {
        const bvcontent::SequenceSpec& s = Sequence(anim, sequence);
        const auto it = s.points.find(point);
        EXPECT_NE(it, s.points.end()) << anim << "/" << sequence << "/" << point;
        return it != s.points.end() ? it->second : std::vector<int>{0, 0};
    }
    static Box At(const std::string& anim, const std::string& sequence, const std::vector<int>& p)
    {
        return Frame(anim, sequence, p[0], p[1]);
    }

    static bvcontent::Manifest* manifest_;
};

bvcontent::Manifest* MonkeyWays::manifest_ = nullptr;

bool Inside(const MonkeyScript::Spot& s, const Box& b)
{
    return s.x - s.jitter >= b.left && s.x + s.jitter <= b.right && s.y - s.jitter >= b.top && s.y + s.jitter <= b.bottom;
}

bool ClearOf(const MonkeyScript::Spot& s, const Box& b)
{
    return s.x + s.jitter < b.left || s.x - s.jitter > b.right || s.y + s.jitter < b.top || s.y - s.jitter > b.bottom;
}

TEST_F(MonkeyWays, EverySpotHitsWhatItIsForAndMissesWhatWouldLeadElsewhere)
{
    // The placements the code makes: the rooms' back button, tap training's
    // doubloons (offsets from the screen's middle top).
    const Box back = Frame("BackButton", "Active", 0, 4);
    const std::vector<Box> doubloons = {Frame("M6_TapDubloon", "Active", -60, 32), Frame("M6_TapDubloon", "Active", 0, 32),
                                        Frame("M6_TapDubloon", "Active", 60, 32)};
    const std::string menu = "M1_Background", ex3 = "A1_Clickables_EX3";
    const Box chest = Frame("A1_Clickables_EX3_TreasureChest", "EX3_TreasureChest");
    const std::vector<Box> middlePortals = {Frame(ex3, "EX3_DiraDeza"), Frame(ex3, "EX3_ZimbleValley"),
                                            Frame(ex3, "EX3_RiduVariv"), Frame(ex3, "EX3_TreasureRoom"), chest};
    const Box middlePrev = Frame("A1_Clickables", "EX3_Prev");
    const Box bottleOn3 = At("A1_Highlight", "EX2_TeamTreasureHunt", Point("A1_Clickables", "EX1_Next", "Bottle3"));
    const Box bottleOn1 = At("A1_Highlight", "EX2_TeamTreasureHunt", Point("A1_Clickables", "EX1_Next", "Bottle1"));

    struct Expect {
        std::vector<Box> inside;
        std::vector<Box> clearOf;
    };
    std::map<std::string, Expect> expect = {
        {"back button", {{back}, {}}},
        {"main menu: adventure",
         {{At("M1_AdventureModeButton", "Active", Point(menu, "Idle", "Adventure"))}, {chest}}},
        {"main menu: treasure room", {{At("M1_TreasureRoomButton", "Active", Point(menu, "Idle", "TreasureRoom"))}, {}}},
        {"exploration: next arrow", {{Frame("A1_Clickables", "EX3_Next"), Frame("A1_Clickables", "EX4_Next")}, {}}},
        {"exploration: previous arrow",
         {{middlePrev, Frame("A1_Clickables", "EX4_Prev"), Frame("A1_Clickables", "EX2_Prev")}, {}}},
        {"middle screen: rock hopping portal", {{middlePortals[0]}, {back}}},
        {"middle screen: Zimble Valley portal", {{middlePortals[1]}, {}}},
        {"middle screen: Ridu Variv portal", {{middlePortals[2]}, {}}},
        {"middle screen: treasure chest portal", {{chest}, {}}},
        {"fourth screen: sand tracing portal", {{Frame("A1_Clickables_EX4_Characters", "EX4_NumberMystery")}, {back}}},
        {"exploration: message bottle", {{bottleOn3, bottleOn1}, middlePortals}},
        {"tap training: doubloon 0", {{doubloons[0]}, middlePortals}},
        {"tap training: doubloon 1", {{doubloons[1]}, middlePortals}},
        {"tap training: doubloon 2", {{doubloons[2]}, middlePortals}},
    };
    // The palm tree and where its coconuts fall, clear of the arrows.
    const Box nextOn4 = Frame("A1_Clickables", "EX4_Next"), prevOn4 = Frame("A1_Clickables", "EX4_Prev");
    expect["fourth screen: palm tree"] = {{Frame("A1_Clickables_EX4_Coconuts", "EX4_Coconuts")}, {nextOn4, prevOn4}};
    for (uint32_t c = 1; c <= MonkeyScript::kCoconuts; ++c)
        expect["fourth screen: coconut " + std::to_string(c)] = {
            {Frame("A1_Clickables_EX4_Coconuts_Slice", "EX4_Coconuts_" + std::to_string(c))}, {nextOn4, prevOn4}};
    // The puzzle pieces' places: a piece there, and clear of the middle
    // screen's portals and arrow, where a walk may find itself instead.
    for (uint32_t i = 0; i < MonkeyScript::kPuzzlePieces; ++i) {
        const Box piece = At("A5S1_BPObjects_1", "Level_1_Part_" + std::to_string(i),
                             Point("A5S1_Background1", "Level_1", "StartPoint_" + std::to_string(i)));
        std::vector<Box> clear = middlePortals;
        clear.push_back(middlePrev);
        expect["map puzzle: piece place " + std::to_string(i)] = {{piece}, clear};
    }

    std::set<std::string> seen;
    for (uint32_t activity = 12; activity <= 20; ++activity) {
        const MonkeyScript::Way way = MonkeyScript::WayInto(activity);
        for (uint32_t s = 0; s < way.count; ++s) {
            const MonkeyScript::Step& step = way.steps[s];
            // The steps inside the activity come after the way there.
            EXPECT_TRUE(step.inside || s == 0 || !way.steps[s - 1].inside) << activity << " step " << s;
            std::vector<const MonkeyScript::Spot*> spots;
            if (step.kind == MonkeyScript::Step::eTap)
                spots.push_back(step.spot);
            else if (step.kind == MonkeyScript::Step::eCoconuts) {
                spots.push_back(&MonkeyScript::CoconutTree());
                for (uint32_t c = 0; c < MonkeyScript::kCoconuts; ++c)
                    spots.push_back(&MonkeyScript::Coconuts()[c]);
            }
            else if (step.kind == MonkeyScript::Step::ePuzzle)
                for (uint32_t i = 0; i < MonkeyScript::kPuzzlePieces; ++i)
                    spots.push_back(&MonkeyScript::PuzzlePieces()[i]);
            for (const MonkeyScript::Spot* spot : spots) {
                SCOPED_TRACE(spot->what);
                seen.insert(spot->what);
                const auto it = expect.find(spot->what);
                ASSERT_NE(it, expect.end());
                for (const Box& b : it->second.inside)
                    EXPECT_TRUE(Inside(*spot, b)) << b.left << " " << b.top << " " << b.right << " " << b.bottom;
                for (const Box& b : it->second.clearOf)
                    EXPECT_TRUE(ClearOf(*spot, b)) << b.left << " " << b.top << " " << b.right << " " << b.bottom;
            }
        }
    }
    EXPECT_EQ(seen.size(), expect.size());
    // A staying seed keeps clear of the back button in every activity, and
    // in the exploration of every portal and arrow of every screen too.
    const std::vector<Box> portals = {Frame("A1_Clickables", "EX1_Next"),
                                      Frame("A1_Clickables", "EX2_Prev"),
                                      Frame("A1_Clickables", "EX3_Next"),
                                      Frame("A1_Clickables", "EX5_Prev"),
                                      middlePrev,
                                      nextOn4,
                                      prevOn4,
                                      middlePortals[0],
                                      middlePortals[1],
                                      middlePortals[2],
                                      middlePortals[3],
                                      chest,
                                      bottleOn3,
                                      bottleOn1,
                                      Frame("A1_Clickables_EX1_Group3", "EX1_TreasureRoom"),
                                      Frame("A1_Clickables_EX4_Characters", "EX4_NumberMystery")};
    for (uint32_t activity = 12; activity <= 20; ++activity) {
        uint32_t count = 0;
        const MonkeyScript::Box* clear = MonkeyScript::KeptClear(activity, count);
        const auto covered = [&](const Box& b) {
            for (uint32_t i = 0; i < count; ++i)
                if (b.left >= clear[i].left && b.right <= clear[i].right && b.top >= clear[i].top &&
                    b.bottom <= clear[i].bottom)
                    return true;
            return false;
        };
        EXPECT_TRUE(covered(back)) << activity;
        for (const Box& p : portals)
            EXPECT_EQ(covered(p), activity == 12) << activity << ": " << p.left << " " << p.top;
    }
}

// The outlines are the sand tracing's first shapes, point for point, in the order
// it shows them, and each trace keeps the stylus within reach of the way:
// a point is reached within 32 pixels of it.
TEST_F(MonkeyWays, TheTracesFollowTheSandTracingsFirstShapesPointForPoint)
{
    for (uint32_t o = 0; o < MonkeyScript::kOutlines; ++o) {
        const MonkeyScript::Outline& shape = MonkeyScript::Outlines()[o];
        SCOPED_TRACE(shape.animation);
        EXPECT_STREQ(game::A7Scene::NameFromType(game::A7Scene::kShapeCycle[o]), shape.animation);
        const bvcontent::SequenceSpec& idle = Sequence(shape.animation, "Idle");
        uint32_t n = 0;
        for (;; ++n) {
            char name[8];
            std::snprintf(name, sizeof name, "N%03u", n + 1);
            const auto it = idle.points.find(name);
            if (it == idle.points.end())
                break;
            ASSERT_LT(n, shape.count);
            EXPECT_EQ(shape.points[n].x, it->second[0]) << name;
            EXPECT_EQ(shape.points[n].y, it->second[1]) << name;
        }
        EXPECT_EQ(n, shape.count);
    }
    EXPECT_LT(MonkeyScript::kTraceStride * 1.5, 32.0);
}

TEST_F(MonkeyWays, ThePuzzleDropsSnapAndTheTalkCutterTouchesNoPiece)
{
    // The piece snaps when dropped nearer its point than 20 pixels.
    const double snap = 20.0;
    for (uint32_t i = 0; i < MonkeyScript::kPuzzlePieces; ++i) {
        const MonkeyScript::Spot& drop = MonkeyScript::PuzzleSpots()[i];
        SCOPED_TRACE(drop.what);
        const std::vector<int> p = Point("A5S1_Background1", "Level_1", "Level_1_Point_" + std::to_string(i));
        EXPECT_LT(std::hypot(double(drop.x - p[0]), double(drop.y - p[1])) + std::sqrt(2.0) * drop.jitter, snap);
    }
    const MonkeyScript::Spot& gap = MonkeyScript::PuzzleGap();
    EXPECT_TRUE(ClearOf(gap, Frame("BackButton", "Active", 0, 4)));
    for (uint32_t i = 0; i < MonkeyScript::kPuzzlePieces; ++i)
        for (const char* where : {"StartPoint_", "Level_1_Point_"}) {
            const Box piece = At("A5S1_BPObjects_1", "Level_1_Part_" + std::to_string(i),
                                 Point("A5S1_Background1", "Level_1", where + std::to_string(i)));
            EXPECT_TRUE(ClearOf(gap, piece)) << where << i;
        }
}

// tools/monkey/status.awk on crafted status files, one per run: what the
// runner reads.
std::string CheckStatus(std::initializer_list<std::string> runs)
{
    bvtest::TempDir dir;
    const std::string out = dir / "verdict.txt";
    std::string command = std::string("awk -v fps=30 -f '") + BV_SOURCE_DIR + "/tools/monkey/status.awk'";
    int run = 0;
    for (const std::string& status : runs) {
        const std::string in = dir / ("run" + std::to_string(run++) + "/status.txt");
        bvtest::TempDir::WriteFile(in, status);
        command += " '" + in + "'";
    }
    command += " > '" + out + "'";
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
        std::initializer_list<std::string> runs;
        const char* verdict;
    };
    const std::string lockedRound =
        Status({{30, "11 I C"}, {60, "31 L -"}, {30, "31 I -"}, {1900, "13 L -"}, {10, "13 I -"}});
    const std::string cutScene = Status({{3000, "21 L C"}, {45, "12 L -"}, {5, "12 I -"}});
    // Suspended frames (no report) neither count nor break the stretch.
    const std::string suspended = Status({{30, "14 L -"}, {600, "-"}, {30, "14 L -"}, {1, "14 I -"}, {15, "14 L -"}});
    // A lock that begins in the fade-out of the scene before is the lock of
    // the scene it holds in.
    const std::string fadeInto = Status({{90, "11 L C"}, {537, "12 I -"}, {20, "12 L -"}, {153, "13 L -"}});
    const std::string shortRun = Status({{90, "11 L C"}, {60, "31 L -"}, {10, "31 I -"}});
    // Each run restarts the title: a stretch ends with its run.
    const std::string lockedToTheEnd = Status({{10, "11 I -"}, {50, "12 L -"}});
    const std::string lockedFromTheStart = Status({{40, "12 L -"}, {5, "12 I -"}});
    const Case cases[] = {
        {"a locked round", {lockedRound}, "63.3 13 0 120 2019 11 31 13"},
        {"a long cut-scene", {cutScene}, "1.5 12 0 3000 3044 21 12"},
        {"a suspend inside a lock", {suspended}, "2.0 14 0 0 659 14"},
        {"a fade into a locked scene", {fadeInto}, "5.8 13 0 627 799 11 12 13"},
        {"the lock in the second run", {shortRun, fadeInto}, "5.8 13 1 627 799 11 31 12 13"},
        {"a lock at a run's end and the next's start", {lockedToTheEnd, lockedFromTheStart}, "1.7 12 0 10 59 11 12"},
        {"nothing", {""}, "0.0 0 0 0 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckStatus(c.runs), c.verdict) << c.what;
}

}  // namespace
