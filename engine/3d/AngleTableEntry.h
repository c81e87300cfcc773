#pragma once
// One entry of a viewing-angle table of bv::TileAnimation3D: directions whose
// dot product with the facing is at least the minimum get the angle. Tables
// list entries from the narrowest cone to the widest.

#include "engine/foundation/FixedPoint.h"

namespace bv {

struct AngleTableEntry {
    Fixed minimumDot;
    /// Degrees; its integer part names the sequence.
    Fixed angle;
};

/// One entry that matches every direction and gives angle 0.
extern const AngleTableEntry SimpleAngleTableEntry;

}  // namespace bv
