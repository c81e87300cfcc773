#pragma once
// One object of an exploration screen as the screen's loader builds it: its
// name (also its rest sequence), the list it joins, its type, its portal
// target or number of states, its animation data, where its clip lists come
// from and the scene handle that also keeps its animation. The rows of a
// screen are in creation order, which is also list order.

#include "engine/foundation/Types.h"

#include <cstddef>

namespace game {

struct ExplorationObjectRow {
    static constexpr std::size_t kNumScreens = 5;

    enum eList { eArrow, ePortal, eAnimated, eDoubloon };
    /// The record a clip list lives in: the shared navigation record, the
    /// screen's own dialogue or sound record, or the EX4 sound record.
    enum eRecord { eNavigation, eDialogue, eSfx, eEX4Sfx };
    enum eHandle { eNoHandle, eKivvet, eTavi, eQuin, eTollo, eTreasureRoom, eTTHSign, eBell, eCrab };
    /// A list by its place in its record's list enumeration (sm_Lists).
    struct ListRef {
        eRecord record;
        bv::u32 index;
    };

    const char* name;
    eList list;
    bv::s32 type;
    bv::s32 value;  ///< arrows and portals: the target; the others: the number of states
    const char* data;
    ListRef lists[3];  ///< arrows and portals have only the first
    eHandle handle;
    bool bottle;  ///< the message-bottle portal: made only on the bottle's screen

    /// The rows of each screen, EX1 to EX5.
    static const ExplorationObjectRow* const sm_Screens[kNumScreens];
    static const std::size_t sm_ScreenSizes[kNumScreens];
};

}  // namespace game
