// The bubble activity's question side: every slot of its clip-name table
// (questions, number lines, praise, bonus round, villain) and the two
// feedback sounds its question manager queues.

#include "common/activity/a3/A3Dialogue.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(A3Question)
{
    const game::A3Dialogue table;
    for (bv::u32 slot = 1; slot <= game::A3Dialogue::kSlotCount; ++slot)
        refs.Clip(table.GetVo(slot));
    refs.Clip("h_OROM_CorrectAnswerSfx_6").Clip("PEL_WrongAnswerSfx");
}
