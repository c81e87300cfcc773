/*
 * Defines the shared shuffle switch, which allows shuffling until SetAllShufflingEnabled(false) is
 * called.
 */
#include "engine/foundation/RandomExhaustiveBase.h"

namespace bv {

bool RandomExhaustiveBase::ms_disableAllShuffling = false;

void RandomExhaustiveBase::SetAllShufflingEnabled(bool enabled)
{
    ms_disableAllShuffling = !enabled;
}

RandomExhaustiveBase::~RandomExhaustiveBase() {}

}  // namespace bv
