#pragma once
// A shuffle bag: filled with Add, shuffled once by Finalize, then handed out
// with GetNext so that no item comes twice before every item has come once;
// after the last item it starts again from the first in the same order (no
// reshuffle). Items are copied in by value; pointer items are not owned. The
// owner holds the list by value (copies copy the items). Game thread only.
//
// The fields are public: callers fill lists in order (shuffle = false, then
// Finalize), read items by position and draw inline. The cursor is an index
// into items rather than an iterator, so Add never invalidates it.

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/RandomExhaustiveBase.h"
#include "engine/foundation/Types.h"

#include <utility>
#include <vector>

namespace bv {

template <typename T>
class RandomExhaustiveList : public RandomExhaustiveBase {
public:
    RandomExhaustiveList() : cursor(0), shuffle(true), drawn(0), ready(false) {}

    /// Empties the items; drawn 0, ready false, cursor at the start.
    void Clear()
    {
        items.clear();
        cursor = 0;
        drawn = 0;
        ready = false;
    }

    void Add(const T& item) { items.push_back(item); }

    /// ready = true, drawn = 0, cursor on the first item; when shuffle is set
    /// and shuffling is not disabled for all lists, shuffles: for i = 1 to
    /// n - 1, swap items i and GameHost::GetRandomU32(i + 1). Lists of fewer
    /// than two items draw no random number.
    void Finalize()
    {
        ready = true;
        drawn = 0;
        cursor = 0;
        if (shuffle && !ms_disableAllShuffling) {
            const u32 n = u32(items.size());
            for (u32 i = 1; i < n; ++i) {
                const u32 j = GameHost::GetRandomU32(i + 1);
                std::swap(items[i], items[j]);
            }
        }
    }

    /// The item at the cursor; after the last item the cursor wraps to the
    /// first. Callers only draw from filled lists: an empty one logs a line and
    /// returns T().
    T GetNext()
    {
        const u32 n = u32(items.size());
        if (drawn >= n) {
            cursor = 0;
            drawn = 0;
        }
        if (n == 0) {
            AutomationPrintf("RANDOM: [RandomExhaustiveList] GetNext on an empty list");
            return T();
        }
        // Only a direct write can put the cursor past the end; start over then.
        if (cursor >= n)
            cursor = 0;
        const T& item = items[cursor];
        ++drawn;
        ++cursor;
        return item;
    }

    u32 Size() const { return u32(items.size()); }

    /// The bag, in draw order once finalized.
    std::vector<T> items;
    /// Index of the next item to hand out.
    u32 cursor;
    /// Whether Finalize shuffles.
    bool shuffle;
    /// Items handed out since the last wrap or Finalize.
    u32 drawn;
    /// Set by Finalize, cleared by Clear.
    bool ready;
};

}  // namespace bv
