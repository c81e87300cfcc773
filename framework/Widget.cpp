#include "framework/Widget.h"

namespace bvfw {

void Widget::OnCollision(const bv::CollisionInfo&)
{
    m_event.type = kEventTouched;
    m_event.value = m_value;
    // A listener may delete the widget: the others read a record on the stack.
    const WidgetEventData event = m_event;
    bv::EventSource<Widget>::SendEvent(this, event);
}

}  // namespace bvfw
