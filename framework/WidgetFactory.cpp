/*
 * Checks at compile time that the factory's element id equals the hash of its record name.
 */
#include "framework/WidgetFactory.h"

#include "engine/foundation/HashString.h"

namespace bvfw {

static_assert(bv::HashString("Widget") == WidgetFactory::kElementTypeId, "element id");

}  // namespace bvfw
