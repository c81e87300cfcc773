/*
 * Keeps each player's grade and badge list in one process-wide state, guarded by a mutex. device
 * functions set grades and read badges, while CPlayerProfile reads the grade and adds badges for
 * its own player id.
 */
#include "device/CPlayerProfile.h"

#include "device/DeviceControl.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct ProfileState {
    std::mutex lock;
    std::map<tPlayerID, uint32_t> grades;
    std::map<tPlayerID, std::vector<uint32_t>> badges;
};

ProfileState& State()
{
    static ProfileState state;
    return state;
}

}  // namespace

namespace device {

void ResetPlayerProfiles()
{
    ProfileState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.grades.clear();
    s.badges.clear();
}

void SetPlayerGrade(int32_t player, uint32_t grade)
{
    ProfileState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.grades[player] = grade;
}

std::vector<uint32_t> BadgesAdded(int32_t player)
{
    ProfileState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.badges.find(player);
    // Returns a copy. A player with no badges gets an empty list.
    return it == s.badges.end() ? std::vector<uint32_t>() : it->second;
}

}  // namespace device

namespace ZKP {

CPlayerProfile::CPlayerProfile(tPlayerID player) : m_player(player) {}

uint32_t CPlayerProfile::GetGrade() const
{
    ProfileState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.grades.find(m_player);
    // A player whose grade was never set gets device::kDefaultPlayerGrade.
    return it == s.grades.end() ? device::kDefaultPlayerGrade : it->second;
}

bool CPlayerProfile::AddBadge(uint32_t badgeId)
{
    ProfileState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    // operator[] creates the player's list on the first badge. A repeated id is appended again,
    // and the call always returns true.
    s.badges[m_player].push_back(badgeId);
    return true;
}

}  // namespace ZKP
