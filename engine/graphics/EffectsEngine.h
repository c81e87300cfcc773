#pragma once
// Keeps two ordered lists of effects, updates them every frame, drops the
// finished ones and draws the rest in order. Owned effects belong to the
// engine from AddEffect until they finish (it deletes them then) or until
// DestroyEffects; managed effects stay their caller's, and the engine only
// unlinks them when they finish. An effect is in at most one list. Owned by
// whoever draws the effects; game thread only.

#include "engine/foundation/Types.h"
#include "engine/graphics/Effect.h"

#include <list>

namespace bv {

class EffectsEngine {
public:
    EffectsEngine();
    /// Frees the list links only: no effect is deleted.
    virtual ~EffectsEngine();
    EffectsEngine(const EffectsEngine&) = delete;
    EffectsEngine& operator=(const EffectsEngine&) = delete;

    /// Inserts before the first effect of greater order, so equal orders keep
    /// the order they were added in. The engine owns the effect from now on.
    void AddEffect(Effect* effect);
    /// Unlinks the first entry holding the effect without deleting it;
    /// nothing happens when the list does not hold it.
    void RemoveEffect(Effect* effect);
    /// As AddEffect, but the caller keeps the effect.
    void AddEffectManaged(Effect* effect);
    void RemoveEffectManaged(Effect* effect);
    /// Whether the managed list holds the effect (false once it has finished).
    bool CanRemoveEffectManaged(Effect* effect) const;

    /// Updates the owned effects in order, deleting each that is then done,
    /// then the managed ones, unlinking each that is then done.
    void Update(u32 milliseconds);
    /// Owned effects in order, then managed ones, each with Draw(0).
    void Draw();
    /// Deletes every owned effect and empties both lists.
    void DestroyEffects();

    const std::list<Effect*>& GetOwnedEffects() const { return m_owned; }
    const std::list<Effect*>& GetManagedEffects() const { return m_managed; }

private:
    static void Insert(std::list<Effect*>& list, Effect* effect);
    static void Unlink(std::list<Effect*>& list, Effect* effect);

    std::list<Effect*> m_owned;
    std::list<Effect*> m_managed;
};

}  // namespace bv
