// The clue hunt's map backgrounds with the points the layout reads.

#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(A5S2Scene)
{
    for (const char* background : {"A5S2_Background", "A5S2_Background2", "A5S2_Background3"}) {
        refs.Sequence(background, "Idle");
        for (const char* point : {"Point_0", "Point_1", "Point_2", "Point_3", "PixieDustCluePoint"})
            refs.Point(background, "Idle", point);
    }
}
