#pragma once
// A watcher of objects of class T. It does not own the sources it listens to;
// a listener that goes away before its source must remove itself from the
// source's list first (the source does not know of its destruction).

#include "engine/foundation/EventData.h"

namespace bv {

template <typename T>
class EventListener {
public:
    /// Called synchronously from the source's SendEvent on the game thread.
    /// The source may be deleted by a listener while the announcement runs.
    virtual void OnEventOccurred(T* source, const EventData* data) = 0;

    // Listeners are deleted through many base pointers; a virtual destructor
    // makes any of them safe.
    virtual ~EventListener() {}
};

}  // namespace bv
