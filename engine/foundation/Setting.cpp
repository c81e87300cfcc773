/*
 * Stores a setting's value, with or without clamping, announces a real change once through its
 * notifier, and formats the value as text according to its type.
 */
#include "engine/foundation/Setting.h"

#include <cstdio>

namespace bv {

Setting::Setting(const char* name_, u32 type_, Fixed value_, Fixed minimum_, Fixed maximum_, Fixed step_,
                 SettingChangedNotifier* notifier_)
    : name(name_), type(type_), value(value_), minimum(minimum_), maximum(maximum_), step(step_), notifier(notifier_)
{
}

Setting::~Setting() {}

void Setting::SetValue(Fixed v)
{
    // Below minimum gives minimum, otherwise the value is capped at maximum: with range 0 to 10,
    // −3 stores 0 and 12 stores 10.
    StoreValue(v < minimum ? minimum : Min(v, maximum));
}

void Setting::StoreValue(Fixed v)
{
    const Fixed old = value;
    value = v;
    // Only a differing value is announced; storing the same value again calls nothing.
    if (v == old)
        return;
    if (notifier == nullptr || notifier->context == nullptr || notifier->busy || notifier->callback == nullptr)
        return;
    // The busy flag keeps a change made inside the callback from being
    // announced again through the same notifier.
    notifier->busy = true;
    notifier->callback(notifier->context, name);
    notifier->busy = false;
}

int Setting::PrintValue(char* buffer, u32 size) const
{
    switch (type) {
    case kBool:
        // Any positive value counts as true, so 0.5 prints TRUE; zero and negative values print
        // FALSE.
        return std::snprintf(buffer, size, "%s", value > Fixed() ? "TRUE" : "FALSE");
    case kReal:
        return std::snprintf(buffer, size, "%f", double(value.ToFloat()));
    case kU32:
    case kS32:
    case kU16:
    case kS16:
        return std::snprintf(buffer, size, "%d", int(value.ToInt()));
    case kChar:
        return std::snprintf(buffer, size, "%c", char(value.ToInt() & 0xFF));
    default:
        return 0;
    }
}

}  // namespace bv
