// The rock-hopping activity's clip tables: every voice-over name and every
// effect name the scene, the rock field and the question manager play.

#include "common/activity/a2/A2Dialogue.h"
#include "common/activity/a2/A2Sfx.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(A2Tables)
{
    const game::A2Dialogue table;
    for (const auto member : game::A2Dialogue::kNames)
        refs.Clip(table.*member);
    const game::A2Sfx sfx;
    for (const std::string* name : {&sfx.m_sJumpRock, &sfx.m_sFrogHop, &sfx.m_sGrawSizzle, &sfx.m_sPixieDust,
                                    &sfx.m_sKivvetSignDown, &sfx.m_sKivvetSignUp, &sfx.m_sLavaSteam})
        refs.Clip(*name);
}
