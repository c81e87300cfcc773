#pragma once
// The tangram activity's fixed name tables: piece, area, group-type and group
// numbers to sequence names, sounds and shape clips, and the puzzle layout each
// group type opens. The scene and the question manager read them through here.

#include "engine/foundation/Types.h"

#include <string>

namespace game {

/// The pieces and areas a group type's puzzle opens, in list order.
struct A4Layout {
    struct Pair {
        bv::u32 pieceType;
        bv::u32 area;
    };
    const Pair* pairs;
    bv::u32 count;
};

class A4Names {
public:
    /// Piece sequence name; "Rect" outside 0 to 39.
    static std::string GetNameFromType(bv::u32 type);
    /// The clip naming a piece's shape; empty outside 0 to 39.
    static std::string GetObjectVoByType(bv::u32 type);
    /// Area base name; empty outside 0 to 75.
    static std::string GetPaName(bv::u32 area);
    /// Outline name; type 37 reads "CrowsnestSplit" in puzzle mode. Empty outside 0 to 40.
    static std::string GetGroupTypeName(bv::u32 type, bool puzzleMode);
    /// Finished part's name; empty outside 0 to 12.
    static std::string GetGroupName(bv::u32 group);
    /// Sound of a solved group; empty outside 0 to 12.
    static std::string GetSFXFromGroupName(bv::u32 group);
    /// Empty (count 0) for 20, 31 and anything outside 0 to 40.
    static A4Layout GetLayout(bv::u32 groupType);

    static const bv::u32 kPieceTypeCount = 40;
    static const bv::u32 kAreaCount = 76;
};

}  // namespace game
