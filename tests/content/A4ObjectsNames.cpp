// The tangram ship's groups, areas and pieces: every group, group-type, area
// and piece name with the suffixes the objects add, read from the same name
// tables the code uses.

#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/A4PAGroups.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A4Objects)
{
    using game::A4Names;

    for (bv::u32 group = 0; group < game::A4PAGroups::kGroupCount; ++group)
        refs.Rect("A4_PA", A4Names::GetGroupName(group), "Hotspot0");
    for (bv::u32 type = 0; type < game::A4PAGroups::kGroupTypeCount; ++type)
        for (bool puzzle : {false, true}) {
            const std::string name = A4Names::GetGroupTypeName(type, puzzle);
            refs.Rect("A4_PA", name, "Hotspot0").Point("A4_PA", name, "Origin");
            refs.Sequence("A4_PA", name + "_Highlight").Sequence("A4_PA", name + "_CA");
        }
    for (bv::u32 area = 0; area < A4Names::kAreaCount; ++area) {
        const std::string name = A4Names::GetPaName(area);
        for (const char* suffix : {"", "_Highlight", "_Completed"}) {
            refs.Point("A4_PAOverlay", name + suffix, "PAOrigin").Point("A4_PAOverlay", name + suffix, "Origin");
            refs.Rect("A4_PAOverlay", name + suffix, "Hotspot0");
        }
    }
    for (bv::u32 type = 0; type < A4Names::kPieceTypeCount; ++type) {
        const std::string name = A4Names::GetNameFromType(type);
        refs.Rect("A4_TangramObjects", name, "Hotspot0").Point("A4_TangramObjects", name, "Origin");
        refs.Sequence("A4_TangramObjects", name + "_Highlight");
    }
}
