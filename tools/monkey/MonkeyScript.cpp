#include "tools/monkey/MonkeyScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bvmonkey {

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;

using Point = MonkeyScript::Point;

// Where the placeholder title puts the things a child gets on with: the main
// menu's four buttons, the back buttons of the rooms, the badge book and the
// treasure menu, and the exploration screens' portals and arrows.
const Point kAimPoints[] = {
    {70, 78},   {210, 78},  {70, 168},  {210, 168},              // main menu
    {25, 20},   {52, 220},  {292, 220},                          // back
    {110, 35},  {160, 35},  {210, 35},  {260, 35},  {55, 45},    // exploration
    {110, 85},  {160, 85},  {210, 85},  {265, 85},  {55, 140},
    {110, 150}, {265, 140}, {55, 190},  {20, 130},  {305, 130},
};

// The rooms' back button, then in the exploration what leads off the screen
// a staying seed is on: the first row of the screens (the treasure room,
// sand tracing and the middle screen's four portals), the treasure chest,
// the message bottle and the arrows. The tools test holds them against the
// placeholder content.
const MonkeyScript::Box kKeptClear[] = {
    {0, 4, 64, 44},     {34, 10, 280, 58}, {34, 64, 80, 112},
    {176, 126, 224, 174}, {8, 104, 32, 136}, {288, 104, 312, 136},
};
constexpr uint32_t kExplorationKeptClear = sizeof kKeptClear / sizeof kKeptClear[0];

using Spot = MonkeyScript::Spot;
using Step = MonkeyScript::Step;

// The ways in, from the placeholder content (content/manifest.json; the
// tools test holds each spot against it). The exploration's spots are those
// of its screens at rest.
// The rooms' back button: from the exploration to the main menu, from an
// activity to the exploration; nothing on the main menu.
const Spot kBack = {32, 24, 4, "back button"};
// The adventure button off its middle: there the exploration's middle screen
// has the parrot, not the treasure chest's portal.
const Spot kAdventure = {96, 80, 4, "main menu: adventure"};
const Spot kMenuTreasureRoom = {72, 170, 4, "main menu: treasure room"};
const Spot kNext = {300, 120, 4, "exploration: next arrow"};
const Spot kPrev = {16, 120, 4, "exploration: previous arrow"};
const Spot kDiraDeza = {107, 34, 4, "middle screen: rock hopping portal"};
const Spot kZimbleValley = {157, 34, 4, "middle screen: Zimble Valley portal"};
const Spot kRiduVariv = {207, 34, 4, "middle screen: Ridu Variv portal"};
const Spot kTreasureChest = {57, 88, 4, "middle screen: treasure chest portal"};
// Clear of the back button, which a tap there on the middle screen would take.
const Spot kNumberMystery = {72, 50, 4, "fourth screen: sand tracing portal"};
// The message bottle (the hunt's portal) waits on the first screen moved to
// from the middle one: the next or the previous.
const Spot kBottle = {200, 150, 4, "exploration: message bottle"};
// Tap training's doubloons, in the gap between the middle screen's rows.
const Spot kTrainingDoubloons[] = {
    {100, 61, 2, "tap training: doubloon 0"}, {160, 61, 2, "tap training: doubloon 1"}, {220, 61, 2, "tap training: doubloon 2"}};
// The first map's first level: three pieces shuffled over three places.
const Spot kPieces[MonkeyScript::kPuzzlePieces] = {
    {30, 80, 2, "map puzzle: piece place 0"}, {30, 140, 2, "map puzzle: piece place 1"}, {30, 200, 2, "map puzzle: piece place 2"}};
const Spot kDrops[MonkeyScript::kPuzzlePieces] = {
    {130, 60, 4, "map puzzle: spot 0"}, {190, 60, 4, "map puzzle: spot 1"}, {250, 60, 4, "map puzzle: spot 2"}};
// Where a touch only cuts the puzzle's wrong-drop talk short, which would
// otherwise swallow the next touch.
const Spot kPuzzleGap = {160, 170, 4, "map puzzle: empty sand"};

// The sand tracing's first shapes, in the order it shows them from a
// title's start on, each visit going on from the last: no run of the title
// gets further in its minutes.
const Point kNumber1[] = {{120, 80}, {160, 40}, {160, 90}, {160, 140}, {160, 190}};
const Point kTriangle[] = {{160, 40},  {130, 90},  {100, 140}, {70, 190},  {115, 190}, {160, 190},
                           {205, 190}, {250, 190}, {220, 140}, {190, 90},  {160, 40}};
const Point kSquare[] = {{90, 50}, {160, 50}, {230, 50}, {230, 120}, {230, 190}, {160, 190}, {90, 190}, {90, 120}, {90, 50}};

template <size_t N>
constexpr MonkeyScript::Outline OutlineOf(const char* animation, const Point (&points)[N])
{
    return {animation, points, uint32_t(N)};
}

const MonkeyScript::Outline kOutlineTable[MonkeyScript::kOutlines] = {
    OutlineOf("A7_Number1", kNumber1),
    OutlineOf("A7_Triangle", kTriangle),
    OutlineOf("A7_Square", kSquare),
};

// The fourth screen's palm tree, and the six places its coconuts fall to.
const Spot kCoconutTree = {207, 88, 4, "fourth screen: palm tree"};
const Spot kCoconutSpots[MonkeyScript::kCoconuts] = {
    {96, 182, 4, "fourth screen: coconut 1"},  {136, 182, 4, "fourth screen: coconut 2"},
    {176, 182, 4, "fourth screen: coconut 3"}, {216, 182, 4, "fourth screen: coconut 4"},
    {256, 182, 4, "fourth screen: coconut 5"}, {296, 182, 4, "fourth screen: coconut 6"}};

constexpr Step TapOn(const Spot& spot) { return {Step::eTap, &spot, false, 0}; }
constexpr Step TapThere(const Spot& spot) { return {Step::eTap, &spot, true, 0}; }
constexpr Step kPressB = {Step::eButtonB, nullptr, false, 0};
constexpr Step kSolvePuzzle = {Step::ePuzzle, nullptr, false, 0};
constexpr Step kTraceShapes = {Step::eTrace, nullptr, true, 0};
constexpr Step kCoconutGame = {Step::eCoconuts, nullptr, true, 0};
constexpr Step kPlayThere = {Step::ePlay, nullptr, true, MonkeyScript::kStayPlay};
constexpr Step kSettleThere = {Step::ePlay, nullptr, true, MonkeyScript::kStaySettle};

// Each from wherever the title is, first back to the main menu: B leaves the
// badge book and the treasure menu, the back button an activity or the
// exploration.
// A new player's adventure is tap training first: its three doubloons,
// twice (a tap while the lesson still talks is lost, a doubloon counts
// once). In the exploration, the coconut game on the next screen, and back.
const Step kInto12[] = {kPressB,
                        TapOn(kBack),
                        TapOn(kAdventure),
                        TapOn(kTrainingDoubloons[0]),
                        TapOn(kTrainingDoubloons[1]),
                        TapOn(kTrainingDoubloons[2]),
                        TapOn(kTrainingDoubloons[0]),
                        TapOn(kTrainingDoubloons[1]),
                        TapOn(kTrainingDoubloons[2]),
                        kSettleThere,
                        TapThere(kNext),
                        kPlayThere,
                        kCoconutGame,
                        TapThere(kPrev)};
const Step kInto13[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kDiraDeza)};
const Step kInto14[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kZimbleValley)};
const Step kInto15[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kRiduVariv)};
// The bottle waits on the next screen when that was the first one moved to
// in this run of the title, else on the previous one.
const Step kInto16[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kNext), TapOn(kBottle), TapOn(kPrev), TapOn(kPrev), TapOn(kBottle)};
// A run's first walk is the first to move: the bottle waits on the next screen.
const Step kInto17[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kNext), TapOn(kBottle), kSolvePuzzle};
const Step kInto18[] = {kPressB, TapOn(kBack), TapOn(kMenuTreasureRoom)};
const Step kInto19[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kNext), TapOn(kNumberMystery), kPlayThere,
                        kTraceShapes};
const Step kInto20[] = {kPressB, TapOn(kBack), TapOn(kAdventure), TapOn(kTreasureChest)};

template <size_t N>
constexpr MonkeyScript::Way WayOf(const Step (&steps)[N])
{
    return {steps, uint32_t(N)};
}

const MonkeyScript::Way kWays[MonkeyScript::kActivityCount] = {
    WayOf(kInto12), WayOf(kInto13), WayOf(kInto14), WayOf(kInto15), WayOf(kInto16),
    WayOf(kInto17), WayOf(kInto18), WayOf(kInto19), WayOf(kInto20),
};

// Buttons a child presses alone or together (Home has an action of its own).
const char* const kButtonNames[] = {"Up", "Down", "Left", "Right", "A", "B", "L", "R", "Hint", "Pause"};
constexpr uint32_t kButtonCount = sizeof kButtonNames / sizeof kButtonNames[0];
constexpr uint32_t kLeftButton = 2;
constexpr uint32_t kRightButton = 3;

void Line(std::string& out, uint32_t frame, const char* text)
{
    char line[64];
    std::snprintf(line, sizeof line, "%u %s\n", frame, text);
    out += line;
}

void PointLine(std::string& out, uint32_t frame, const char* verb, int32_t x, int32_t y)
{
    char line[64];
    std::snprintf(line, sizeof line, "%u %s %d %d\n", frame, verb, int(x), int(y));
    out += line;
}

}  // namespace

uint32_t MonkeyScript::ActivityOf(uint32_t seed)
{
    // In 64 bits: the turn goes on up to the last seed.
    return kFirstActivity + uint32_t((uint64_t(seed) + kActivityCount - 1) % kActivityCount);
}

bool MonkeyScript::Stays(uint32_t seed)
{
    return (uint64_t(seed) + 3 * kActivityCount - 1) / kActivityCount % 3 == 2;
}

const MonkeyScript::Box* MonkeyScript::KeptClear(uint32_t activity, uint32_t& count)
{
    count = activity == kFirstActivity ? kExplorationKeptClear : 1;
    return kKeptClear;
}

MonkeyScript::Way MonkeyScript::WayInto(uint32_t activity)
{
    if (activity < kFirstActivity || activity - kFirstActivity >= kActivityCount)
        return {nullptr, 0};
    return kWays[activity - kFirstActivity];
}

const MonkeyScript::Outline* MonkeyScript::Outlines() { return kOutlineTable; }
const MonkeyScript::Spot& MonkeyScript::CoconutTree() { return kCoconutTree; }
const MonkeyScript::Spot* MonkeyScript::Coconuts() { return kCoconutSpots; }
const MonkeyScript::Spot* MonkeyScript::PuzzlePieces() { return kPieces; }
const MonkeyScript::Spot* MonkeyScript::PuzzleSpots() { return kDrops; }
const MonkeyScript::Spot& MonkeyScript::PuzzleGap() { return kPuzzleGap; }

MonkeyScript::MonkeyScript(uint32_t seed, uint32_t stream)
    : m_state((uint64_t(seed) << 32 | stream) ^ 0x6A09E667F3BCC909ull),
      m_activity(ActivityOf(seed)),
      m_stays(Stays(seed)),
      m_way(WayInto(m_activity))
{
}

// SplitMix64: small, and the same on every machine.
uint32_t MonkeyScript::Next()
{
    m_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

uint32_t MonkeyScript::Below(uint32_t n)
{
    return n == 0 ? 0 : uint32_t((uint64_t(Next()) * n) >> 32);
}

std::string MonkeyScript::Write(uint32_t frames)
{
    m_counts = Counts();
    std::string out;
    char head[96];
    std::snprintf(head, sizeof head, "# monkey script, %u frames, aimed at activity %u%s\n", frames, m_activity,
                  m_stays ? ", staying there" : "");
    out += head;
    // An action may need up to this many frames; none starts unless it fits.
    // A walk goes on past it, and ends the script where its next step would
    // not fit: a longer script begins as the shorter one does.
    constexpr uint32_t kLongest = 128;
    uint32_t frame = Between(kMinGap, kMaxGap);
    uint32_t walkAt = Between(kFirstWalk, kFirstWalk + kFirstWalkSpread);
    while (frame + kLongest < frames) {
        uint32_t length;
        if (frame >= walkAt) {
            bool whole = true;
            length = Walk(out, frame, frames, whole);
            if (!whole)
                break;
            walkAt = frame + length + Between(kMinWalkGap, kMaxWalkGap);
        } else {
            length = Action(out, frame);
        }
        frame += length + Between(kMinGap, kMaxGap);
    }
    return out;
}

uint32_t MonkeyScript::Action(std::string& out, uint32_t frame)
{
    const uint32_t pick = Below(1000);
    if (pick < kTapShare)
        return Tap(out, frame);
    if (pick < kTapShare + kDragShare)
        return Drag(out, frame);
    if (pick < kTapShare + kDragShare + kButtonShare)
        return Buttons(out, frame);
    if (pick < kTapShare + kDragShare + kButtonShare + kSuspendShare)
        return SuspendResume(out, frame);
    // Home would take a staying seed out of its activity.
    return m_stays ? Tap(out, frame) : Home(out, frame);
}

void MonkeyScript::PlayInside(std::string& out, uint32_t from, uint32_t to)
{
    char guard[64];
    std::snprintf(guard, sizeof guard, "only-in %u %u", m_activity, to);
    Line(out, from, guard);
    std::string action;
    for (uint32_t at = from + Between(kMinGap, kMaxGap);;) {
        // An action that would not end in time is not played, nor counted.
        const Counts before = m_counts;
        action.clear();
        const uint32_t length = Action(action, at);
        if (at + length > to) {
            m_counts = before;
            return;
        }
        out += action;
        at += length + Between(kMinGap, kMaxGap);
    }
}

bool MonkeyScript::Leaves(int32_t x, int32_t y) const
{
    if (!m_stays)
        return false;
    uint32_t count = 0;
    const Box* boxes = KeptClear(m_activity, count);
    for (uint32_t i = 0; i < count; ++i)
        if (x >= boxes[i].left && x <= boxes[i].right && y >= boxes[i].top && y <= boxes[i].bottom)
            return true;
    return false;
}

uint32_t MonkeyScript::Tap(std::string& out, uint32_t frame)
{
    ++m_counts.taps;
    int32_t x, y;
    // A staying seed draws again until the tap lands where its activity is
    // not left.
    do {
        if (Below(1000) < kAimedTapShare) {
            const Point& p = kAimPoints[Below(sizeof kAimPoints / sizeof kAimPoints[0])];
            x = p.x + int32_t(Below(13)) - 6;
            y = p.y + int32_t(Below(13)) - 6;
        } else {
            x = int32_t(Below(kWidth));
            y = int32_t(Below(kHeight));
        }
    } while (Leaves(x, y));
    return TapAt(out, frame, x, y, Between(1, 8));
}

uint32_t MonkeyScript::Walk(std::string& out, uint32_t frame, uint32_t frames, bool& whole)
{
    ++m_counts.walks;
    std::string step;
    uint32_t at = frame;
    for (uint32_t n = 0; n < m_way.count; ++n) {
        const Step& next = m_way.steps[n];
        // Time for the screen the last step left to give way to the next. A
        // staying seed already in its activity plays there meanwhile.
        if (n != 0) {
            const uint32_t pause = Between(kMinStepPause, kMaxStepPause);
            if (m_stays && at + pause < frames)
                PlayInside(out, at + 1, at + pause - 1);
            at += pause;
        }
        step.clear();
        uint32_t length, touches = 0, leadIn = 0;
        if (next.kind == Step::ePlay) {
            // Only a staying seed plays on; its play says where itself.
            if (m_stays && at + next.play < frames)
                PlayInside(out, at + 1, at + next.play - 1);
            at += m_stays ? next.play : 0;
            continue;
        }
        if (next.kind == Step::ePuzzle) {
            leadIn = kPuzzleLeadIn;
            length = SolvePuzzle(step, at);
            touches = 2 * kPuzzlePieces * kPuzzlePieces;
        } else if (next.kind == Step::eTrace) {
            leadIn = kTraceLeadIn;
            length = TraceShapes(step, at);
            touches = kOutlines;
        } else if (next.kind == Step::eCoconuts) {
            length = CoconutGame(step, at);
            touches = 1 + 2 * kCoconuts;
        } else if (next.kind == Step::eButtonB) {
            length = Between(1, 8);
            Line(step, at, "B");
            Line(step, at + length, "none");
        } else {
            touches = 1;
            const int32_t x = Jitter(next.spot->x, next.spot->jitter);
            const int32_t y = Jitter(next.spot->y, next.spot->jitter);
            length = TapAt(step, at, x, y, Between(1, 8));
        }
        if (at + length >= frames) {
            whole = false;
            return at - frame;
        }
        // A staying seed does not leave its activity to walk into it, and
        // plays a step there only there; judged as the step's first event
        // comes.
        if (m_stays) {
            char guard[64];
            std::snprintf(guard, sizeof guard, "%s %u %u", next.inside ? "only-in" : "skip-in", m_activity,
                          at + length);
            Line(out, at + leadIn, guard);
        }
        out += step;
        m_counts.walkTouches += touches;
        at += length;
    }
    return at - frame;
}

uint32_t MonkeyScript::TapAt(std::string& out, uint32_t frame, int32_t x, int32_t y, uint32_t hold)
{
    PointLine(out, frame, "down", x, y);
    Line(out, frame + hold, "up");
    return hold;
}

uint32_t MonkeyScript::SolvePuzzle(std::string& out, uint32_t frame)
{
    // The portal's wipe and the puzzle's fade-in take longer than a step's pause.
    uint32_t at = frame + kPuzzleLeadIn;
    for (const Spot& piece : kPieces)
        for (const Spot& drop : kDrops) {
            at += TapAt(out, at, kPuzzleGap.x, kPuzzleGap.y, Between(1, 2)) + 2;
            // A steady hand to the spot, held there for the piece to follow.
            const int32_t x = Jitter(piece.x, piece.jitter), y = Jitter(piece.y, piece.jitter);
            const int32_t toX = Jitter(drop.x, drop.jitter), toY = Jitter(drop.y, drop.jitter);
            PointLine(out, at, "down", x, y);
            const uint32_t moves = Between(6, 9);
            for (uint32_t i = 1; i <= moves; ++i)
                PointLine(out, at + i, "move", x + (toX - x) * int32_t(i) / int32_t(moves),
                          y + (toY - y) * int32_t(i) / int32_t(moves));
            at += moves + Between(2, 3);
            Line(out, at, "up");
            at += 1;
        }
    return at - 1 - frame;
}

uint32_t MonkeyScript::TraceShapes(std::string& out, uint32_t frame)
{
    uint32_t at = frame + kTraceLeadIn;
    for (uint32_t o = 0; o < kOutlines; ++o) {
        if (o != 0)
            at += Between(kMinGap, kMaxGap);
        const Outline& shape = kOutlineTable[o];
        PointLine(out, at, "down", shape.points[0].x, shape.points[0].y);
        for (uint32_t i = 1; i < shape.count; ++i) {
            // Straight to the next point, a stride or less a frame on each axis.
            const Point& from = shape.points[i - 1];
            const Point& to = shape.points[i];
            const int32_t dx = to.x - from.x, dy = to.y - from.y;
            const int32_t span = std::max(std::abs(dx), std::abs(dy));
            const int32_t moves = span / kTraceStride + 1;
            for (int32_t m = 1; m <= moves; ++m)
                PointLine(out, ++at, "move", from.x + dx * m / moves, from.y + dy * m / moves);
        }
        at += Between(2, 3);
        Line(out, at, "up");
    }
    return at - frame;
}

uint32_t MonkeyScript::CoconutGame(std::string& out, uint32_t frame)
{
    uint32_t at = frame + TapAt(out, frame, Jitter(kCoconutTree.x, kCoconutTree.jitter),
                                Jitter(kCoconutTree.y, kCoconutTree.jitter), Between(1, 4));
    at += kCoconutFall;
    // However many fell: every place, and again for one that fell late.
    for (uint32_t pass = 0; pass < 2; ++pass)
        for (uint32_t c = 0; c < kCoconuts; ++c) {
            if (pass + c != 0)
                at += Between(6, 12);
            const Spot& coconut = kCoconutSpots[c];
            at += TapAt(out, at, Jitter(coconut.x, coconut.jitter), Jitter(coconut.y, coconut.jitter), Between(1, 4));
        }
    return at - frame;
}

uint32_t MonkeyScript::Drag(std::string& out, uint32_t frame)
{
    ++m_counts.drags;
    int32_t x, y;
    do {
        x = int32_t(Below(kWidth));
        y = int32_t(Below(kHeight));
    } while (Leaves(x, y));
    PointLine(out, frame, "down", x, y);
    const uint32_t steps = Between(4, 60);
    // A heading that drifts, so the path wanders and may leave the screen.
    int32_t dx = int32_t(Below(21)) - 10;
    int32_t dy = int32_t(Below(21)) - 10;
    for (uint32_t i = 1; i <= steps; ++i) {
        dx += int32_t(Below(7)) - 3;
        dy += int32_t(Below(7)) - 3;
        x += dx;
        y += dy;
        // Off the edge is fine; far off is where a stylus cannot be.
        x = x < -60 ? -60 : (x > kWidth + 60 ? kWidth + 60 : x);
        y = y < -60 ? -60 : (y > kHeight + 60 ? kHeight + 60 : y);
        PointLine(out, frame + i, "move", x, y);
    }
    Line(out, frame + steps + 1, "up");
    return steps + 1;
}

uint32_t MonkeyScript::Buttons(std::string& out, uint32_t frame)
{
    ++m_counts.buttons;
    // Mostly one button; a chord of two or three now and then.
    const uint32_t count = Below(10) < 8 ? 1 : Between(2, 3);
    std::string word;
    uint32_t used = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t b = Below(kButtonCount);
        // Left and right turn the exploration's screen.
        while (m_stays && m_activity == kFirstActivity && (b == kLeftButton || b == kRightButton))
            b = Below(kButtonCount);
        if ((used & (1u << b)) != 0)
            continue;
        used |= 1u << b;
        if (!word.empty())
            word += '+';
        word += kButtonNames[b];
    }
    const uint32_t hold = Between(1, 20);
    Line(out, frame, word.c_str());
    Line(out, frame + hold, "none");
    return hold;
}

uint32_t MonkeyScript::SuspendResume(std::string& out, uint32_t frame)
{
    ++m_counts.suspends;
    const uint32_t away = Between(1, 90);
    Line(out, frame, "suspend");
    Line(out, frame + away, "resume");
    return away;
}

uint32_t MonkeyScript::Home(std::string& out, uint32_t frame)
{
    ++m_counts.homes;
    Line(out, frame, "Home");
    Line(out, frame + 2, "none");
    return 2;
}

}  // namespace bvmonkey
