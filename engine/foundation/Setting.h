#pragma once
// One registered debug setting: a name, a type and a 16.16 value with an
// editing range and step. Created by the registry's Register operations (or by
// the caller and handed to Settings::AddSetting) and owned by the registry.
// Fields are public: the debug-settings scene reads them directly.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/SettingChangedNotifier.h"
#include "engine/foundation/Types.h"

namespace bv {

class Setting {
public:
    /// Values of `type`.
    enum : u32 {
        kBool = 0,
        kReal = 1,
        kU32 = 2,
        kS32 = 3,
        kU16 = 4,
        kS16 = 5,
        kChar = 6,
    };

    Setting(const char* name, u32 type, Fixed value, Fixed minimum, Fixed maximum, Fixed step,
            SettingChangedNotifier* notifier);
    virtual ~Setting();

    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    /// Stores v clamped to [minimum, maximum], then announces a change.
    void SetValue(Fixed v);

    /// Stores v as it is (the typed setters of the registry do not clamp),
    /// then announces a change.
    void StoreValue(Fixed v);

    /// Formats the value with snprintf: bool "TRUE" when above 0 else "FALSE",
    /// real "%f", the integer types "%d" of the whole part, char "%c" of the
    /// low byte of the whole part. Returns the formatter's count; 0 and
    /// nothing written for an unknown type.
    int PrintValue(char* buffer, u32 size) const;

    /// The registrant's text, not copied: it must live as long as the registry.
    const char* name;
    u32 type;
    /// Integer types hold value x 65536; bool holds 1.0 or 0.
    Fixed value;
    Fixed minimum;
    Fixed maximum;
    Fixed step;
    /// Optional, not owned.
    SettingChangedNotifier* notifier;
};

}  // namespace bv
