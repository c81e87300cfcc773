/*
 * Builds one bubble-popping question from a level and sub-level: the bubbles' looks, the look a
 * right tap must match, the clip names that ask it and its logging id. The constructor sends each
 * level to its builder, which draws from the host's random source through the small helpers and
 * reads clip names from the record's own dialogue table. DrawDistinct keeps decoy values apart
 * from the answer and from each other. Copies take every field but the table. GetVoFromNumber
 * turns a number into the plain or lead-in clip, and the question manager uses it again to say a
 * named number back.
 */
#include "common/activity/a3/A3QuestionData.h"

#include "device/CSystem.h"
#include "engine/foundation/GameHost.h"

#include <algorithm>

namespace game {

namespace {

using namespace A3Types;

// The number lines of the clip table: plain n (1 to 20) in slot 31 + n,
// lead-in n (0 to 99) in slot 52 + n.
constexpr bv::u32 kPlainNumberBase = 31;
// A worked case: plain 7 is slot 38, and lead-in 0 is slot 52; these match the slots the dialogue
// constructor fills.
constexpr bv::u32 kPlainNumberCount = 20;
constexpr bv::u32 kLeadInNumberBase = 52;
constexpr bv::u32 kLeadInNumberCount = 100;

// Callers treat the result as 0 to n - 1: U(5) gives the five sizes and U(9) + 2 gives 2 to 10.
bv::u32 U(bv::u32 n)
{
    return bv::GameHost::GetRandomU32(n);
}

// Callers treat both ends as inclusive: R(1, 3) indexes three-entry tables with v - 1, and R(0, 4)
// picks one of five positions.
bv::u32 R(bv::s32 a, bv::s32 b)
{
    return bv::u32(bv::GameHost::GetRandomS32(a, b));
}

// Counts from 1, so Dots(1) is Dot1 and Dots(4) is three past it; Number works the same way from
// Number1.
A3Type Dots(bv::u32 n)
{
    return A3Type(Dot1 + n - 1);
}

A3Type Number(bv::u32 n)
{
    return A3Type(Number1 + n - 1);
}

// A plain cast of the raw value, unlike Dots and Number, which count from 1.
A3Size Size(bv::u32 size)
{
    return A3Size(size);
}

/// Draws until the value is none of those taken for this question, then
/// takes it too.
template <typename Draw>
bv::u32 DrawDistinct(std::vector<bv::u32>& taken, Draw draw)
{
    // The draw range must hold more values than are already taken, or this loop never ends.
    // Example: level 1 sub-level 5 with n = 3 starts with {3}, and draws from 1 to 4 until it gets
    // a value not yet taken.
    bv::u32 value = draw();
    while (std::find(taken.begin(), taken.end(), value) != taken.end())
        value = draw();
    taken.push_back(value);
    return value;
}

/// 2 to 10.
bv::u32 SmallNumber()
{
    return U(9) + 2;
}

// Builds a system object on each call and matches the exact locale string, so only "en-gb" picks
// the British minus line.
bool LocaleIsBritish()
{
    const ZKP::CSystem system;
    return system.GetLocale() == "en-gb";
}

// Slots of the lines the questions say.
enum : bv::u32 {
    // Slots in the dialogue table; Say turns each one into a clip name. kOneDot covers 1 to 4 dots
    // in slots 28 to 31, and kFirstPosition covers positions 0 to 4 in slots 152 to 156.
    kAskSize = 17,
    kAskDots = 18,
    kAskNumber = 19,
    kAskBiggest = 20,
    kAskSmallest = 21,
    kAskOddOne = 22,
    kLarge = 23,
    kSmall = 24,
    kMedium = 25,
    kMostDots = 26,
    kFewestDots = 27,
    /// The line for n dots is kOneDot + n - 1.
    kOneDot = 28,
    /// The ordinal for position k is kFirstPosition + k.
    kFirstPosition = 152,
    kAskSum = 157,
    kPlus = 158,
    kMinus = 159,
    kMinusBritish = 160,
};

// Appends the clip name of the slot in order; a slot outside 1 to 166 appends the empty name.
void Say(A3QuestionData& q, bv::u32 slot)
{
    q.m_vVoiceOvers.push_back(q.m_Dialogue.GetVo(slot));
}

// The order of the random draws below is part of the question: a seeded run
// must build the same questions.

void BuildLevel1(A3QuestionData& q, bv::u32 sublevel)
{
    switch (sublevel) {
    case 1:
    case 2: {
        const A3Colour c = q.GetRandomColour();
        // All three bubbles share one colour, and the sizes are listed out of order, so the right
        // bubble is not always in the same place.
        q.m_vBubbles = {{Blank, Size1, c}, {Blank, Size3, c}, {Blank, Size2, c}};
        const bool large = sublevel == 1;
        q.m_sQuestion = large ? "LargeBubble" : "SmallBubble";
        q.m_CorrectAnswer = {Blank, large ? Size3 : Size1, c};
        Say(q, kAskSize);
        Say(q, large ? kLarge : kSmall);
        // These ids match GetQuestionLoggingID's level 1 table, sub-levels 1 and 2.
        q.m_iLoggingId = large ? 2 : 16;
        break;
    }
    case 3: {
        // The same v indexes the label table, the line table and the right size, so the three
        // always agree.
        const bv::u32 v = R(1, 3);
        const A3Colour c = q.GetRandomColour();
        static const char* const kLabels[] = {"SmallBubble", "MediumBubble", "LargeBubble"};
        static const bv::u32 kLines[] = {kSmall, kMedium, kLarge};
        q.m_sQuestion = kLabels[v - 1];
        q.m_vBubbles = {{Blank, Size1, c}, {Blank, Size2, c}, {Blank, Size3, c}};
        q.m_CorrectAnswer = {Blank, Size(v), c};
        Say(q, kAskSize);
        Say(q, kLines[v - 1]);
        q.m_iLoggingId = 17;
        break;
    }
    case 4: {
        // The right bubble's size s is drawn before the others, and they are drawn from the same
        // range, so decoys may have the same size. The dot counts are always 1, 2 and 4.
        const bool most = R(0, 1) == 0;
        const A3Colour c = q.GetRandomColour();
        const A3Size s = q.GetRandomSize();
        q.m_sQuestion = most ? "MostDots" : "FewestDots";
        if (most) {
            // Sizes are drawn in a different order in each branch; a seeded run depends on this
            // order.
            q.m_vBubbles.push_back({Dots(1), q.GetRandomSize(), c});
            q.m_vBubbles.push_back({Dots(2), q.GetRandomSize(), c});
            q.m_vBubbles.push_back({Dots(4), s, c});
            q.m_CorrectAnswer = {Dots(4), s, c};
        } else {
            q.m_vBubbles.push_back({Dots(1), s, c});
            q.m_vBubbles.push_back({Dots(2), q.GetRandomSize(), c});
            q.m_vBubbles.push_back({Dots(4), q.GetRandomSize(), c});
            q.m_CorrectAnswer = {Dots(1), s, c};
        }
        Say(q, kAskDots);
        Say(q, most ? kMostDots : kFewestDots);
        q.m_iLoggingId = 18;
        break;
    }
    case 5: {
        const A3Colour c = q.GetRandomColour();
        const A3Size s = q.GetRandomSize();
        // n is 1 to 4. The two decoys differ from n and from each other, and the line for n dots
        // is kOneDot + n - 1, so n = 3 says slot 30.
        const bv::u32 n = R(1, 4);
        q.m_sQuestion = "pick Bubble with " + std::to_string(n) + " dots";
        q.m_CorrectAnswer = {Dots(n), s, c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        std::vector<bv::u32> taken = {n};
        for (int i = 0; i < 2; ++i) {
            const bv::u32 m = DrawDistinct(taken, [] { return U(4) + 1; });
            q.m_vBubbles.push_back({Dots(m), q.GetRandomSize(), c});
        }
        Say(q, kAskDots);
        Say(q, kOneDot + n - 1);
        q.m_iLoggingId = 19;
        break;
    }
    case 6: {
        const bv::u32 v = R(1, 3);
        const A3Colour c = q.GetRandomColour();
        const A3Size s = q.GetRandomSize();
        q.m_sQuestion = "Bubble With number " + std::to_string(v);
        q.m_CorrectAnswer = {Number(v), s, c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        // The decoys are two different letters out of 26, so only the right bubble shows a number.
        const A3Type first = A3Type(U(26) + Letter1);
        q.m_vBubbles.push_back({first, q.GetRandomSize(), c});
        A3Type second = A3Type(U(26) + Letter1);
        while (second == first)
            second = A3Type(U(26) + Letter1);
        q.m_vBubbles.push_back({second, q.GetRandomSize(), c});
        q.m_iNumber = v;
        Say(q, kAskNumber);
        // The plain number clip, so v = 2 says slot 33.
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(v, true));
        q.m_iLoggingId = 20;
        break;
    }
    default: break;
    }
}

void BuildLevel2(A3QuestionData& q, bv::u32 sublevel)
{
    switch (sublevel) {
    case 1: {
        const A3Colour c = q.GetRandomColour();
        // The target is the biggest or the smallest of the five sizes; the four others are drawn
        // from the remaining sizes, so it stays strictly largest or smallest.
        const bv::u32 t = R(0, 1) == 0 ? 4 : 0;
        q.m_sQuestion = "LargestBubble";
        q.m_CorrectAnswer = {Blank, Size(t), c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        // Only the target size is kept off the others; they may share sizes.
        for (int i = 0; i < 4; ++i) {
            bv::u32 m = U(5);
            while (m == t)
                m = U(5);
            q.m_vBubbles.push_back({Blank, Size(m), c});
        }
        Say(q, kAskSize);
        Say(q, t == 4 ? kLarge : kSmall);
        q.m_iLoggingId = 21;
        break;
    }
    case 2: {
        const A3Colour c = q.GetRandomColour();
        // Redrawn until it differs from the shared colour, so exactly one bubble stands out. Every
        // bubble is Size2, so colour is the only difference.
        A3Colour odd = q.GetRandomColour();
        while (odd == c)
            odd = q.GetRandomColour();
        q.m_sQuestion = "Red one";
        q.m_CorrectAnswer = {Blank, Size2, odd};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        for (int i = 0; i < 4; ++i)
            q.m_vBubbles.push_back({Blank, Size2, c});
        Say(q, kAskOddOne);
        q.m_iLoggingId = 22;
        break;
    }
    case 3: {
        // Asks by position: the right look stays the default and is not used.
        const A3Colour c = q.GetRandomColour();
        // k is 0 to 4. The manager compares the tapped index with m_iNumber, so every bubble
        // shares the colour and only the list order matters. The label counts from 1, and the
        // ordinal line is slot 152 + k.
        const bv::u32 k = R(0, 4);
        q.m_sQuestion = "pick " + std::to_string(k + 1) + " Bubble";
        for (int i = 0; i < 5; ++i)
            q.m_vBubbles.push_back({Blank, q.GetRandomSize(), c});
        q.m_iNumber = k;
        Say(q, kAskSize);
        Say(q, kFirstPosition + k);
        q.m_iLoggingId = 23;
        break;
    }
    case 4:
    case 5: {
        const A3Size s = q.GetRandomSize();
        const A3Colour c = q.GetRandomColour();
        // Sub-level 4 uses 1 to 5 and sub-level 5 uses 6 to 10. The decoys are the other four
        // numbers of that run in ascending order, after the right bubble.
        const bv::u32 low = sublevel == 4 ? 1 : 6;
        const bv::u32 w = R(bv::s32(low), bv::s32(low + 4));
        q.m_sQuestion = "Bubble With number " + std::to_string(w);
        q.m_CorrectAnswer = {Number(w), s, c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        for (bv::u32 m = low; m <= low + 4; ++m)
            if (m != w)
                q.m_vBubbles.push_back({Number(m), q.GetRandomSize(), c});
        q.m_iNumber = w;
        Say(q, kAskNumber);
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(w, true));
        q.m_iLoggingId = sublevel == 4 ? 24 : 25;
        break;
    }
    case 6: {
        const A3Size s = q.GetRandomSize();
        const A3Colour c = q.GetRandomColour();
        // v is 1 to 20, but the decoys come from 2 to 10, leaving out v. With v = 15, any four of
        // the nine values can appear; with v = 5, four of the other eight.
        const bv::u32 v = R(1, 20);
        q.m_sQuestion = "Pick bubble with number " + std::to_string(v);
        q.m_CorrectAnswer = {Number(v), s, c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        std::vector<bv::u32> taken = {v};
        for (int i = 0; i < 4; ++i) {
            const bv::u32 m = DrawDistinct(taken, SmallNumber);
            q.m_vBubbles.push_back({Number(m), q.GetRandomSize(), c});
        }
        q.m_iNumber = v;
        Say(q, kAskNumber);
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(v, true));
        q.m_iLoggingId = 26;
        break;
    }
    default: break;
    }
}

void BuildLevel3(A3QuestionData& q, bv::u32 sublevel)
{
    switch (sublevel) {
    case 1: {
        const A3Size s = q.GetRandomSize();
        // p is drawn with R and the decoy pattern with U; both cover Pattern_1 to Pattern_10, and
        // the decoy is redrawn until it differs. The three decoys share one pattern, and only the
        // right bubble's pattern differs.
        const A3Colour p = A3Colour(R(Pattern_1, Pattern_10));
        A3Colour other = A3Colour(U(10) + Pattern_1);
        while (other == p)
            other = A3Colour(U(10) + Pattern_1);
        q.m_sQuestion = "Correct pattern";
        q.m_CorrectAnswer = {Blank, s, p};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        for (int i = 0; i < 3; ++i)
            q.m_vBubbles.push_back({Blank, q.GetRandomSize(), other});
        Say(q, kAskOddOne);
        q.m_iLoggingId = 27;
        break;
    }
    case 2:
    case 3: {
        const bool biggest = sublevel == 2;
        const A3Colour c = q.GetRandomColour();
        // Four different numbers from 1 to 20. The bubbles are pushed in the same order, so the
        // index of the extreme value in numbers is also the index of its bubble.
        std::vector<bv::u32> numbers;
        for (int i = 0; i < 4; ++i)
            DrawDistinct(numbers, [] { return U(20) + 1; });
        q.m_sQuestion = biggest ? "Biggest Number" : "Smallest Number";
        for (bv::u32 v : numbers)
            q.m_vBubbles.push_back({Number(v), q.GetRandomSize(), c});
        // The numbers are distinct, so there is exactly one biggest and one smallest.
        const auto pick = biggest ? std::max_element(numbers.begin(), numbers.end())
                                  : std::min_element(numbers.begin(), numbers.end());
        q.m_CorrectAnswer = q.m_vBubbles[size_t(pick - numbers.begin())];
        q.m_iNumber = *pick;
        Say(q, biggest ? kAskBiggest : kAskSmallest);
        q.m_iLoggingId = biggest ? 28 : 29;
        break;
    }
    case 4: {
        // a and b are 1 to 5, so the sum is 2 to 10, inside the decoy range; the three decoys come
        // from the eight values left. Example: 3 + 4 gives 7, and the decoys are drawn from 2 to
        // 10 leaving out 7.
        const bv::u32 a = R(1, 5);
        const bv::u32 b = R(1, 5);
        const bv::u32 sum = a + b;
        const A3Size s = q.GetRandomSize();
        const A3Colour c = q.GetRandomColour();
        q.m_sQuestion = std::to_string(a) + " + " + std::to_string(b);
        q.m_CorrectAnswer = {Number(sum), s, c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        std::vector<bv::u32> taken = {sum};
        for (int i = 0; i < 3; ++i) {
            const bv::u32 m = DrawDistinct(taken, SmallNumber);
            q.m_vBubbles.push_back({Number(m), q.GetRandomSize(), c});
        }
        q.m_iNumber = sum;
        Say(q, kAskSum);
        // The first operand uses the lead-in clip and the second the plain one: for 3 + 4, slot
        // 55, then the plus line, then slot 35.
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(a, false));
        Say(q, kPlus);
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(b, true));
        q.m_iLoggingId = 30;
        break;
    }
    case 5: {
        // b is 1 to a - 1, so the difference d is 1 to 9. When d is 1, it lies outside the decoy
        // range, so all three decoys come from 2 to 10.
        const bv::u32 a = R(2, 10);
        const bv::u32 b = R(1, bv::s32(a) - 1);
        const bv::u32 d = a - b;
        const A3Colour c = q.GetRandomColour();
        const A3Size s = q.GetRandomSize();
        q.m_sQuestion = std::to_string(a) + " - " + std::to_string(b);
        q.m_CorrectAnswer = {Number(d), s, c};
        q.m_vBubbles.push_back(q.m_CorrectAnswer);
        std::vector<bv::u32> taken = {d};
        for (int i = 0; i < 3; ++i) {
            const bv::u32 m = DrawDistinct(taken, SmallNumber);
            q.m_vBubbles.push_back({Number(m), q.GetRandomSize(), c});
        }
        // The difference names no number for the right answer's line.
        Say(q, kAskSum);
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(a, false));
        // Only this line depends on the locale; the operand clips are the same as for the sum.
        Say(q, LocaleIsBritish() ? kMinusBritish : kMinus);
        q.m_vVoiceOvers.push_back(q.GetVoFromNumber(b, true));
        q.m_iLoggingId = 31;
        break;
    }
    default: break;
    }
}

void BuildBonus(A3QuestionData& q)
{
    // Every tap is right in the bonus round: no right look, lines or id.
    q.m_sQuestion = "Bonus";
    // Each bubble draws its size from 0 to 3 and then its colour; nothing here sets a right look.
    for (int i = 0; i < 6; ++i) {
        const A3Size size = Size(U(4));
        q.m_vBubbles.push_back({Blank, size, q.GetRandomColour()});
    }
}

}  // namespace

// m_Dialogue is the last member, so it is built before the body runs and the builders can read it
// through Say. Level 4 always builds the bonus round, whatever the sub-level.
A3QuestionData::A3QuestionData(bv::u32 level, bv::u32 sublevel)
    : m_iLoggingId(0), m_CorrectAnswer{Blank, Size2, Blue}, m_iNumber(0)
{
    switch (level) {
    case 1: BuildLevel1(*this, sublevel); break;
    case 2: BuildLevel2(*this, sublevel); break;
    case 3: BuildLevel3(*this, sublevel); break;
    case 4: BuildBonus(*this); break;
    default: break;
    }
}

// Level 0 is outside the table: the default record, drawn without randomness.
A3QuestionData::A3QuestionData(const A3QuestionData& other) : A3QuestionData(0, 0)
{
    *this = other;
}

// Assigning a record to itself only copies each field onto itself.
A3QuestionData& A3QuestionData::operator=(const A3QuestionData& other)
{
    // The dialogue table stays this record's own: every table holds the same names.
    m_sQuestion = other.m_sQuestion;
    m_vVoiceOvers = other.m_vVoiceOvers;
    m_iLoggingId = other.m_iLoggingId;
    m_vBubbles = other.m_vBubbles;
    m_CorrectAnswer = other.m_CorrectAnswer;
    m_iNumber = other.m_iNumber;
    return *this;
}

A3QuestionData::~A3QuestionData() = default;

// Returns the empty string, not the table's empty entry, for an n out of range. Example: plain 7
// is slot 38, and lead-in 0 is slot 52. The lead-in branch also accepts 0, which the header's
// range leaves out.
std::string A3QuestionData::GetVoFromNumber(bv::u32 n, bool plain)
{
    if (plain)
        return n >= 1 && n <= kPlainNumberCount ? m_Dialogue.GetVo(kPlainNumberBase + n) : std::string();
    return n < kLeadInNumberCount ? m_Dialogue.GetVo(kLeadInNumberBase + n) : std::string();
}

A3Types::A3Size A3QuestionData::GetRandomSize()
{
    return Size(U(5));
}

A3Types::A3Colour A3QuestionData::GetRandomColour()
{
    // Draws the first three colour values only.
    return A3Colour(U(3));
}

}  // namespace game
