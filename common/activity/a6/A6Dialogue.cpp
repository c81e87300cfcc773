/*
 * Builds the dialogue's clip names once, in the constructor: item names from a fixed table, a
 * locked line, further lines, number lines and hundreds lines. Each lookup returns a reference
 * into these members, or one shared empty string when the argument is out of range, so callers can
 * test for empty instead of checking bounds.
 */
#include "common/activity/a6/A6Dialogue.h"

#include "device/CSystem.h"

namespace game {

namespace {

const char* const kNameClips[A6Dialogue::kNameCount] = {
    "QTTV0062", "QTQN0057", "QTTL0080", "QTTV0063", "QTQN0058", "QTTL0081", "QTTV0064", "QTQN0059",
    "QTTL0082", "QTTV0065", "QTQN0060", "QTTL0083", "QTTV0066", "QTQN0061", "QTTL0084", "QTTV0067",
    "QTQN0062", "QTTL0085", "QTTV0068", "QTQN0063", "QTTL0086", "QTTV0069", "QTQN0064", "QTTL0087",
    "QTTL0080a", "QTQN0065", "QTTV0070", "QTTV0071", "QTQN0066", "QTTL0088", "QTNA0034"};
// The soccer ball and the football: their lines change places in "en-gb".
constexpr bv::u32 kSoccerBall = 2;
constexpr bv::u32 kFootball = 24;

// Appends the decimal number to "QTNA0", so 229 gives "QTNA0229".
std::string Line(bv::u32 number)
{
    return "QTNA0" + std::to_string(number);
}

const std::string& None()
{
    static const std::string kNone;
    return kNone;
}

}  // namespace

A6Dialogue::A6Dialogue()
    : m_LockedLine("QTNA0223"), m_FurtherLines{"QTNA0224", "QTNA0225", "QTNA0226", "QTTL0026", "QTTL0027"}
{
    for (bv::u32 i = 0; i < kNameCount; ++i)
        m_NameClips[i] = kNameClips[i];
    if (ZKP::CSystem().GetLocale() == "en-gb")
        m_NameClips[kSoccerBall].swap(m_NameClips[kFootball]);
    m_NameLineList.reserve(kNameCount);
    // The list points at the elements of m_NameClips, so NameLine sees each clip as stored,
    // including the locale swap.
    for (const std::string& clip : m_NameClips)
        m_NameLineList.push_back(&clip);

    m_NumberLines[0] = "QTNA0228b";
    for (bv::u32 n = 1; n < kNumberCount; ++n)
        m_NumberLines[n] = Line(228 + n);
    // The hundreds use every second line from 329 on: h = 1 gives "QTNA0329", h = 2 gives
    // "QTNA0331". Entry 0 stays empty.
    for (bv::u32 h = 1; h < kHundredCount; ++h)
        m_HundredLines[h] = Line(327 + 2 * h);
}

A6Dialogue::~A6Dialogue() = default;

const std::string& A6Dialogue::DoubloonLine(bv::u32 count) const
{
    if (count == 0)
        return m_NumberLines[0];
    // Only the part below a hundred is looked up: 107 gives entry 7. An exact hundred such as 300
    // gives the empty line.
    const bv::u32 rest = count % 100u;
    return rest != 0 ? m_NumberLines[rest] : None();
}

const std::string& A6Dialogue::HundredLine(bv::u32 h) const
{
    // h = 0 is out of range here, so it returns the empty line.
    return h >= 1 && h < kHundredCount ? m_HundredLines[h] : None();
}

const std::string& A6Dialogue::NameLine(bv::u32 index) const
{
    return index < kNameCount ? *m_NameLineList[index] : None();
}

}  // namespace game
