#pragma once
// A volume that tells its listeners when something touches it: each notified
// collision announces event 1 with the widget's value to every listener, in
// the order they were added. Created only by code (the level factory builds
// none). It answers the volume's type record. Game thread only.

#include "engine/foundation/EventSource.h"
#include "framework/Volume.h"
#include "framework/WidgetEventData.h"

namespace bvfw {

class Widget : public Volume, public bv::EventSource<Widget> {
public:
    // Both bases announce: the agent its destruction, this class its own
    // events. The listener's type picks the list.
    using bv::EventSource<bv::Agent>::AddListener;
    using bv::EventSource<Widget>::AddListener;
    using bv::EventSource<bv::Agent>::RemoveListener;
    using bv::EventSource<Widget>::RemoveListener;

    /// The event type announced on a touch.
    static constexpr bv::u32 kEventTouched = 1;

    explicit Widget(bv::ContextPool& pool) : Volume(pool, 0), m_event{{0u, 0u}, this, 0u}, m_value(0) {}

    /// Announces kEventTouched. The listener list is walked over a copy and
    /// each listener receives its own copy of the record, so a listener may
    /// remove itself, or delete the widget, without disturbing the others.
    void OnCollision(const bv::CollisionInfo& info) override;

    bv::u32 GetValue() const { return m_value; }
    const WidgetEventData& GetEvent() const { return m_event; }

private:
    WidgetEventData m_event;
    /// Nothing in the framework changes it.
    bv::u32 m_value;
};

}  // namespace bvfw
