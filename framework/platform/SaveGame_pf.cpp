/*
 * Answers the save record's two platform questions: a temporary CSystem gives the current player
 * ID, and a profile built from that ID gives its grade.
 */
#include "framework/platform/SaveGame_pf.h"

#include "device/CPlayerProfile.h"
#include "device/CSystem.h"

namespace bvfw {

int32_t SaveGame_pf::CurrentPlayerId()
{
    ZKP::CSystem system;
    return int32_t(system.GetCurrentPlayerID());
}

uint32_t SaveGame_pf::CurrentPlayerGrade()
{
    ZKP::CPlayerProfile profile(ZKP::CSystem().GetCurrentPlayerID());
    return profile.GetGrade();
}

}  // namespace bvfw
