#pragma once

#include "engine/foundation/Types.h"

namespace bv {

/// The record handed with every announcement. Each source class defines its
/// own event types; a source that hands more data passes a larger record of
/// its own (beginning with these two words) that its listeners know.
struct EventData {
    /// What happened, in the source class's numbering.
    u32 type;
    /// 0 unless the source class gives it a meaning.
    u32 data;
};

}  // namespace bv
