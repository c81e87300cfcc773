/*
 * Starts a fade on the shared screen transition when the item starts, then keeps the item running
 * until that transition reports complete.
 */
#include "framework/FaderSeqItem.h"

#include "framework/ScreenTransition.h"

namespace bvfw {

FaderSeqItem::FaderSeqItem(bv::u16 durationMs, bv::u32 id, bool fadeIn)
    : SequencerItem(id), m_duration(durationMs), m_bFadeIn(fadeIn)
{
}

void FaderSeqItem::Initialize()
{
    if (m_bFadeIn)
        ScreenTransition::sm_pInstance->FadeIn(m_duration);
    else
        ScreenTransition::sm_pInstance->FadeOut(m_duration);
}

bool FaderSeqItem::Update(bv::u32)
{
    // True keeps the item running; it ends once the transition is complete.
    return !ScreenTransition::sm_pInstance->IsTransitionComplete();
}

}  // namespace bvfw
