#pragma once
// Hook through which a setting announces a real change of its value. Owned by
// the registrant (typically a member of the object that wants to hear); the
// registry only points to it, so it must outlive its settings' registration.

namespace bv {

struct SettingChangedNotifier {
    typedef void (*Callback)(void* context, const char* name);

    /// First callback argument; the callback is called only when it is not null.
    void* context = nullptr;
    /// Told the name of the setting that changed.
    Callback callback = nullptr;
    /// True while the callback runs: a change made from inside the callback to
    /// a setting sharing this notifier is stored but not announced again.
    /// Must be false when registered.
    bool busy = false;
};

}  // namespace bv
