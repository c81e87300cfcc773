/*
 * Keeps each effect list as a std::list sorted by m_order, through one shared insert and one
 * shared unlink. Update and Draw walk the owned list before the managed one, and only the owned
 * path deletes effects.
 */
#include "engine/graphics/EffectsEngine.h"

#include <algorithm>

namespace bv {

EffectsEngine::EffectsEngine() = default;

EffectsEngine::~EffectsEngine() = default;

void EffectsEngine::Insert(std::list<Effect*>& list, Effect* effect)
{
    std::list<Effect*>::iterator it = list.begin();
    // Walks past every effect of equal or lower order; e.g. with orders 1, 2, 2, 5 a new 2 goes
    // between the second 2 and the 5.
    while (it != list.end() && (*it)->m_order <= effect->m_order)
        ++it;
    list.insert(it, effect);
}

void EffectsEngine::Unlink(std::list<Effect*>& list, Effect* effect)
{
    // Only the first match is removed; a pointer added twice stays linked once.
    std::list<Effect*>::iterator it = std::find(list.begin(), list.end(), effect);
    if (it != list.end())
        list.erase(it);
}

void EffectsEngine::AddEffect(Effect* effect) { Insert(m_owned, effect); }

void EffectsEngine::RemoveEffect(Effect* effect) { Unlink(m_owned, effect); }

void EffectsEngine::AddEffectManaged(Effect* effect) { Insert(m_managed, effect); }

void EffectsEngine::RemoveEffectManaged(Effect* effect) { Unlink(m_managed, effect); }

bool EffectsEngine::CanRemoveEffectManaged(Effect* effect) const
{
    return std::find(m_managed.begin(), m_managed.end(), effect) != m_managed.end();
}

void EffectsEngine::Update(u32 milliseconds)
{
    for (std::list<Effect*>::iterator it = m_owned.begin(); it != m_owned.end();) {
        Effect* effect = *it;
        effect->Update(milliseconds);
        if (effect->IsDone()) {
            // Erased before it is deleted, and the loop goes on from the iterator erase returns,
            // so it never touches the freed effect.
            it = m_owned.erase(it);
            delete effect;
        } else {
            ++it;
        }
    }
    for (std::list<Effect*>::iterator it = m_managed.begin(); it != m_managed.end();) {
        Effect* effect = *it;
        effect->Update(milliseconds);
        // Managed effects are only unlinked; their caller still holds and deletes them.
        it = effect->IsDone() ? m_managed.erase(it) : std::next(it);
    }
}

void EffectsEngine::Draw()
{
    for (Effect* effect : m_owned)
        effect->Draw(Fixed());
    for (Effect* effect : m_managed)
        effect->Draw(Fixed());
}

void EffectsEngine::DestroyEffects()
{
    for (Effect* effect : m_owned)
        delete effect;
    m_owned.clear();
    // Managed effects are dropped without being deleted.
    m_managed.clear();
}

}  // namespace bv
