#pragma once
// Adapts a member function to bv::LevelLoader's plain callback: the loader's
// context is the object, and each element goes to F. F answers whether it
// knew the element; the loader has no use for the answer, which is dropped.
// A reader that rejects a body leaves the stream failed, as the loader asks.

#include "engine/agent/LevelLoader.h"
#include "engine/foundation/Types.h"

#include <sstream>

namespace bv {

template <typename T, bool (T::*F)(LevelLoader*, u32, std::istringstream&)>
void LevelLoaderCallback(void* context, LevelLoader* loader, u32 elementTypeId, std::istringstream& stream)
{
    (static_cast<T*>(context)->*F)(loader, elementTypeId, stream);
}

}  // namespace bv
