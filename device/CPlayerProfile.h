#pragma once
// A player's profile as the platform keeps it: the grade the parent set and
// the badges the titles handed over. Built on the stack for one player and
// question; the answers live in the stand-in's state, set and read through
// device/DeviceControl.h.

#include "device/SystemTypes.h"

#include <cstdint>

namespace ZKP {

class CPlayerProfile {
public:
    explicit CPlayerProfile(tPlayerID player);
    ~CPlayerProfile() = default;
    CPlayerProfile(const CPlayerProfile&) = delete;
    CPlayerProfile& operator=(const CPlayerProfile&) = delete;

    /// 0 to 8 the school grades, 255 pre-kindergarten, 99 none reported.
    uint32_t GetGrade() const;
    /// Records the platform badge id for this player; a repeat is recorded
    /// again (the profile tolerates it). True: the profile took it.
    bool AddBadge(uint32_t badgeId);

private:
    tPlayerID m_player;
};

}  // namespace ZKP
