#pragma once
// Platform half of bvfw::SaveGame: no members, only the two questions the
// record asks the platform (who plays, and in which school grade).

#include <cstdint>

namespace bvfw {

class SaveGame_pf {
protected:
    SaveGame_pf() = default;
    ~SaveGame_pf() = default;

    /// The platform's current player; -1 when nobody is signed in.
    static int32_t CurrentPlayerId();
    /// The current player's grade as the platform's profile reports it:
    /// 0 to 8 the school grades, 255 pre-kindergarten, 99 none.
    static uint32_t CurrentPlayerGrade();
};

}  // namespace bvfw
