#pragma once
// Watches one tile animation's callback series and hands each callback it
// raises to every registered function object, once: a raised callback is
// cleared before the listeners hear it, so a type registered twice is
// delivered once per frame, and one nobody listens to is still cleared.
//
// Borrows the animation. Listeners may add or remove listeners and types
// while being called; each is called through its own copy.
// WARNING: a listener must not destroy the AnimationListener calling it.
// Game thread only.

#include "engine/foundation/Types.h"

#include <boost/function.hpp>

#include <vector>

namespace bv {
class TileAnimation;
}

namespace bvfw {

class AnimationListener {
public:
    /// (animation, callback series hash, callback value).
    typedef boost::function<void(bv::TileAnimation*, bv::u32, bv::u32)> Listener;

    /// Watches animation, which must not be null; no listeners or types.
    explicit AnimationListener(bv::TileAnimation* animation);

    /// Appends a copy; an empty one is kept but never called.
    void AddListener(const Listener& listener) { m_listeners.push_back(listener); }
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Appends; duplicates are allowed.
    void AddCallbackType(bv::u32 type) { m_types.push_back(type); }
    /// Removes the first occurrence; an absent type changes nothing.
    void RemoveCallbackType(bv::u32 type);
    /// CheckForCallback for every type, in list order.
    void Update();
    /// When the animation raises type at its current frame: clears it, then
    /// calls every listener in order.
    void CheckForCallback(bv::u32 type);
    /// Calls the listener (its own copy) unless it is empty.
    void SendCallback(Listener listener, bv::TileAnimation* animation, bv::u32 type, bv::u32 value);

    bv::u32 GetListenerCount() const { return bv::u32(m_listeners.size()); }
    const std::vector<bv::u32>& GetCallbackTypes() const { return m_types; }
    bv::TileAnimation* GetAnimation() const { return m_pAnimation; }

private:
    std::vector<Listener> m_listeners;
    std::vector<bv::u32> m_types;
    bv::TileAnimation* m_pAnimation;
};

}  // namespace bvfw
