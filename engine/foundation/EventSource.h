#pragma once
// Base of a watched class T: keeps the list of listeners (not owned) in the
// order they were added and announces events to them synchronously on the
// game thread. The watched class derives from EventSource<T> and calls
// SendEvent(this, data). The list is freed with the source without telling the
// listeners; sources that announce their destruction do so before.

#include "engine/foundation/EventData.h"
#include "engine/foundation/EventListener.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bv {

template <typename T>
class EventSource {
public:
    typedef EventListener<T> Listener;

    EventSource() = default;
    // A copy of a watched object starts with an empty listener list.
    EventSource(const EventSource&) {}
    EventSource& operator=(const EventSource&) { return *this; }

    /// Appends l; no duplicate check, so a listener added twice is told twice.
    void AddListener(Listener* l) { m_listeners.push_back(l); }

    /// Removes the first entry equal to l; unknown listeners change nothing.
    void RemoveListener(Listener* l)
    {
        typename std::vector<Listener*>::iterator it = std::find(m_listeners.begin(), m_listeners.end(), l);
        if (it != m_listeners.end())
            m_listeners.erase(it);
    }

    /// Tells every listener, in the order added. The walk runs over a copy of
    /// the list taken first, so a listener may remove itself or others, add
    /// listeners (not told this time) or delete the source. A listener removed
    /// before its turn is still told, so no listener may delete another
    /// listener of the same source during an announcement.
    /// WARNING: a source that a listener may delete must touch none of its
    /// own fields after SendEvent returns.
    void SendEvent(T* source, const EventData& data);

private:
    // Short lists (nearly all) are copied onto the stack, so an announcement
    // allocates nothing; longer ones fall back to the heap.
    static constexpr size_t kInlineCopy = 16;

    std::vector<Listener*> m_listeners;
};

template <typename T>
void EventSource<T>::SendEvent(T* source, const EventData& data)
{
    const size_t count = m_listeners.size();
    if (count == 0)
        return;
    Listener* inlineCopy[kInlineCopy];
    std::unique_ptr<Listener*[]> heapCopy;
    Listener** copy = inlineCopy;
    if (count > kInlineCopy) {
        heapCopy.reset(new Listener*[count]);
        copy = heapCopy.get();
    }
    std::copy(m_listeners.begin(), m_listeners.end(), copy);
    // From here on `this` may be gone: only the copy is read.
    for (size_t i = 0; i < count; ++i)
        copy[i]->OnEventOccurred(source, &data);
}

}  // namespace bv
