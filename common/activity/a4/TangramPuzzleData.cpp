/*
 * Draws, once per level and sublevel, a set of distinct ship groups and one group type for each,
 * from constant group rows and four exclusion lists. The constructor copies the tables into the
 * members, finds the level's row and calls GetGroupTypes with its mode and counts. That loop draws
 * groups with GetRandomGroup and types with GetGroupType, and filters them with IsChosenType and
 * CheckType until each count is met. Results land in the parallel vectors m_vGroupTypes and
 * m_vGroups.
 */
#include "common/activity/a4/TangramPuzzleData.h"

#include "engine/foundation/GameHost.h"

#include <algorithm>
#include <iterator>

namespace game {

namespace {

using A4PAGroups::A4PAGROUPNAME;
using A4PAGroups::A4PAGROUPTYPE;

// One row of the level table: the level pair, the mode handed to CheckType, and how many simple
// and split types to draw.
struct LevelRow {
    bv::u32 level;
    bv::u32 sublevel;
    bv::u32 mode;
    bv::u32 simpleCount;
    bv::u32 splitCount;
};

// Generated from the puzzle tables; regenerate rather than edit by hand.
const bv::u32 kGroupRow0[] = {0, 19, 30};
const bv::u32 kGroupRow1[] = {1, 21, 22, 23, 24, 25, 32, 33, 34, 35, 36};
const bv::u32 kGroupRow2[] = {4, 27, 38};
const bv::u32 kGroupRow3[] = {2, 26, 37};
const bv::u32 kGroupRow4[] = {5, 28, 39};
const bv::u32 kGroupRow5[] = {3};
const bv::u32 kGroupRow6[] = {6, 7};
const bv::u32 kGroupRow7[] = {8, 9};
const bv::u32 kGroupRow8[] = {10, 11, 12};
const bv::u32 kGroupRow9[] = {13, 14};
const bv::u32 kGroupRow10[] = {16, 29, 40};
const bv::u32 kGroupRow11[] = {15};
const bv::u32 kGroupRow12[] = {17, 18};
const bv::u32 kExclusionList1[] = {10, 14, 2, 7, 9, 18};
const bv::u32 kExclusionList2[] = {4, 27, 12};
const bv::u32 kExclusionList3[] = {24, 25, 23, 20};
const bv::u32 kExclusionList4[] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
// Example: level 2, sublevel 3 draws one split type, then two simple ones, all checked with mode
// 2.
const LevelRow kLevelRows[] = {
    {1, 1, 1, 3, 0},
    {1, 2, 1, 4, 0},
    {2, 1, 2, 4, 0},
    {2, 2, 2, 5, 0},
    {2, 3, 2, 2, 1},
    {2, 4, 2, 0, 2},
    {3, 1, 3, 0, 2},
    {3, 2, 5, 2, 2},
    {3, 3, 4, 2, 2},
};

// A view over one group row's constant array, so rows of different lengths fit one table indexed
// by group.
struct RowRef {
    const bv::u32* first;
    size_t count;
};

#define BV_ROW(r) {r, std::size(r)}
const RowRef kGroupRows[A4PAGroups::kGroupCount] = {
    BV_ROW(kGroupRow0), BV_ROW(kGroupRow1), BV_ROW(kGroupRow2), BV_ROW(kGroupRow3), BV_ROW(kGroupRow4),
    BV_ROW(kGroupRow5), BV_ROW(kGroupRow6), BV_ROW(kGroupRow7), BV_ROW(kGroupRow8), BV_ROW(kGroupRow9),
    BV_ROW(kGroupRow10), BV_ROW(kGroupRow11), BV_ROW(kGroupRow12),
};
#undef BV_ROW

bool Holds(const std::vector<bv::u32>& list, bv::u32 type)
{
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

TangramPuzzleData::TangramPuzzleData(bv::u32 level, bv::u32 sublevel)
    : m_vExclusionList1(std::begin(kExclusionList1), std::end(kExclusionList1)),
      m_vExclusionList2(std::begin(kExclusionList2), std::end(kExclusionList2)),
      m_vExclusionList3(std::begin(kExclusionList3), std::end(kExclusionList3)),
      m_vExclusionList4(std::begin(kExclusionList4), std::end(kExclusionList4))
{
    // Row g of m_vGroupTable is group g; GetGroupType indexes it and GetGroupFromGroupType
    // searches it by that position.
    m_vGroupTable.reserve(A4PAGroups::kGroupCount);
    for (const RowRef& row : kGroupRows) {
        std::vector<A4PAGROUPTYPE> types;
        types.reserve(row.count);
        for (size_t i = 0; i < row.count; ++i)
            types.push_back(A4PAGROUPTYPE(row.first[i]));
        m_vGroupTable.push_back(std::move(types));
    }
    for (const LevelRow& row : kLevelRows) {
        if (row.level == level && row.sublevel == sublevel) {
            GetGroupTypes(row.mode, row.simpleCount, row.splitCount);
            break;
        }
    }
}

void TangramPuzzleData::GetGroupTypes(bv::u32 mode, bv::u32 simpleCount, bv::u32 splitCount)
{
    // A rejected pair redraws the group as well as the type.
    for (bv::u32 added = 0; added < splitCount;) {
        // Split draws come only from groups 0 to 4, and GetRandomGroup skips groups already in
        // m_vGroups, so no group is pushed twice across both loops.
        const A4PAGROUPNAME group = GetRandomGroup(true);
        const A4PAGROUPTYPE type = GetGroupType(group, false, false);
        if (IsChosenType(type))
            continue;
        // In mode 4 a split type must be on exclusion list 4, which CheckType rejects in every
        // other mode.
        if (mode == 4 && !Holds(m_vExclusionList4, type))
            continue;
        if (!CheckType(type, mode))
            continue;
        m_vGroupTypes.push_back(type);
        m_vGroups.push_back(group);
        ++added;
    }
    // Simple draws may come from any group not yet taken, the first five included.
    for (bv::u32 added = 0; added < simpleCount;) {
        const A4PAGROUPNAME group = GetRandomGroup(false);
        const A4PAGROUPTYPE type = GetGroupType(group, true, false);
        if (IsChosenType(type) || !CheckType(type, mode))
            continue;
        m_vGroupTypes.push_back(type);
        m_vGroups.push_back(group);
        ++added;
    }
}

A4PAGROUPNAME TangramPuzzleData::GetRandomGroup(bool firstFive)
{
    const bv::u32 count = firstFive ? 5u : A4PAGroups::kGroupCount;
    // Redraws until a group not yet in m_vGroups comes up.
    for (;;) {
        const A4PAGROUPNAME group = A4PAGROUPNAME(bv::GameHost::GetRandomU32(count));
        if (std::find(m_vGroups.begin(), m_vGroups.end(), group) == m_vGroups.end())
            return group;
    }
}

A4PAGROUPTYPE TangramPuzzleData::GetGroupType(A4PAGROUPNAME group, bool simple, bool /*unused*/)
{
    // An out-of-range group gives NoType rather than indexing past the table.
    if (group >= m_vGroupTable.size())
        return A4PAGroups::NoType;
    const std::vector<A4PAGROUPTYPE>& row = m_vGroupTable[group];
    const bv::u32 n = bv::u32(row.size());
    // A row without the kind asked for would never end the draw (and a split
    // draw from a one-entry row would index past it).
    const bool hasKind = std::any_of(row.begin(), row.end(), [simple](A4PAGROUPTYPE t) {
        // Types up to kLastSimpleType are simple; those above it are split.
        return simple ? t <= A4PAGroups::kLastSimpleType : t > A4PAGroups::kLastSimpleType;
    });
    if (!hasKind || (!simple && n < 2))
        return A4PAGroups::NoType;
    // Split types sit after the first entry.
    for (;;) {
        const A4PAGROUPTYPE type = simple ? row[bv::GameHost::GetRandomU32(n)]
                                          : row[1 + bv::GameHost::GetRandomU32(n - 1)];
        // An entry of the wrong kind is redrawn.
        if (simple ? type <= A4PAGroups::kLastSimpleType : type > A4PAGroups::kLastSimpleType)
            return type;
    }
}

bool TangramPuzzleData::CheckType(bv::u32 type, bv::u32 mode) const
{
    // Lower modes consult more lists: modes 0 and 1 all four, mode 2 drops list 2, mode 3 also
    // drops list 1, mode 4 none, and any higher mode only list 4. Example: type 12 (list 2 only)
    // passes mode 2 but not mode 1.
    if (mode <= 1)
        return !Holds(m_vExclusionList2, type) && !Holds(m_vExclusionList1, type) &&
               !Holds(m_vExclusionList4, type) && !Holds(m_vExclusionList3, type);
    if (mode == 2)
        return !Holds(m_vExclusionList1, type) && !Holds(m_vExclusionList4, type) &&
               !Holds(m_vExclusionList3, type);
    if (mode == 3)
        return !Holds(m_vExclusionList4, type) && !Holds(m_vExclusionList3, type);
    if (mode == 4)
        return true;
    return !Holds(m_vExclusionList4, type);
}

// Rows are searched in group order, so a type held by several rows maps to the lowest group.
A4PAGROUPNAME TangramPuzzleData::GetGroupFromGroupType(A4PAGROUPTYPE type) const
{
    for (size_t g = 0; g < m_vGroupTable.size(); ++g) {
        const std::vector<A4PAGROUPTYPE>& row = m_vGroupTable[g];
        if (std::find(row.begin(), row.end(), type) != row.end())
            return A4PAGROUPNAME(g);
    }
    // kGroupCount, one past the last group, marks a type found in no row.
    return A4PAGROUPNAME(A4PAGroups::kGroupCount);
}

bool TangramPuzzleData::IsChosenType(A4PAGROUPTYPE type) const
{
    return std::find(m_vGroupTypes.begin(), m_vGroupTypes.end(), type) != m_vGroupTypes.end();
}

}  // namespace game
