// The bubble activity's clip-name table: every slot filled, the number lines
// formatted as the clip scheme names them, the fixed slots the scene and the
// questions play, and numbers outside the lists naming nothing.

#include "common/activity/a3/A3Dialogue.h"
#include "common/activity/a3/A3QuestionData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using game::A3Dialogue;
using game::A3QuestionData;

// Builds "QTNA" followed by the number zero-padded to four digits, so 166 gives "QTNA0166".
// Sixteen bytes fit the prefix, the longest ten-digit unsigned and the terminator.
std::string Clip(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "QTNA%04u", number);
    return name;
}

TEST(A3DialogueTest, EverySlotHoldsADistinctName)
{
    const A3Dialogue table;
    std::set<std::string> names;
    // Slots are numbered from 1 up to kSlotCount inclusive. Putting the names in a set means any
    // duplicate would pull the count below 166.
    for (bv::u32 slot = 1; slot <= A3Dialogue::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(table.GetVo(slot).empty());
        names.insert(table.GetVo(slot));
    }
    EXPECT_EQ(names.size(), 166u);
    // Slot 0, one past the last slot (167) and the largest u32 must all give an empty name, so the
    // lookup has to reject both ends rather than wrap around.
    EXPECT_EQ(table.GetVo(0), "");
    EXPECT_EQ(table.GetVo(167), "");
    EXPECT_EQ(table.GetVo(0xFFFFFFFFu), "");
}

TEST(A3DialogueTest, NumberListsAreTheNumberedClips)
{
    const A3Dialogue table;
    int formatted = 0;
    // The plain number n sits in slot 31 + n and names clip 165 + n. So n = 1 is slot 32,
    // "QTNA0166", and n = 20 is slot 51, "QTNA0185".
    for (unsigned n = 1; n <= 20; ++n, ++formatted) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table.GetVo(31 + n), Clip(165 + n));
    }
    // The lead-in number n sits in slot 52 + n and names clip 228 + n. So n = 1 is slot 53,
    // "QTNA0229", and n = 99 is slot 151, "QTNA0327".
    for (unsigned n = 1; n <= 99; ++n, ++formatted) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table.GetVo(52 + n), Clip(228 + n));
    }
    // The two lists together give 20 + 99 = 119 passes; this proves neither loop stopped early.
    EXPECT_EQ(formatted, 119);
}

TEST(A3DialogueTest, NamedSlots)
{
    const A3Dialogue table;
    // Some names do not follow the counted pattern, such as slot 52's "QTNA0228b" just before the
    // lead-in list and the suffixed "QTNA0154_b". These can only be checked one by one.
    const struct {
        bv::u32 slot;
        const char* name;
    } rows[] = {
        {1, "QTTL0026"},    {3, "QTTL0027a"},  {6, "QTTL0022"},    {8, "QTTL0030"},    {12, "QTTL0034"},  {4, "QTTL0028"},   {13, "QTTL0035"},   {15, "QTGW0015"},
        {17, "QTNA0141"},   {31, "QTNA0165"},  {32, "QTNA0166"},  {51, "QTNA0185"},   {52, "QTNA0228b"},
        {53, "QTNA0229"},   {151, "QTNA0327"}, {152, "QTNA0186"}, {156, "QTNA0190"},  {159, "QTNA0151"},
        {160, "QTNA1155"},  {161, "QTNA0152"}, {164, "QTNA0154_b"}, {165, "QTNA0155"}, {166, "QTNA0156"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(table.GetVo(row.slot), row.name);
    }
}

TEST(A3DialogueTest, TwoTablesAgreeSlotBySlot)
{
    // Two tables built separately must match slot for slot, so the contents cannot depend on
    // anything per instance.
    const A3Dialogue first;
    const A3Dialogue second;
    for (bv::u32 slot = 1; slot <= A3Dialogue::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(first.GetVo(slot), second.GetVo(slot));
    }
}

TEST(A3DialogueTest, NumberLinesByForm)
{
    A3QuestionData question(0, 0);
    // The plain form gives clip 165 + n (7 gives 0172) and the lead-in form gives 228 + n (42
    // gives 0270). A lead-in 0 falls on slot 52's suffixed name.
    EXPECT_EQ(question.GetVoFromNumber(7, true), "QTNA0172");
    EXPECT_EQ(question.GetVoFromNumber(1, true), "QTNA0166");
    EXPECT_EQ(question.GetVoFromNumber(20, true), "QTNA0185");
    EXPECT_EQ(question.GetVoFromNumber(7, false), "QTNA0235");
    EXPECT_EQ(question.GetVoFromNumber(42, false), "QTNA0270");
    EXPECT_EQ(question.GetVoFromNumber(0, false), "QTNA0228b");
    EXPECT_EQ(question.GetVoFromNumber(99, false), "QTNA0327");
    // Outside the lists: nothing to play, and nothing read past the table.
    EXPECT_EQ(question.GetVoFromNumber(0, true), "");
    // Zero or 21 in the plain form and 100 or more in the lead-in form lie outside the lists. The
    // largest u32 checks that adding the slot offset cannot wrap back into range.
    EXPECT_EQ(question.GetVoFromNumber(21, true), "");
    EXPECT_EQ(question.GetVoFromNumber(100, false), "");
    EXPECT_EQ(question.GetVoFromNumber(0xFFFFFFFFu, false), "");
    EXPECT_EQ(question.GetVoFromNumber(0xFFFFFFFFu, true), "");
}

}  // namespace
