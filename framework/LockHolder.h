#pragma once

#include "engine/foundation/Types.h"

namespace bvfw {

/// Who holds a world scene's game lock. The world scene's own update asks
/// for holder 2; concrete scenes number the other holders.
namespace LockHolder {
enum eLockHolder : bv::u32 {
    eNone = 0,
    eWorldScene = 2,
};
}  // namespace LockHolder

}  // namespace bvfw
