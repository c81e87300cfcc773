#pragma once
// Which ship groups a tangram visit asks for, and the layout (group type) of
// each, drawn once for a level and sublevel. The scene keeps a copy and reads
// the chosen types; nothing else of the title uses it.

#include "common/activity/a4/A4PAGroups.h"
#include "engine/foundation/Types.h"

#include <vector>

namespace game {

class TangramPuzzleData {
public:
    /// A pair outside the level table chooses nothing.
    TangramPuzzleData(bv::u32 level, bv::u32 sublevel);
    TangramPuzzleData(const TangramPuzzleData& other) = default;
    TangramPuzzleData& operator=(const TangramPuzzleData& other) = default;
    ~TangramPuzzleData() = default;

    /// Appends splitCount split types, then simpleCount simple types, with
    /// their groups. Every draw goes through bv::GameHost::GetRandomU32.
    void GetGroupTypes(bv::u32 mode, bv::u32 simpleCount, bv::u32 splitCount);
    /// A group not yet chosen: from groups 0 to 4 when firstFive, else from all.
    A4PAGroups::A4PAGROUPNAME GetRandomGroup(bool firstFive);
    /// A simple or a split type of the group's row; NoType for a group above 12.
    A4PAGroups::A4PAGROUPTYPE GetGroupType(A4PAGroups::A4PAGROUPNAME group, bool simple, bool unused);
    /// True when none of the exclusion lists the mode consults holds the type.
    bool CheckType(bv::u32 type, bv::u32 mode) const;
    /// The first group whose row holds the type; NoType's group (13) when none.
    A4PAGroups::A4PAGROUPNAME GetGroupFromGroupType(A4PAGroups::A4PAGROUPTYPE type) const;

    /// The result: split types first, in the order drawn, then simple types.
    std::vector<A4PAGroups::A4PAGROUPTYPE> m_vGroupTypes;
    /// Parallel to m_vGroupTypes: entry i is the group of type i.
    std::vector<A4PAGroups::A4PAGROUPNAME> m_vGroups;
    /// One row per ship group, in group order.
    std::vector<std::vector<A4PAGroups::A4PAGROUPTYPE>> m_vGroupTable;
    std::vector<bv::u32> m_vExclusionList1;
    std::vector<bv::u32> m_vExclusionList2;
    std::vector<bv::u32> m_vExclusionList3;
    std::vector<bv::u32> m_vExclusionList4;

private:
    bool IsChosenType(A4PAGroups::A4PAGROUPTYPE type) const;
};

}  // namespace game
