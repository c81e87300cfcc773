#include "common/activity/a3/A3Dialogue.h"

namespace game {

namespace {

struct FixedSlot {
    bv::u32 slot;
    const char* name;
};

// Every slot that is not a formatted number line.
const FixedSlot kFixed[] = {
    {1, "QTTL0026"},    {2, "QTTL0027"},    {3, "QTTL0027a"},   {4, "QTTL0028"},    {5, "QTTL0019"},
    {6, "QTTL0022"},    {7, "QTTL0029"},    {8, "QTTL0030"},    {9, "QTTL0031"},    {10, "QTTL0032"},
    {11, "QTTL0033"},   {12, "QTTL0034"},   {13, "QTTL0035"},   {14, "QTGW0014"},   {15, "QTGW0015"},
    {16, "QTGW0016"},   {17, "QTNA0141"},   {18, "QTNA0144"},   {19, "QTNA0145"},   {20, "QTNA0147"},
    {21, "QTNA0148"},   {22, "QTNA0146"},   {23, "QTNA0142"},   {24, "QTNA0143"},   {25, "QTNA0159"},
    {26, "QTNA0160"},   {27, "QTNA0161"},   {28, "QTNA0162"},   {29, "QTNA0163"},   {30, "QTNA0164"},
    {31, "QTNA0165"},   {52, "QTNA0228b"},  {152, "QTNA0186"},  {153, "QTNA0187"},  {154, "QTNA0188"},
    {155, "QTNA0189"},  {156, "QTNA0190"},  {157, "QTNA0149"},  {158, "QTNA0150"},  {159, "QTNA0151"},
    {160, "QTNA1155"},  {161, "QTNA0152"},  {162, "QTNA0153"},  {163, "QTNA0154"},  {164, "QTNA0154_b"},
    {165, "QTNA0155"},  {166, "QTNA0156"},
};

// Slot of the plain line for n is kPlainNumberSlot + n - 1 (n 1 to 20); slot
// of the lead-in line for n is kLeadInNumberSlot + n (n 0 to 99).
constexpr bv::u32 kPlainNumberSlot = 32;
constexpr bv::u32 kPlainNumberCount = 20;
constexpr bv::u32 kLeadInNumberSlot = 52;
constexpr bv::u32 kLeadInNumberCount = 100;

std::string NumberClip(bv::u32 number)
{
    return "QTNA0" + std::to_string(number);
}

}  // namespace

A3Dialogue::A3Dialogue()
{
    for (const FixedSlot& fixed : kFixed)
        m_vo[fixed.slot] = fixed.name;
    for (bv::u32 i = 0; i < kPlainNumberCount; ++i)
        m_vo[kPlainNumberSlot + i] = NumberClip(166 + i);
    // Entry 0 of the lead-in list is the fixed "QTNA0228b"; 1 to 99 follow on.
    for (bv::u32 j = 0; j + 1 < kLeadInNumberCount; ++j)
        m_vo[kLeadInNumberSlot + 1 + j] = NumberClip(229 + j);
}

A3Dialogue::~A3Dialogue() = default;

const std::string& A3Dialogue::GetVo(bv::u32 slot) const
{
    // Entry 0 is the empty name.
    return slot <= kSlotCount ? m_vo[slot] : m_vo[0];
}

}  // namespace game
