#include "device/CEventMPI.h"

#include "device/DeviceControl.h"

#include <algorithm>
#include <vector>

namespace {

// Game thread only, like the title's side of every message the stand-in posts.
std::vector<Quorvale::Oskil::IEventListener*>& Listeners()
{
    static std::vector<Quorvale::Oskil::IEventListener*> listeners;
    return listeners;
}

}  // namespace

namespace device {

bool IsEventListenerRegistered(const Quorvale::Oskil::IEventListener* listener)
{
    const auto& l = Listeners();
    return std::find(l.begin(), l.end(), listener) != l.end();
}

size_t EventListenerCount()
{
    return Listeners().size();
}

}  // namespace device

namespace Quorvale {
namespace Oskil {

CEventMPI::CEventMPI() = default;
CEventMPI::~CEventMPI() = default;

tErrType CEventMPI::RegisterEventListener(const IEventListener* listener, tEventRegistrationFlags) const
{
    if (listener != nullptr && !device::IsEventListenerRegistered(listener))
        Listeners().push_back(const_cast<IEventListener*>(listener));
    return 0;
}

tErrType CEventMPI::UnregisterEventListener(const IEventListener* listener) const
{
    auto& l = Listeners();
    auto it = std::find(l.begin(), l.end(), listener);
    if (it != l.end())
        l.erase(it);
    return 0;
}

tErrType CEventMPI::PostEvent(const IEventMessage& msg) const
{
    // A few listeners are the rule: their copy stays on the stack, so a touch
    // sample costs no allocation.
    constexpr size_t kInline = 16;
    const std::vector<IEventListener*>& listeners = Listeners();
    const size_t count = listeners.size();
    IEventListener* inlineCopy[kInline];
    std::vector<IEventListener*> heapCopy;
    IEventListener** copy = inlineCopy;
    if (count > kInline) {
        heapCopy = listeners;
        copy = heapCopy.data();
    } else {
        std::copy(listeners.begin(), listeners.end(), inlineCopy);
    }
    for (size_t i = 0; i < count; ++i) {
        // One that unregistered while an earlier one was told may be gone.
        if (device::IsEventListenerRegistered(copy[i]))
            copy[i]->Notify(msg);
    }
    return 0;
}

}  // namespace Oskil
}  // namespace Quorvale
