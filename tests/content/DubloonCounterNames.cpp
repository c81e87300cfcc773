// The doubloon counter's animation, font and framing clips. Its number clips
// are checked against the manifest by walking the counter's own tables
// (tests/common/DubloonCounterTest.cpp).

#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(DubloonCounter)
{
    for (const char* seq : {"Idle", "Highlight"})
        refs.Sequence("DubloonCounterAssets", seq)
            .Point("DubloonCounterAssets", seq, "Origin")
            .Point("DubloonCounterAssets", seq, "Dubloon");
    refs.Font("QVCurry", 9);
    refs.Clip("QTNA0224").Clip("QTNA0225");
}
