// The voice-over helpers' clips: every number clip in both forms, the time
// words and the alert.

#include "common/GameUtil.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(GameUtil)
{
    for (bv::u32 n = 0; n <= 1000; ++n) {
        refs.Clip(game::GameUtil::NumberToSoundStringNa(n, false));
        refs.Clip(game::GameUtil::NumberToSoundStringNa(n, true));
    }
    refs.Clip(game::GameUtil::kMinuteClip).Clip(game::GameUtil::kMinutesClip);
    refs.Clip(game::GameUtil::kSecondClip).Clip(game::GameUtil::kSecondsClip);
    refs.Clip(game::GameUtil::kAlertClip);
}
