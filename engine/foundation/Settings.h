#pragma once
// The process-wide registry of named, typed debug settings, grouped in
// categories. The framework and the title register their keys at start-up;
// code reads them by name (a few dozen; every lookup walks them all), and the
// debug-settings scene browses GetCategories and edits through SetValue.
// Created after the screen manager and destroyed at exit. Owns its settings.
// Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/SettingChangedNotifier.h"
#include "engine/foundation/Types.h"

#include <map>
#include <string>
#include <vector>

namespace bv {

class Settings {
public:
    /// Category name (ordered byte-wise) -> its settings in registration order.
    typedef std::map<std::string, std::vector<Setting*>> CategoryMap;

    /// Creates the registry unless it exists.
    static void Create();
    /// Deletes the registry, if any, and clears s_pSettings.
    static void Destroy();
    static Settings* s_pSettings;

    virtual ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Registration. minimum/maximum are the smaller/larger of a and b; a zero
    // step becomes |maximum - minimum| / 10, and the integer types' step is at
    // least 1.0. Names are not copied (pass literals). A name registered twice
    // gives two settings; Find returns the first.
    void RegisterBool(const char* name, bool value, const std::string& category,
                      SettingChangedNotifier* notifier = nullptr);
    void RegisterReal(const char* name, Fixed value, Fixed a, Fixed b, Fixed step, const std::string& category,
                      SettingChangedNotifier* notifier = nullptr);
    void RegisterU32(const char* name, u32 value, u32 a, u32 b, u32 step, const std::string& category,
                     SettingChangedNotifier* notifier = nullptr);
    void RegisterS32(const char* name, s32 value, s32 a, s32 b, s32 step, const std::string& category,
                     SettingChangedNotifier* notifier = nullptr);
    void RegisterU16(const char* name, u16 value, u16 a, u16 b, u16 step, const std::string& category,
                     SettingChangedNotifier* notifier = nullptr);
    void RegisterS16(const char* name, s16 value, s16 a, s16 b, s16 step, const std::string& category,
                     SettingChangedNotifier* notifier = nullptr);
    /// The step of a char setting is always 1.0; the given one is not used.
    void RegisterChar(const char* name, char value, char a, char b, s16 step, const std::string& category,
                      SettingChangedNotifier* notifier = nullptr);

    /// Appends the setting to the category (created when new); takes ownership.
    void AddSetting(Setting* setting, const std::string& category);

    /// The first setting (categories in map order, then registration order)
    /// whose name matches in its first 256 characters, or null.
    Setting* Find(const char* name) const;

    /// The index-th setting of the category. An unknown category is created
    /// empty first; an index past the end throws std::out_of_range
    /// (vector::at), the behaviour callers were written against.
    Setting* GetSetting(const std::string& category, u32 index);

    const CategoryMap& GetCategories() const { return m_categories; }

    // Getters read 0 (false) for a name that is not registered; none checks
    // the setting's type.
    bool GetBoolValue(const char* name) const;
    Fixed GetRealValue(const char* name) const;
    /// The whole part (value >> 16, arithmetic).
    u32 GetU32Value(const char* name) const;
    s32 GetS32Value(const char* name) const;
    /// Low 16 bits of the whole part.
    u16 GetU16Value(const char* name) const;
    s16 GetS16Value(const char* name) const;
    /// Low byte of the whole part.
    char GetCharValue(const char* name) const;

    // Setters do nothing for a name that is not registered; they do not clamp
    // to the range (Setting::SetValue does), and announce a real change.
    void SetBoolValue(const char* name, bool value);
    void SetRealValue(const char* name, Fixed value);
    void SetU32Value(const char* name, u32 value);
    void SetS32Value(const char* name, s32 value);
    void SetU16Value(const char* name, u16 value);
    void SetS16Value(const char* name, s16 value);
    void SetCharValue(const char* name, char value);

private:
    Settings();
    void Register(const char* name, u32 type, Fixed value, Fixed a, Fixed b, Fixed step,
                  const std::string& category, SettingChangedNotifier* notifier);
    void Store(const char* name, Fixed value);

    CategoryMap m_categories;
};

}  // namespace bv
