#pragma once
// The answers of a bubble-popping question read from the scene: the bubble a
// right tap takes (by list position for the ordinal question of level 2
// sub-level 3, else the bubble whose size, type and colour are the
// question's) and one a wrong tap takes.

#include "common/activity/a3/A3QuestionData.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a3/BubbleObject.h"

namespace bvtest {

inline bv::u32 RightBubble(game::A3Scene& scene)
{
    game::A3QuestionData& q = scene.GetQuestionData();
    if (scene.GetLevel() == 2 && scene.GetSublevel() == 3)
        return q.m_iNumber;
    for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i)
        if (scene.GetObject(i)->GetDescription() == q.m_CorrectAnswer)
            return i;
    return game::A3Scene::kNoBubble;
}

/// An active bubble other than the right one.
inline bv::u32 WrongBubble(game::A3Scene& scene)
{
    const bv::u32 right = RightBubble(scene);
    for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i)
        if (i != right && scene.GetObject(i)->IsActive())
            return i;
    return game::A3Scene::kNoBubble;
}

}  // namespace bvtest
