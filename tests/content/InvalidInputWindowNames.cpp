// The invalid-input window's prompts and its dead click.

#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(InvalidInputWindow)
{
    refs.Clip("CANA0062").Clip("CANA0063").Clip("SLNA0003").Clip("SLNA0004");
    refs.Clip("h_OROM_DeadClickSfx_6");
}
