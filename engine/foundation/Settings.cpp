/*
 * Implements the debug settings registry: Register turns each typed call into one Setting with an
 * ordered range and a step, AddSetting files it under its category, and every getter and setter
 * goes through Find, which scans all categories linearly. Setters pass through Store to
 * Setting::StoreValue, so they skip clamping but still fire notifiers. Create must come before any
 * use of s_pSettings, and Destroy deletes every setting the registry holds.
 */
#include "engine/foundation/Settings.h"

#include <cstring>

namespace bv {

Settings* Settings::s_pSettings = nullptr;

namespace {

// Find compares names in their first 256 characters.
constexpr size_t kNameCompareLength = 256;

}  // namespace

void Settings::Create()
{
    if (s_pSettings == nullptr)
        s_pSettings = new Settings();
}

void Settings::Destroy()
{
    delete s_pSettings;
    s_pSettings = nullptr;
}

Settings::Settings() {}

Settings::~Settings()
{
    // Categories in map order, each list in registration order; notifiers
    // belong to the registrants and are not touched.
    for (CategoryMap::value_type& category : m_categories)
        for (Setting* setting : category.second)
            delete setting;
}

void Settings::Register(const char* name, u32 type, Fixed value, Fixed a, Fixed b, Fixed step,
                        const std::string& category, SettingChangedNotifier* notifier)
{
    // Callers may give the range either way round: a = 10, b = 2 gives minimum 2 and maximum 10.
    const Fixed minimum = Min(a, b);
    const Fixed maximum = Max(a, b);
    // Default step: a range of 0 to 50 gives 5.
    const Fixed tenth = Abs(maximum - minimum) / Fixed(10);
    Fixed s;
    switch (type) {
    case Setting::kBool:
    case Setting::kChar:
        // Bool and char settings always step by 1.0, whatever step was passed.
        s = Fixed(1);
        break;
    case Setting::kReal:
        // A real step may be below 1.0; only a zero step is replaced.
        s = step != Fixed() ? step : tenth;
        break;
    default:
        // Integer types take the step's magnitude and at least 1.0: range 0 to 5 with step 0 gives
        // a tenth of 0.5, raised to 1.
        s = step != Fixed() ? Abs(step) : tenth;
        s = Max(s, Fixed(1));
        break;
    }
    AddSetting(new Setting(name, type, value, minimum, maximum, s, notifier), category);
}

void Settings::RegisterBool(const char* name, bool value, const std::string& category,
                            SettingChangedNotifier* notifier)
{
    // a = 1 and b = 0 are reordered to the range 0 to 1 by Register.
    Register(name, Setting::kBool, Fixed(value ? 1 : 0), Fixed(1), Fixed(0), Fixed(1), category, notifier);
}

void Settings::RegisterReal(const char* name, Fixed value, Fixed a, Fixed b, Fixed step,
                            const std::string& category, SettingChangedNotifier* notifier)
{
    Register(name, Setting::kReal, value, a, b, step, category, notifier);
}

void Settings::RegisterU32(const char* name, u32 value, u32 a, u32 b, u32 step, const std::string& category,
                           SettingChangedNotifier* notifier)
{
    Register(name, Setting::kU32, Fixed(value), Fixed(a), Fixed(b), Fixed(step), category, notifier);
}

void Settings::RegisterS32(const char* name, s32 value, s32 a, s32 b, s32 step, const std::string& category,
                           SettingChangedNotifier* notifier)
{
    Register(name, Setting::kS32, Fixed(value), Fixed(a), Fixed(b), Fixed(step), category, notifier);
}

void Settings::RegisterU16(const char* name, u16 value, u16 a, u16 b, u16 step, const std::string& category,
                           SettingChangedNotifier* notifier)
{
    Register(name, Setting::kU16, Fixed(value), Fixed(a), Fixed(b), Fixed(step), category, notifier);
}

void Settings::RegisterS16(const char* name, s16 value, s16 a, s16 b, s16 step, const std::string& category,
                           SettingChangedNotifier* notifier)
{
    Register(name, Setting::kS16, Fixed(value), Fixed(a), Fixed(b), Fixed(step), category, notifier);
}

void Settings::RegisterChar(const char* name, char value, char a, char b, s16 step, const std::string& category,
                            SettingChangedNotifier* notifier)
{
    Register(name, Setting::kChar, Fixed(value), Fixed(a), Fixed(b), Fixed(step), category, notifier);
}

void Settings::AddSetting(Setting* setting, const std::string& category)
{
    // No duplicate check: the framework and the title may both register a key,
    // and readers get the first one in category order (Find).
    m_categories[category].push_back(setting);
}

Setting* Settings::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // std::map visits categories in byte-wise name order, not registration order, so a duplicate
    // name in an earlier-sorting category wins.
    for (const CategoryMap::value_type& category : m_categories)
        for (Setting* setting : category.second)
            if (std::strncmp(setting->name, name, kNameCompareLength) == 0)
                return setting;
    return nullptr;
}

Setting* Settings::GetSetting(const std::string& category, u32 index)
{
    // operator[] lets a caller ask before the category has settings; at()
    // throws std::out_of_range past the end, as callers expect.
    return m_categories[category].at(index);
}

bool Settings::GetBoolValue(const char* name) const
{
    const Setting* s = Find(name);
    // Any nonzero value reads true, including negative ones.
    return s != nullptr && s->value != Fixed();
}

Fixed Settings::GetRealValue(const char* name) const
{
    const Setting* s = Find(name);
    return s != nullptr ? s->value : Fixed();
}

u32 Settings::GetU32Value(const char* name) const
{
    const Setting* s = Find(name);
    // For a negative value the whole part wraps to a large u32.
    return s != nullptr ? u32(s->value.ToInt()) : 0u;
}

s32 Settings::GetS32Value(const char* name) const
{
    const Setting* s = Find(name);
    return s != nullptr ? s->value.ToInt() : 0;
}

u16 Settings::GetU16Value(const char* name) const
{
    const Setting* s = Find(name);
    // The raw value is shifted as unsigned, keeping bits 16 to 31: 300.5 reads 300.
    return s != nullptr ? u16(u32(s->value.raw) >> 16) : u16(0);
}

s16 Settings::GetS16Value(const char* name) const
{
    const Setting* s = Find(name);
    // The same 16 bits reinterpreted as signed, so −2.0 reads −2.
    return s != nullptr ? s16(u16(u32(s->value.raw) >> 16)) : s16(0);
}

char Settings::GetCharValue(const char* name) const
{
    const Setting* s = Find(name);
    // Only the low 8 bits of the whole part survive: 321.0 reads as 65 (321 & 0xFF).
    return s != nullptr ? char(u32(s->value.raw) >> 16 & 0xFFu) : '\0';
}

void Settings::Store(const char* name, Fixed value)
{
    Setting* s = Find(name);
    if (s != nullptr)
        s->StoreValue(value);
}

void Settings::SetBoolValue(const char* name, bool value)
{
    // True stores 1.0, matching what GetBoolValue and PrintValue treat as true.
    Store(name, Fixed(value ? 1 : 0));
}

void Settings::SetRealValue(const char* name, Fixed value)
{
    Store(name, value);
}

void Settings::SetU32Value(const char* name, u32 value)
{
    Store(name, Fixed(value));
}

void Settings::SetS32Value(const char* name, s32 value)
{
    Store(name, Fixed(value));
}

void Settings::SetU16Value(const char* name, u16 value)
{
    Store(name, Fixed(value));
}

void Settings::SetS16Value(const char* name, s16 value)
{
    Store(name, Fixed(value));
}

void Settings::SetCharValue(const char* name, char value)
{
    Store(name, Fixed(value));
}

}  // namespace bv
