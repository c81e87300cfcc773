// The bubble questions: over a thousand seeds per kind, the bubbles, the right
// look, the lines, the number and the logging id agree with each other and
// stay in their ranges; the order and count of random draws is checked
// against glibc's rand() drawn by hand for the kinds where it is easy to get
// wrong; bad pairs give the default record; the difference question follows
// the platform's locale.

#include "common/activity/a3/A3QuestionData.h"

#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using game::A3QuestionData;
using game::A3TypeData;
namespace T = game::A3Types;

// Each question kind is built once for every seed from 1 to this value.
constexpr unsigned kSeeds = 1000;

/// The right look of a fresh record.
const A3TypeData kDefaultLook = {T::Blank, T::Size2, T::Blue};

// Same format as the dialogue test: "QTNA" followed by four zero-padded digits.
std::string Clip(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "QTNA%04u", number);
    return name;
}

// Clip 165 + n is the plain spoken number, so 3 gives "QTNA0168". This matches the dialogue
// table's first number list.
std::string PlainNumber(unsigned n)
{
    return Clip(165 + n);
}

// Clip 228 + n is the lead-in form of the number, so 5 gives "QTNA0233". Sums and differences use
// it for their first operand.
std::string LeadInNumber(unsigned n)
{
    return Clip(228 + n);
}

// Relies on Number1 through Number20 being consecutive values of the enum.
bool IsNumber(const A3TypeData& look)
{
    return look.m_eType >= T::Number1 && look.m_eType <= T::Number20;
}

unsigned NumberOf(const A3TypeData& look)
{
    // Takes Number1 to be enum value 34, as the by-hand draws' look(33 + v, ...) also do, so
    // Number7 maps to 7.
    return unsigned(look.m_eType) - 33;
}

unsigned DotsOf(const A3TypeData& look)
{
    // Takes Dot1 to be enum value 2, matching look(2, ...) for the first dot bubble below, so Dot4
    // maps to 4 dots.
    return unsigned(look.m_eType) - 1;
}

bool IsPlain(T::A3Colour colour)
{
    // Treats every colour up to Green as plain. The by-hand draws pick these colours with rand() %
    // 3.
    return colour <= T::Green;
}

int CountEqual(const std::vector<A3TypeData>& bubbles, const A3TypeData& look)
{
    // Counts by A3TypeData's equality, which compares type, size and colour together.
    return int(std::count(bubbles.begin(), bubbles.end(), look));
}

/// The first rand() after srand(seed) and after the draws of one question
/// built from that seed; equal tails mean equal draw counts.
unsigned RandAfter(const std::function<void()>& draws, unsigned seed)
{
    // Seeding std::srand directly, instead of through GameHost, means a record built inside draws
    // must take its numbers from std::rand. Otherwise the tails would not line up.
    std::srand(seed);
    draws();
    return unsigned(std::rand());
}

class A3QuestionDataTest : public bvtest::DeviceTest {};

// One row per level and sub-level pair. It holds the bubble count and logging id that every seed
// must produce, plus the checks specific to that kind.
struct Kind {
    bv::u32 level;
    bv::u32 sublevel;
    size_t bubbles;
    bv::u32 loggingId;
    /// Checks what belongs to this kind; the record is built from a seed.
    std::function<void(const A3QuestionData&)> check;
};

// All bubbles are blank, share one plain colour and have the listed sizes in list order. sizes
// must be at least as long as the bubble list; the caller's size assertion runs first to guarantee
// this.
void ExpectSizeQuestion(const A3QuestionData& q, const std::vector<unsigned>& sizes)
{
    for (size_t i = 0; i < q.m_vBubbles.size(); ++i) {
        EXPECT_EQ(q.m_vBubbles[i].m_eType, T::Blank);
        EXPECT_EQ(unsigned(q.m_vBubbles[i].m_eSize), sizes[i]);
        EXPECT_EQ(q.m_vBubbles[i].m_eColour, q.m_vBubbles[0].m_eColour);
    }
    EXPECT_TRUE(IsPlain(q.m_vBubbles[0].m_eColour));
    EXPECT_EQ(q.m_iNumber, 0u);
}

/// The number kinds: the right bubble comes first; the others are numbers
/// 2 to 10 that differ from it and from each other.
void ExpectDistinctSmallNumbers(const A3QuestionData& q)
{
    std::set<unsigned> seen;
    for (const A3TypeData& look : q.m_vBubbles) {
        // An ASSERT here returns only from this helper. The seed loop then notices it through
        // HasFatalFailure.
        ASSERT_TRUE(IsNumber(look));
        EXPECT_TRUE(seen.insert(NumberOf(look)).second) << "number shown twice";
        EXPECT_EQ(look.m_eColour, q.m_vBubbles[0].m_eColour);
    }
    // Index 0 is skipped because the right number's range depends on the kind and is checked by
    // each caller.
    for (size_t i = 1; i < q.m_vBubbles.size(); ++i) {
        EXPECT_GE(NumberOf(q.m_vBubbles[i]), 2u);
        EXPECT_LE(NumberOf(q.m_vBubbles[i]), 10u);
    }
}

/// The number rounds over a run: the bubbles after the right one show the
/// run's other numbers in rising order.
void ExpectOthersInOrder(const A3QuestionData& q, unsigned first, unsigned last)
{
    // For example, a run from 1 to 5 with a right answer of 3 must leave {1, 2, 4, 5} after it.
    // This also fixes the bubble count at the length of the run.
    const unsigned right = NumberOf(q.m_vBubbles[0]);
    std::vector<unsigned> others, expected;
    for (size_t i = 1; i < q.m_vBubbles.size(); ++i)
        others.push_back(NumberOf(q.m_vBubbles[i]));
    for (unsigned m = first; m <= last; ++m)
        if (m != right)
            expected.push_back(m);
    EXPECT_EQ(others, expected);
}

std::vector<Kind> Kinds()
{
    using V = std::vector<std::string>;
    // The table has eighteen kinds: six at level 1, six at level 2, five at level 3 and the bonus.
    // Logging ids are 2, then 16 through 31, and 0 for the bonus.
    return {
        {1, 1, 3, 2,
         [](const A3QuestionData& q) {
             ExpectSizeQuestion(q, {1, 3, 2});
             EXPECT_EQ(q.m_sQuestion, "LargeBubble");
             // With sizes {1, 3, 2}, the largest bubble is index 1.
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[1]);
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0141", "QTNA0142"}));
         }},
        {1, 2, 3, 16,
         [](const A3QuestionData& q) {
             ExpectSizeQuestion(q, {1, 3, 2});
             EXPECT_EQ(q.m_sQuestion, "SmallBubble");
             // With the same sizes, the smallest bubble (size 1) is index 0.
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0141", "QTNA0143"}));
         }},
        {1, 3, 3, 17,
         [](const A3QuestionData& q) {
             ExpectSizeQuestion(q, {1, 2, 3});
             // The sizes run 1, 2, 3 in order, so the right bubble's size chooses the label and
             // the line. Size 2 gives "MediumBubble" and "QTNA0159".
             const unsigned v = q.m_CorrectAnswer.m_eSize;
             ASSERT_GE(v, 1u);
             ASSERT_LE(v, 3u);
             const char* labels[] = {"SmallBubble", "MediumBubble", "LargeBubble"};
             const char* lines[] = {"QTNA0143", "QTNA0159", "QTNA0142"};
             EXPECT_EQ(q.m_sQuestion, labels[v - 1]);
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0141", lines[v - 1]}));
         }},
        {1, 4, 3, 18,
         [](const A3QuestionData& q) {
             EXPECT_EQ(q.m_vBubbles[0].m_eType, T::Dot1);
             EXPECT_EQ(q.m_vBubbles[1].m_eType, T::Dot2);
             EXPECT_EQ(q.m_vBubbles[2].m_eType, T::Dot4);
             // The dot counts are always 1, 2 and 4 in that order. So "most" means index 2 and
             // "fewest" means index 0, whatever the sizes.
             const bool most = q.m_sQuestion == "MostDots";
             EXPECT_TRUE(most || q.m_sQuestion == "FewestDots") << q.m_sQuestion;
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[most ? 2 : 0]);
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0144", most ? "QTNA0160" : "QTNA0161"}));
         }},
        {1, 5, 3, 19,
         [](const A3QuestionData& q) {
             // The right bubble comes first and shows 1 to 4 dots among three distinct counts. The
             // line is Clip(161 + n), so 3 dots says "QTNA0164".
             const unsigned n = DotsOf(q.m_vBubbles[0]);
             ASSERT_GE(n, 1u);
             ASSERT_LE(n, 4u);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             std::set<unsigned> counts = {n, DotsOf(q.m_vBubbles[1]), DotsOf(q.m_vBubbles[2])};
             EXPECT_EQ(counts.size(), 3u);
             EXPECT_LE(*counts.rbegin(), 4u);
             EXPECT_GE(*counts.begin(), 1u);
             EXPECT_EQ(q.m_sQuestion, "pick Bubble with " + std::to_string(n) + " dots");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0144", Clip(161 + n)}));
         }},
        {1, 6, 3, 20,
         [](const A3QuestionData& q) {
             ASSERT_TRUE(IsNumber(q.m_vBubbles[0]));
             // A number from 1 to 3 stands against two different letters. Only this number kind
             // also records it in m_iNumber.
             const unsigned v = NumberOf(q.m_vBubbles[0]);
             EXPECT_GE(v, 1u);
             EXPECT_LE(v, 3u);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             for (int i = 1; i < 3; ++i) {
                 EXPECT_GE(q.m_vBubbles[i].m_eType, T::Letter1);
                 EXPECT_LE(q.m_vBubbles[i].m_eType, T::Letter26);
             }
             EXPECT_NE(q.m_vBubbles[1].m_eType, q.m_vBubbles[2].m_eType);
             EXPECT_EQ(q.m_iNumber, v);
             EXPECT_EQ(q.m_sQuestion, "Bubble With number " + std::to_string(v));
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0145", PlainNumber(v)}));
         }},
        {2, 1, 5, 21,
         [](const A3QuestionData& q) {
             // The target is either the smallest or the largest size (0 or 4), and the line
             // follows it. The question text is "LargestBubble" in both cases.
             const unsigned t = q.m_vBubbles[0].m_eSize;
             ASSERT_TRUE(t == 0 || t == 4) << t;
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             for (const A3TypeData& look : q.m_vBubbles) {
                 EXPECT_EQ(look.m_eType, T::Blank);
                 EXPECT_EQ(look.m_eColour, q.m_vBubbles[0].m_eColour);
             }
             EXPECT_EQ(q.m_sQuestion, "LargestBubble");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0141", t == 4 ? "QTNA0142" : "QTNA0143"}));
         }},
        {2, 2, 5, 22,
         [](const A3QuestionData& q) {
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_TRUE(IsPlain(q.m_vBubbles[0].m_eColour));
             EXPECT_TRUE(IsPlain(q.m_vBubbles[1].m_eColour));
             for (const A3TypeData& look : q.m_vBubbles) {
                 EXPECT_EQ(look.m_eType, T::Blank);
                 EXPECT_EQ(look.m_eSize, T::Size2);
             }
             // The right bubble's plain colour stands out against four identical copies of bubble
             // 1.
             for (int i = 2; i < 5; ++i)
                 EXPECT_EQ(q.m_vBubbles[i], q.m_vBubbles[1]);
             EXPECT_EQ(q.m_sQuestion, "Red one");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0146"}));
         }},
        {2, 3, 5, 23,
         [](const A3QuestionData& q) {
             // Here the answer is judged by position, so the right look keeps the default record.
             // m_iNumber k, from 0 to 4, is the index. For k = 0 the question reads "pick 1
             // Bubble" and says "QTNA0186".
             EXPECT_EQ(q.m_CorrectAnswer, kDefaultLook);
             for (const A3TypeData& look : q.m_vBubbles) {
                 EXPECT_EQ(look.m_eType, T::Blank);
                 EXPECT_EQ(look.m_eColour, q.m_vBubbles[0].m_eColour);
             }
             const unsigned k = q.m_iNumber;
             ASSERT_LE(k, 4u);
             EXPECT_EQ(q.m_sQuestion, "pick " + std::to_string(k + 1) + " Bubble");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0141", Clip(186 + k)}));
         }},
        {2, 4, 5, 24,
         [](const A3QuestionData& q) {
             const unsigned w = NumberOf(q.m_vBubbles[0]);
             // The run from 1 to 5 uses five bubbles, so every number in the run appears exactly
             // once.
             ExpectOthersInOrder(q, 1, 5);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_EQ(q.m_iNumber, w);
             EXPECT_EQ(q.m_sQuestion, "Bubble With number " + std::to_string(w));
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0145", PlainNumber(w)}));
         }},
        {2, 5, 5, 25,
         [](const A3QuestionData& q) {
             const unsigned w = NumberOf(q.m_vBubbles[0]);
             // Sub-level 5 uses the run from 6 to 10. Its right look is checked only by the seed
             // loop's count of exactly one match.
             ExpectOthersInOrder(q, 6, 10);
             EXPECT_EQ(q.m_iNumber, w);
             EXPECT_EQ(q.m_sQuestion, "Bubble With number " + std::to_string(w));
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0145", PlainNumber(w)}));
         }},
        {2, 6, 5, 26,
         [](const A3QuestionData& q) {
             ExpectDistinctSmallNumbers(q);
             // The right number ranges over all 20, while the distractors stay within 2 to 10.
             const unsigned v = NumberOf(q.m_vBubbles[0]);
             EXPECT_GE(v, 1u);
             EXPECT_LE(v, 20u);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_EQ(q.m_iNumber, v);
             EXPECT_EQ(q.m_sQuestion, "Pick bubble with number " + std::to_string(v));
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0145", PlainNumber(v)}));
         }},
        {3, 1, 4, 27,
         [](const A3QuestionData& q) {
             // The right pattern differs from the single pattern the other three share.
             const T::A3Colour p = q.m_vBubbles[0].m_eColour;
             const T::A3Colour other = q.m_vBubbles[1].m_eColour;
             EXPECT_GE(p, T::Pattern_1);
             EXPECT_LE(p, T::Pattern_10);
             EXPECT_GE(other, T::Pattern_1);
             EXPECT_LE(other, T::Pattern_10);
             EXPECT_NE(p, other);
             for (const A3TypeData& look : q.m_vBubbles)
                 EXPECT_EQ(look.m_eType, T::Blank);
             for (int i = 2; i < 4; ++i)
                 EXPECT_EQ(q.m_vBubbles[i].m_eColour, other);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_EQ(q.m_sQuestion, "Correct pattern");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0146"}));
         }},
        {3, 2, 4, 28,
         [](const A3QuestionData& q) {
             std::set<unsigned> seen;
             // Numbers are drawn in any order, so the largest can be at any index. best starts at
             // 0, below every number.
             unsigned best = 0;
             for (const A3TypeData& look : q.m_vBubbles) {
                 ASSERT_TRUE(IsNumber(look));
                 EXPECT_TRUE(seen.insert(NumberOf(look)).second);
                 best = std::max(best, NumberOf(look));
             }
             EXPECT_EQ(NumberOf(q.m_CorrectAnswer), best);
             EXPECT_EQ(q.m_iNumber, best);
             EXPECT_EQ(q.m_sQuestion, "Biggest Number");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0147"}));
         }},
        {3, 3, 4, 29,
         [](const A3QuestionData& q) {
             // The starting value of 99 is above every possible number, which runs from 1 to 20.
             unsigned least = 99;
             for (const A3TypeData& look : q.m_vBubbles)
                 least = std::min(least, NumberOf(look));
             EXPECT_EQ(NumberOf(q.m_CorrectAnswer), least);
             EXPECT_EQ(q.m_iNumber, least);
             EXPECT_EQ(q.m_sQuestion, "Smallest Number");
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0148"}));
         }},
        {3, 4, 4, 30,
         [](const A3QuestionData& q) {
             ExpectDistinctSmallNumbers(q);
             unsigned a = 0, b = 0;
             // sscanf skips whitespace loosely, so the question is rebuilt to pin the exact
             // single-space format. For "2 + 3" the lines are QTNA0231, QTNA0150 and QTNA0168, and
             // the right bubble shows 5.
             ASSERT_EQ(std::sscanf(q.m_sQuestion.c_str(), "%u + %u", &a, &b), 2) << q.m_sQuestion;
             EXPECT_EQ(q.m_sQuestion, std::to_string(a) + " + " + std::to_string(b));
             EXPECT_GE(a, 1u);
             EXPECT_LE(a, 5u);
             EXPECT_GE(b, 1u);
             EXPECT_LE(b, 5u);
             EXPECT_EQ(NumberOf(q.m_vBubbles[0]), a + b);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_EQ(q.m_iNumber, a + b);
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0149", LeadInNumber(a), "QTNA0150", PlainNumber(b)}));
         }},
        {3, 5, 4, 31,
         [](const A3QuestionData& q) {
             ExpectDistinctSmallNumbers(q);
             unsigned a = 0, b = 0;
             // b is at least 1 and below a, so the difference runs from 1 to 9. Unlike the sum,
             // m_iNumber stays 0. Expecting QTNA0151 here requires the fixture's locale not to be
             // exactly "en-gb".
             ASSERT_EQ(std::sscanf(q.m_sQuestion.c_str(), "%u - %u", &a, &b), 2) << q.m_sQuestion;
             EXPECT_EQ(q.m_sQuestion, std::to_string(a) + " - " + std::to_string(b));
             EXPECT_GE(a, 2u);
             EXPECT_LE(a, 10u);
             EXPECT_GE(b, 1u);
             EXPECT_LT(b, a);
             EXPECT_EQ(NumberOf(q.m_vBubbles[0]), a - b);
             EXPECT_EQ(q.m_CorrectAnswer, q.m_vBubbles[0]);
             EXPECT_EQ(q.m_iNumber, 0u);
             EXPECT_EQ(q.m_vVoiceOvers, (V{"QTNA0149", LeadInNumber(a), "QTNA0151", PlainNumber(b)}));
         }},
        {4, 1, 6, 0,
         [](const A3QuestionData& q) {
             // Six bubbles with no question, no lines, a default right look and logging id 0.
             for (const A3TypeData& look : q.m_vBubbles) {
                 EXPECT_EQ(look.m_eType, T::Blank);
                 EXPECT_LE(look.m_eSize, T::Size3);
                 EXPECT_TRUE(IsPlain(look.m_eColour));
             }
             EXPECT_EQ(q.m_CorrectAnswer, kDefaultLook);
             EXPECT_EQ(q.m_iNumber, 0u);
             EXPECT_EQ(q.m_sQuestion, "Bonus");
             EXPECT_TRUE(q.m_vVoiceOvers.empty());
         }},
    };
}

TEST_F(A3QuestionDataTest, EveryKindOverAThousandSeeds)
{
    for (const Kind& kind : Kinds()) {
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("level " + std::to_string(kind.level) + " sublevel " + std::to_string(kind.sublevel) +
                         " seed " + std::to_string(seed));
            // Reseeding before every construction makes each record reproducible from the seed
            // named in the trace.
            bv::GameHost::SetRandomSeed(seed);
            const A3QuestionData q(kind.level, kind.sublevel);
            // This is an ASSERT because the checks index bubbles by position and would read past a
            // short list.
            ASSERT_EQ(q.m_vBubbles.size(), kind.bubbles);
            EXPECT_EQ(q.m_iLoggingId, kind.loggingId);
            // The position question and the bonus leave the right look at its default. Every other
            // kind must match exactly one bubble, so a tap by look is never ambiguous.
            const bool judgedByLook = !(kind.level == 2 && kind.sublevel == 3) && kind.level != 4;
            if (judgedByLook) {
                EXPECT_EQ(CountEqual(q.m_vBubbles, q.m_CorrectAnswer), 1);
            }
            for (const std::string& line : q.m_vVoiceOvers)
                EXPECT_FALSE(line.empty());
            kind.check(q);
            // Stops at the first failing seed, including failures from ASSERTs inside helpers that
            // only returned from them.
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
}

// The ranges the draws must reach over many seeds, not only stay within.
TEST_F(A3QuestionDataTest, DrawsReachTheirWholeRange)
{
    // Each set gathers the values seen across all seeds, and each must end up holding its whole
    // range.
    std::set<unsigned> largestTargets, positions, level3Sums, differences, bonusSizes, sixNumbers;
    std::set<unsigned> level1Sizes;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        bv::GameHost::SetRandomSeed(seed);
        largestTargets.insert(A3QuestionData(2, 1).m_CorrectAnswer.m_eSize);
        positions.insert(A3QuestionData(2, 3).m_iNumber);
        level3Sums.insert(A3QuestionData(3, 4).m_iNumber);
        differences.insert(NumberOf(A3QuestionData(3, 5).m_vBubbles[0]));
        for (const A3TypeData& look : A3QuestionData(4, 1).m_vBubbles)
            bonusSizes.insert(look.m_eSize);
        sixNumbers.insert(A3QuestionData(2, 6).m_iNumber);
        for (bv::u32 sub = 1; sub <= 3; ++sub)
            for (const A3TypeData& look : A3QuestionData(1, sub).m_vBubbles)
                level1Sizes.insert(look.m_eSize);
    }
    EXPECT_EQ(largestTargets, (std::set<unsigned>{0, 4}));
    EXPECT_EQ(positions, (std::set<unsigned>{0, 1, 2, 3, 4}));
    // Both operands run from 1 to 5, so the sums cover 2 to 10.
    EXPECT_EQ(level3Sums, (std::set<unsigned>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(differences, (std::set<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(bonusSizes, (std::set<unsigned>{0, 1, 2, 3}));
    // Sub-level 6 must show every right number from 1 to 20 somewhere in the thousand seeds.
    EXPECT_EQ(sixNumbers.size(), 20u);
    EXPECT_EQ(level1Sizes, (std::set<unsigned>{1, 2, 3}));
}

// glibc's rand() drawn by hand in the order the questions draw: right values
// and the same number of draws (the next rand() agrees).
TEST_F(A3QuestionDataTest, DrawOrderAndCount)
{
    using Looks = std::vector<A3TypeData>;
    auto look = [](unsigned type, unsigned size, unsigned colour) {
        // Builds a record from raw enum values, using the same numbering that NumberOf and DotsOf
        // assume.
        return A3TypeData{T::A3Type(type), T::A3Size(size), T::A3Colour(colour)};
    };
    const struct {
        bv::u32 level;
        bv::u32 sublevel;
        std::function<Looks()> byHand;
    } rows[] = {
        {1, 4,
         [&] {
             // The draw order is: which question, colour, the right bubble's size, then the two
             // other sizes. When w is 0 the right bubble is Dot4 at index 2 and takes s, the first
             // size drawn.
             const unsigned w = std::rand() % 2, c = std::rand() % 3, s = std::rand() % 5;
             const unsigned r1 = std::rand() % 5, r2 = std::rand() % 5;
             return w == 0 ? Looks{look(2, r1, c), look(3, r2, c), look(5, s, c)}
                           : Looks{look(2, s, c), look(3, r1, c), look(5, r2, c)};
         }},
        {1, 6,
         [&] {
             // Letters run from 7 to 32 (Letter1 to Letter26). Each size is drawn right after its
             // bubble's type. A repeated second letter is drawn again, and those extra draws are
             // what the next-rand comparison catches.
             const unsigned v = std::rand() % 3 + 1, c = std::rand() % 3, s = std::rand() % 5;
             const unsigned first = std::rand() % 26 + 7, r1 = std::rand() % 5;
             unsigned second = std::rand() % 26 + 7;
             while (second == first)
                 second = std::rand() % 26 + 7;
             const unsigned r2 = std::rand() % 5;
             return Looks{look(33 + v, s, c), look(first, r1, c), look(second, r2, c)};
         }},
        {3, 2,
         [&] {
             // The colour is drawn first, then four distinct numbers by rejection, and only then
             // one size per bubble in list order.
             const unsigned c = std::rand() % 3;
             std::vector<unsigned> v;
             while (v.size() < 4) {
                 const unsigned n = std::rand() % 20 + 1;
                 if (std::find(v.begin(), v.end(), n) == v.end())
                     v.push_back(n);
             }
             Looks out;
             for (unsigned n : v)
                 out.push_back(look(33 + n, std::rand() % 5, c));
             return out;
         }},
        {3, 5,
         [&] {
             const unsigned a = std::rand() % 9 + 2;
             // Since a is at least 2, the modulus a - 1 is never 0; for a = 2, b must be 1. A
             // rejected distractor uses up one draw with no size drawn for it. An accepted one has
             // its size drawn straight away.
             const unsigned b = std::rand() % (a - 1) + 1;
             const unsigned c = std::rand() % 3, s = std::rand() % 5;
             Looks out{look(33 + a - b, s, c)};
             std::vector<unsigned> taken{a - b};
             while (out.size() < 4) {
                 const unsigned m = std::rand() % 9 + 2;
                 if (std::find(taken.begin(), taken.end(), m) != taken.end())
                     continue;
                 taken.push_back(m);
                 out.push_back(look(33 + m, std::rand() % 5, c));
             }
             return out;
         }},
        {4, 3,
         [&] {
             // Sub-level 3 of the bonus draws like any bonus: for each of six bubbles, a size from
             // 0 to 3, then a colour.
             Looks out;
             for (int i = 0; i < 6; ++i) {
                 const unsigned size = std::rand() % 4;
                 out.push_back(look(0, size, std::rand() % 3));
             }
             return out;
         }},
    };
    for (const auto& row : rows) {
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE("level " + std::to_string(row.level) + " sublevel " + std::to_string(row.sublevel) +
                         " seed " + std::to_string(seed));
            Looks expected;
            // The by-hand and built runs each start from srand(seed). The test compares the
            // bubbles first and then the next rand(), which must also agree.
            const unsigned byHandNext = RandAfter([&] { expected = row.byHand(); }, seed);
            Looks built;
            const unsigned builtNext = RandAfter([&] { built = A3QuestionData(row.level, row.sublevel).m_vBubbles; }, seed);
            ASSERT_EQ(built, expected);
            ASSERT_EQ(builtNext, byHandNext);
        }
    }
}

TEST_F(A3QuestionDataTest, PairsOutsideTheTableGiveTheDefaultRecordWithoutDrawing)
{
    // Levels 0, 5 and the largest u32, sub-levels 0 and 7, and (3, 6) past level 3's five. Level 4
    // is absent because it accepts any sub-level.
    const std::pair<bv::u32, bv::u32> pairs[] = {{0, 1}, {5, 1}, {1, 0}, {1, 7}, {3, 6}, {2, 0}, {0xFFFFFFFFu, 1}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair.first) + ", " + std::to_string(pair.second));
        A3QuestionData q(0, 0);
        // Equal to the rand() straight after srand(7), so building the record drew nothing.
        const unsigned next = RandAfter([&] { q = A3QuestionData(pair.first, pair.second); }, 7);
        EXPECT_EQ(next, RandAfter([] {}, 7));
        EXPECT_EQ(q.m_sQuestion, "");
        EXPECT_TRUE(q.m_vVoiceOvers.empty());
        EXPECT_TRUE(q.m_vBubbles.empty());
        EXPECT_EQ(q.m_iLoggingId, 0u);
        EXPECT_EQ(q.m_iNumber, 0u);
        EXPECT_EQ(q.m_CorrectAnswer, kDefaultLook);
    }
}

TEST_F(A3QuestionDataTest, BonusIgnoresTheSublevel)
{
    for (bv::u32 sublevel : {0u, 1u, 6u, 99u}) {
        SCOPED_TRACE(sublevel);
        // The seed is reset before each construction, so sub-levels 0, 6 and 99 must draw exactly
        // as sub-level 1 does.
        bv::GameHost::SetRandomSeed(3);
        const A3QuestionData q(4, sublevel);
        bv::GameHost::SetRandomSeed(3);
        EXPECT_EQ(q.m_vBubbles, A3QuestionData(4, 1).m_vBubbles);
        EXPECT_EQ(q.m_sQuestion, "Bonus");
    }
}

TEST_F(A3QuestionDataTest, DifferenceLineFollowsTheLocaleExactly)
{
    const struct {
        const char* locale;
        const char* line;
    } rows[] = {{"en-gb", "QTNA1155"}, {"en-us", "QTNA0151"}, {"en-GB", "QTNA0151"}, {"en-gb ", "QTNA0151"}, {"", "QTNA0151"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        device::SetLocale(row.locale);
        bv::GameHost::SetRandomSeed(11);
        const A3QuestionData q(3, 5);
        // With four lines, index 2 is the line joining the two operands.
        ASSERT_EQ(q.m_vVoiceOvers.size(), 4u);
        EXPECT_EQ(q.m_vVoiceOvers[2], row.line);
    }
    // The sum asks nothing of the locale.
    device::SetLocale("en-gb");
    bv::GameHost::SetRandomSeed(11);
    // Even under en-gb, the sum keeps its joining line QTNA0150.
    EXPECT_EQ(A3QuestionData(3, 4).m_vVoiceOvers[2], "QTNA0150");
}

TEST_F(A3QuestionDataTest, CopiesCarryEveryFieldAndTheirOwnTable)
{
    bv::GameHost::SetRandomSeed(5);
    const A3QuestionData source(3, 4);
    // The target starts as a different kind, so assignment must overwrite every field.
    A3QuestionData target(1, 1);
    target = source;
    A3QuestionData copy(source);
    for (A3QuestionData* q : {&target, &copy}) {
        EXPECT_EQ(q->m_sQuestion, source.m_sQuestion);
        EXPECT_EQ(q->m_vVoiceOvers, source.m_vVoiceOvers);
        EXPECT_EQ(q->m_iLoggingId, source.m_iLoggingId);
        EXPECT_EQ(q->m_vBubbles, source.m_vBubbles);
        EXPECT_EQ(q->m_CorrectAnswer, source.m_CorrectAnswer);
        EXPECT_EQ(q->m_iNumber, source.m_iNumber);
        // Number lookups and the dialogue table must still answer on each copy, as the original's
        // do.
        EXPECT_EQ(q->GetVoFromNumber(42, false), "QTNA0270");
        EXPECT_EQ(q->m_Dialogue.GetVo(164), "QTNA0154_b");
    }
    // Self-assignment keeps the record whole.
    A3QuestionData& alias = target;
    // Assigning through a reference to itself must leave the bubbles as they were.
    target = alias;
    EXPECT_EQ(target.m_vBubbles, source.m_vBubbles);
}

}  // namespace
