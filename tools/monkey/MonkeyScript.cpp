#include "tools/monkey/MonkeyScript.h"

#include <cstdio>

namespace bvmonkey {

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;

struct Point {
    int16_t x;
    int16_t y;
};

// Where the placeholder title puts the things a child gets on with: the main
// menu's four buttons, the back buttons of the rooms and the exploration
// screens' portals and arrows.
const Point kAimPoints[] = {
    {70, 78},   {210, 78},  {70, 168},  {210, 168},              // main menu
    {25, 20},                                                    // back
    {110, 35},  {160, 35},  {210, 35},  {260, 35},  {55, 45},    // exploration
    {110, 85},  {160, 85},  {210, 85},  {265, 85},  {55, 140},
    {110, 150}, {265, 140}, {55, 190},  {20, 130},  {305, 130},
};

// The ways into the activities: the main menu's adventure button and the
// exploration's portals and arrows. Each seed favours one of them besides the
// adventure button, so that a handful of seeds reaches every activity.
const Point kAdventure = {70, 78};
const Point kFocusPoints[] = {
    {110, 35}, {160, 35}, {210, 35}, {260, 35}, {55, 45}, {55, 190}, {305, 130}, {55, 140}, {20, 130},
};
constexpr uint32_t kFocusCount = sizeof kFocusPoints / sizeof kFocusPoints[0];

// Buttons a child presses alone or together (Home has an action of its own).
const char* const kButtonNames[] = {"Up", "Down", "Left", "Right", "A", "B", "L", "R", "Hint", "Pause"};
constexpr uint32_t kButtonCount = sizeof kButtonNames / sizeof kButtonNames[0];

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

MonkeyScript::MonkeyScript(uint32_t seed, uint32_t stream)
    : m_state((uint64_t(seed) << 32 | stream) ^ 0x6A09E667F3BCC909ull), m_focus(seed % kFocusCount)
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
    std::snprintf(head, sizeof head, "# monkey script, %u frames\n", frames);
    out += head;
    // An action may need up to this many frames; none starts unless it fits.
    constexpr uint32_t kLongest = 128;
    uint32_t frame = Between(kMinGap, kMaxGap);
    while (frame + kLongest < frames) {
        const uint32_t pick = Below(1000);
        uint32_t length;
        if (pick < kTapShare)
            length = Tap(out, frame);
        else if (pick < kTapShare + kDragShare)
            length = Drag(out, frame);
        else if (pick < kTapShare + kDragShare + kButtonShare)
            length = Buttons(out, frame);
        else if (pick < kTapShare + kDragShare + kButtonShare + kSuspendShare)
            length = SuspendResume(out, frame);
        else
            length = Home(out, frame);
        frame += length + Between(kMinGap, kMaxGap);
    }
    return out;
}

uint32_t MonkeyScript::Tap(std::string& out, uint32_t frame)
{
    ++m_counts.taps;
    int32_t x, y;
    const uint32_t aim = Below(1000);
    if (aim < kAimedTapShare) {
        const uint32_t focused = Below(3);
        const Point& p = focused == 0   ? kAdventure
                         : focused == 1 ? kFocusPoints[m_focus]
                                        : kAimPoints[Below(sizeof kAimPoints / sizeof kAimPoints[0])];
        x = p.x + int32_t(Below(13)) - 6;
        y = p.y + int32_t(Below(13)) - 6;
    } else {
        x = int32_t(Below(kWidth));
        y = int32_t(Below(kHeight));
    }
    const uint32_t hold = Between(1, 8);
    PointLine(out, frame, "down", x, y);
    Line(out, frame + hold, "up");
    return hold;
}

uint32_t MonkeyScript::Drag(std::string& out, uint32_t frame)
{
    ++m_counts.drags;
    int32_t x = int32_t(Below(kWidth));
    int32_t y = int32_t(Below(kHeight));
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
        const uint32_t b = Below(kButtonCount);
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
