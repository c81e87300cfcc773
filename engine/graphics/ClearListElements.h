#pragma once
// Removes the debug-overlay items of one lifetime from a list.

#include <algorithm>
#include <vector>

namespace bv {

/// Removes every item whose persistent flag equals persistent, keeping the
/// order of the others.
template <typename Item>
void ClearListElements(std::vector<Item>& list, bool persistent)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [persistent](const Item& item) { return item.persistent == persistent; }),
               list.end());
}

}  // namespace bv
