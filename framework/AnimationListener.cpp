/*
 * Polls the watched animation's info once for each registered callback type, and passes each
 * raised value to the stored function objects.
 */
#include "framework/AnimationListener.h"

#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

#include <algorithm>

namespace bvfw {

AnimationListener::AnimationListener(bv::TileAnimation* animation) : m_pAnimation(animation) {}

void AnimationListener::RemoveCallbackType(bv::u32 type)
{
    const auto it = std::find(m_types.begin(), m_types.end(), type);
    if (it != m_types.end())
        m_types.erase(it);
}

void AnimationListener::Update()
{
    // By index: a listener may change the list while it is walked.
    for (size_t i = 0; i < m_types.size(); ++i)
        CheckForCallback(m_types[i]);
}

void AnimationListener::CheckForCallback(bv::u32 type)
{
    bv::AnimInfo* info = m_pAnimation->GetAnimInfo();
    const bv::u32 value = info->GetCallback(type);
    // A value of 0 means the type is not raised at this frame, so nothing is cleared or sent.
    if (value == 0)
        return;
    // Cleared before the listeners run, so a listener that triggers another check does not receive
    // the same value twice.
    info->ClearPendingCallback(type);
    // The size is read again on each step, so a listener added during the loop is also called this
    // time.
    for (size_t i = 0; i < m_listeners.size(); ++i)
        SendCallback(m_listeners[i], m_pAnimation, type, value);
}

void AnimationListener::SendCallback(Listener listener, bv::TileAnimation* animation, bv::u32 type, bv::u32 value)
{
    if (listener)
        listener(animation, type, value);
}

}  // namespace bvfw
