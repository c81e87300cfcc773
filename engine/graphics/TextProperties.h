#pragma once
// The style of one text run on a text surface: colour and alpha, drop shadow,
// alignment in the run's rectangle. A plain value, copied into each run.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bv {

struct TextProperties {
    enum HAlign : u32 { eLeft = 0, eRight = 1, eHCentre = 2 };
    enum VAlign : u32 { eTop = 0, eBottom = 1, eVCentre = 2 };

    /// Red, green, blue; 1.0 is full.
    Vector3 colour;
    Fixed alpha;
    Vector3 shadowColour;
    Fixed shadowAlpha;
    /// HAlign; any other value aligns left.
    u32 hAlign = eLeft;
    /// VAlign; any other value aligns to the top.
    u32 vAlign = eTop;
    /// Whole pixels.
    s8 shadowOffsetX = 0;
    s8 shadowOffsetY = 0;
    /// Not read by the surface.
    u8 unused = 0;
    /// Non-zero draws the shadow.
    u8 shadow = 0;
};

}  // namespace bv
