#pragma once
// The names the clickables' animations may cue through their sound series,
// in the order the scene searches them, and what each one does: an effect
// plays at once, a line empties the script and queues the clip, the heroine's
// two lines run a little scene, the bongo loop plays along with the band and
// the water cannon queues a villain line. The names come from the clip
// records; an entry ending in ".ogg" loses it.

#include "common/activity/a1/EX1Dialogue.h"
#include "common/activity/a1/EX1Sfx.h"
#include "common/activity/a1/EX2Sfx.h"
#include "common/activity/a1/EX3Dialogue.h"
#include "common/activity/a1/EX3Sfx.h"
#include "common/activity/a1/EX4Sfx.h"
#include "common/activity/a1/EX5Sfx.h"
#include "common/activity/a1/EXNavigation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

struct ExplorationSyncedAudio {
    static constexpr std::size_t kNumNames = 43;

    enum eTreatment { eEffect, eLine, eHeroineScene1, eHeroineScene2, eBand, eCannon };

    /// The treatment of each name, in list order.
    static const eTreatment sm_Treatments[kNumNames];

    /// Appends the names in list order.
    static void AppendNames(std::vector<std::string>& names, const EXNavigation& navigation, const EX1Dialogue& ex1,
                            const EX1Sfx& ex1Sfx, const EX2Sfx& ex2Sfx, const EX3Dialogue& ex3,
                            const EX3Sfx& ex3Sfx, const EX4Sfx& ex4Sfx, const EX5Sfx& ex5Sfx);
};

}  // namespace game
