/*
 * Tests the Settings registry, a single global instance made and removed by static Create and
 * Destroy, holding settings grouped by category name in sorted order. Every setting keeps its
 * value, minimum, maximum and step as 16.16 fixed point whatever its declared type, and the typed
 * getters and setters reinterpret that one value. Register calls normalise bounds and steps, and
 * Find searches across categories by name. A setting registered with a notifier calls it on each
 * real change, and a notifier already inside its callback is not called again. The fixture creates
 * the registry before each test and destroys it after, so tests that destroy it themselves
 * recreate it first.
 */
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/SettingChangedNotifier.h"
#include "engine/foundation/Settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::Setting;
using bv::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::Create();
        // Cached pointer; tests that destroy and recreate the registry must refresh it.
        reg = Settings::s_pSettings;
    }
    void TearDown() override { Settings::Destroy(); }

    // Adds a non-fatal failure naming the setting when Find returns null, and still returns that
    // null.
    Setting* Only(const char* name)
    {
        Setting* s = reg->Find(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }

    Settings* reg = nullptr;
};

// Records notifications; an optional action runs inside the callback.
struct Listener {
    std::vector<std::string> heard;
    // Runs inside the callback after the name is recorded, to make changes while the notifier is
    // busy.
    void (*action)(Listener*) = nullptr;
    bv::SettingChangedNotifier notifier;

    // The notifier carries this Listener as its context, and Changed casts it back.
    Listener()
    {
        notifier.context = this;
        notifier.callback = &Listener::Changed;
    }
    // Matches the notifier's callback signature: context is the Listener, name is the setting that
    // changed.
    static void Changed(void* context, const char* name)
    {
        Listener* l = static_cast<Listener*>(context);
        l->heard.push_back(name);
        if (l->action)
            l->action(l);
    }
};

TEST_F(SettingsTest, CreateTwiceKeepsTheFirstAndDestroyIsSafeWithout)
{
    Settings* first = Settings::s_pSettings;
    // A second Create keeps the existing instance.
    Settings::Create();
    EXPECT_EQ(Settings::s_pSettings, first);
    Settings::Destroy();
    EXPECT_EQ(Settings::s_pSettings, nullptr);
    // Destroy with no instance does nothing.
    Settings::Destroy();
    Settings::Create();
    // Recreated so TearDown has an instance to destroy and reg points at it.
    reg = Settings::s_pSettings;
}

TEST_F(SettingsTest, CategoriesAreOrderedByNameWhateverTheRegistrationOrder)
{
    reg->RegisterBool("Draw Physics", false, "2.Debug");
    reg->RegisterBool("Print Stats", false, "1.Global");
    reg->RegisterBool("Throttle Framerate", true, "1.Global");
    std::vector<std::string> names;
    for (const auto& c : reg->GetCategories())
        names.push_back(c.first);
    // Categories iterate in name order whatever the registration order; settings within a category
    // keep registration order.
    EXPECT_EQ(names, (std::vector<std::string>{"1.Global", "2.Debug"}));
    EXPECT_STREQ(reg->GetSetting("1.Global", 0)->name, "Print Stats");
    EXPECT_STREQ(reg->GetSetting("1.Global", 1)->name, "Throttle Framerate");
    EXPECT_STREQ(reg->GetSetting("2.Debug", 0)->name, "Draw Physics");
}

TEST_F(SettingsTest, GetSettingPastTheEndThrowsAndUnknownCategoryIsCreated)
{
    reg->RegisterBool("A", false, "1.Global");
    // An index past the end of a category throws std::out_of_range.
    EXPECT_THROW(reg->GetSetting("1.Global", 1), std::out_of_range);
    // An unknown category is inserted empty before the index check throws, so this lookup adds
    // "9.New".
    EXPECT_THROW(reg->GetSetting("9.New", 0), std::out_of_range);
    EXPECT_EQ(reg->GetCategories().count("9.New"), 1u);
    EXPECT_TRUE(reg->GetCategories().at("9.New").empty());
}

TEST_F(SettingsTest, RegistrationRangesAndSteps)
{
    // A nonzero integer step is kept as given.
    reg->RegisterU32("u 10 0 100 5", 10, 0, 100, 5, "c");
    // Bounds given as 100 then 0 end as minimum 0, maximum 100.
    reg->RegisterU32("u 10 100 0 5", 10, 100, 0, 5, "c");
    // A zero step becomes a tenth of the range: 100 / 10 = 10.
    reg->RegisterU32("u step 0", 10, 0, 100, 0, "c");
    // A tenth of 0..5 is 0.5, raised to the integer minimum of 1.0.
    reg->RegisterU32("u 0..5 step 0", 1, 0, 5, 0, "c");
    // A real's zero step is a tenth of the range in raw units: 0x10000 / 10 = 6553 after
    // truncation.
    reg->RegisterReal("r 0..1 step 0", Fixed(0.5), Fixed(0), Fixed(1), Fixed(0), "c");
    // Bounds are swapped to 0..1, but the negative step -0.25 stays as given.
    reg->RegisterReal("r given step", Fixed(0.5), Fixed(1), Fixed(0), Fixed(-0.25), "c");
    // An integer's negative step is made positive, -3 to 3, and the reversed bounds are swapped.
    reg->RegisterS32("s negative step", -5, 10, -10, -3, "c");
    // A tenth of -1..1 is 0.2, raised to 1.0.
    reg->RegisterS16("s16 tiny range", 0, -1, 1, 0, "c");
    // 1000 / 10 = 100.
    reg->RegisterU16("u16", 7, 0, 1000, 0, "c");
    reg->RegisterBool("b", true, "c");
    // Char bounds are swapped to 'a'..'z', and the given step of 5 is stored as 1.0.
    reg->RegisterChar("ch", 'm', 'z', 'a', 5, "c");
    struct Expect {
        const char* name;
        bv::u32 type;
        int32_t value, minimum, maximum, step;  // raw 16.16
    };
    const Expect table[] = {
        {"u 10 0 100 5", Setting::kU32, 10 << 16, 0, 100 << 16, 5 << 16},
        {"u 10 100 0 5", Setting::kU32, 10 << 16, 0, 100 << 16, 5 << 16},
        {"u step 0", Setting::kU32, 10 << 16, 0, 100 << 16, 10 << 16},
        {"u 0..5 step 0", Setting::kU32, 1 << 16, 0, 5 << 16, 1 << 16},  // 0.5 raised to 1.0
        {"r 0..1 step 0", Setting::kReal, 0x8000, 0, 0x10000, 6553},
        {"r given step", Setting::kReal, 0x8000, 0, 0x10000, -0x4000},  // a real's step is kept as given
        {"s negative step", Setting::kS32, -(5 << 16), -(10 << 16), 10 << 16, 3 << 16},
        {"s16 tiny range", Setting::kS16, 0, -(1 << 16), 1 << 16, 1 << 16},  // 0.2 raised to 1.0
        {"u16", Setting::kU16, 7 << 16, 0, 1000 << 16, 100 << 16},
        {"b", Setting::kBool, 1 << 16, 0, 1 << 16, 1 << 16},
        {"ch", Setting::kChar, 'm' << 16, 'a' << 16, 'z' << 16, 1 << 16},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        const Setting* s = Only(e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type, e.type);
        EXPECT_EQ(s->value.raw, e.value);
        EXPECT_EQ(s->minimum.raw, e.minimum);
        EXPECT_EQ(s->maximum.raw, e.maximum);
        EXPECT_EQ(s->step.raw, e.step);
        // Registering without a notifier leaves the pointer null.
        EXPECT_EQ(s->notifier, nullptr);
    }
}

TEST_F(SettingsTest, TypedGettersReinterpretTheValue)
{
    // Every getter reads the one raw value; -1.0 has integer part -1 in every width, which wraps
    // to the unsigned maximums. GetBoolValue is true for it, unlike PrintValue below, which prints
    // TRUE only above 0.
    reg->RegisterReal("minus one", Fixed(-1), Fixed(-2), Fixed(2), Fixed(0), "c");
    EXPECT_EQ(reg->GetS16Value("minus one"), -1);
    EXPECT_EQ(reg->GetU16Value("minus one"), 65535);
    EXPECT_EQ(reg->GetU32Value("minus one"), 0xFFFFFFFFu);
    EXPECT_EQ(reg->GetS32Value("minus one"), -1);
    EXPECT_TRUE(reg->GetBoolValue("minus one"));
    EXPECT_EQ(reg->GetRealValue("minus one"), Fixed(-1));
    EXPECT_EQ(reg->GetCharValue("minus one"), char(0xFF));

    reg->RegisterReal("two and a half", Fixed(2.5), Fixed(0), Fixed(10), Fixed(0), "c");
    // 2.5 truncates to 2.
    EXPECT_EQ(reg->GetU32Value("two and a half"), 2u);
    reg->RegisterReal("minus half", Fixed(-0.5), Fixed(-1), Fixed(0), Fixed(0), "c");
    // Raw -0x8000 shifted right by 16 is -1, not 0.
    EXPECT_EQ(reg->GetS32Value("minus half"), -1) << "arithmetic shift rounds down";

    reg->RegisterChar("letter", 'Q', 'A', 'Z', 0, "c");
    EXPECT_EQ(reg->GetCharValue("letter"), 'Q');
    // 40000 << 16 exceeds a signed 32-bit raw value, so the stored raw wraps. Read signed, the
    // integer part is 40000 - 65536 = -25536, while the 16-bit unsigned read still gives 40000.
    reg->RegisterU32("big", 40000, 0, 50000, 1, "c");
    EXPECT_EQ(reg->GetU16Value("big"), 40000) << "values past 32767 wrap the 16.16 value";
    EXPECT_EQ(reg->GetS32Value("big"), 40000 - 65536);
}

TEST_F(SettingsTest, UnknownNamesReadZeroAndIgnoreWrites)
{
    reg->RegisterU32("known", 3, 0, 10, 1, "c");
    // Unknown names read as zero for every type, and setters on them neither add a setting nor
    // change another.
    EXPECT_FALSE(reg->GetBoolValue("unknown"));
    EXPECT_EQ(reg->GetRealValue("unknown"), Fixed());
    EXPECT_EQ(reg->GetU32Value("unknown"), 0u);
    EXPECT_EQ(reg->GetS16Value("unknown"), 0);
    EXPECT_EQ(reg->GetCharValue("unknown"), '\0');
    reg->SetU32Value("unknown", 5);
    reg->SetBoolValue("unknown", true);
    EXPECT_EQ(reg->Find("unknown"), nullptr);
    EXPECT_EQ(reg->GetU32Value("known"), 3u);
}

TEST_F(SettingsTest, TypedSettersDoNotClampButSetValueDoes)
{
    reg->RegisterU32("level", 10, 0, 100, 1, "c");
    // Typed setters store the value without clamping to 0..100.
    reg->SetU32Value("level", 200);
    EXPECT_EQ(reg->GetU32Value("level"), 200u);
    Setting* s = Only("level");
    // SetValue clamps to the bounds, 200 to 100 and -3 to 0, and keeps in-range fractions even on
    // a U32 setting.
    s->SetValue(Fixed(200));
    EXPECT_EQ(s->value, Fixed(100));
    s->SetValue(Fixed(-3));
    EXPECT_EQ(s->value, Fixed(0));
    s->SetValue(Fixed(42.5));
    EXPECT_EQ(s->value, Fixed(42.5));
    // Typed setters write outside the range and in any type on the same setting.
    reg->SetS32Value("level", -7);
    EXPECT_EQ(reg->GetS32Value("level"), -7);
    reg->SetRealValue("level", Fixed(1.25));
    EXPECT_EQ(reg->GetRealValue("level"), Fixed(1.25));
    reg->SetCharValue("level", 'x');
    EXPECT_EQ(reg->GetCharValue("level"), 'x');
    reg->SetU16Value("level", 65535);
    EXPECT_EQ(reg->GetU16Value("level"), 65535);
    reg->SetS16Value("level", -2);
    EXPECT_EQ(reg->GetS16Value("level"), -2);
}

TEST_F(SettingsTest, NotifierIsCalledOncePerRealChange)
{
    Listener l;
    // The callback receives the setting's name.
    reg->RegisterBool("Auto orientation", false, "1.Global", &l.notifier);
    reg->SetBoolValue("Auto orientation", false);
    EXPECT_TRUE(l.heard.empty()) << "same value: no call";
    reg->SetBoolValue("Auto orientation", true);
    EXPECT_EQ(l.heard, std::vector<std::string>{"Auto orientation"});
    reg->SetBoolValue("Auto orientation", true);
    EXPECT_EQ(l.heard.size(), 1u);
    Only("Auto orientation")->SetValue(Fixed(5));  // clamps to 1.0: no change
    EXPECT_EQ(l.heard.size(), 1u);
    // -5 clamps to 0, which differs from the stored 1.0, so the notifier fires.
    Only("Auto orientation")->SetValue(Fixed(-5));
    EXPECT_EQ(l.heard.size(), 2u);
    // busy is cleared again once the callback returns.
    EXPECT_FALSE(l.notifier.busy);
}

TEST_F(SettingsTest, NotifierWithoutContextIsSilent)
{
    Listener l;
    // A notifier with a null context is never called, yet the value still changes.
    l.notifier.context = nullptr;
    reg->RegisterU32("n", 0, 0, 10, 1, "c", &l.notifier);
    reg->SetU32Value("n", 4);
    EXPECT_TRUE(l.heard.empty());
    EXPECT_EQ(reg->GetU32Value("n"), 4u);
}

TEST_F(SettingsTest, ChangeMadeInsideTheCallbackIsStoredButNotAnnouncedAgain)
{
    Listener l;
    reg->RegisterU32("first", 0, 0, 10, 1, "c", &l.notifier);
    reg->RegisterU32("second", 0, 0, 10, 1, "c", &l.notifier);
    Listener other;
    reg->RegisterU32("third", 0, 0, 10, 1, "c", &other.notifier);
    // Inside the callback for "first", the same notifier is busy, so the change to "second" is
    // stored without a call. "third" has its own notifier and is announced.
    l.action = [](Listener*) {
        Settings::s_pSettings->SetU32Value("second", 9);
        Settings::s_pSettings->SetU32Value("third", 9);  // another notifier is not busy
    };
    reg->SetU32Value("first", 1);
    EXPECT_EQ(l.heard, std::vector<std::string>{"first"});
    EXPECT_EQ(reg->GetU32Value("second"), 9u);
    EXPECT_EQ(other.heard, std::vector<std::string>{"third"});
    EXPECT_FALSE(l.notifier.busy);
    l.action = nullptr;
    // After the callback returns, the notifier takes calls again.
    reg->SetU32Value("second", 2);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsTest, PrintValueTexts)
{
    reg->RegisterBool("b on", true, "c");
    reg->RegisterBool("b off", false, "c");
    reg->RegisterReal("r", Fixed(1.5), Fixed(0), Fixed(2), Fixed(0), "c");
    reg->RegisterS32("s", -3, -10, 10, 1, "c");
    reg->RegisterU16("u16", 65535, 0, 65535, 1, "c");
    reg->RegisterChar("ch", 'k', 'a', 'z', 1, "c");
    struct Case {
        const char* name;
        const char* text;
    };
    // The u16 value 65535 prints as -1: its 16.16 value wraps as in the "big" case, and the text
    // is the signed integer part. Reals print six decimals, and the count excludes the terminator.
    const Case cases[] = {{"b on", "TRUE"}, {"b off", "FALSE"}, {"r", "1.500000"},
                          {"s", "-3"},      {"u16", "-1"},      {"ch", "k"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[32];
        const int n = Only(c.name)->PrintValue(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(n, int(std::string(c.text).size()));
    }
    // A bool holding a negative value prints FALSE (only above 0 is TRUE).
    Only("b on")->value = Fixed(-1);
    char buffer[8];
    Only("b on")->PrintValue(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "FALSE");
    // Bounded: the count is the full length, the text is cut.
    char small[4];
    // "1.500000" is 8 characters; 4 bytes hold "1.5" and the terminator.
    EXPECT_EQ(Only("r")->PrintValue(small, sizeof small), 8);
    EXPECT_STREQ(small, "1.5");
}

TEST_F(SettingsTest, PrintValueOfAnUnknownTypeWritesNothing)
{
    // Type 99 matches no known type; AddSetting hands the pointer to the registry, which deletes
    // it on Destroy.
    Setting* s = new Setting("odd", 99, Fixed(1), Fixed(0), Fixed(1), Fixed(1), nullptr);
    reg->AddSetting(s, "x");
    char buffer[8] = "keep";
    // An unknown type returns 0 and leaves the buffer untouched.
    EXPECT_EQ(s->PrintValue(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "keep");
}

TEST_F(SettingsTest, FindReturnsTheFirstInCategoryOrderAndDuplicatesAreKept)
{
    reg->RegisterU32("Dup", 2, 0, 10, 1, "2.Debug");
    reg->RegisterU32("Dup", 1, 0, 10, 1, "1.Global");
    reg->RegisterU32("Dup", 3, 0, 10, 1, "1.Global");
    // Every duplicate is kept. Find searches categories in name order, each in registration order,
    // so the 1.Global entry with value 1 wins over the 2.Debug one registered earlier.
    EXPECT_EQ(reg->GetU32Value("Dup"), 1u);
    EXPECT_EQ(reg->GetCategories().at("1.Global").size(), 2u);
    // The setter changes only that first match; the second 1.Global duplicate keeps 3.
    reg->SetU32Value("Dup", 5);
    EXPECT_EQ(reg->GetSetting("1.Global", 0)->value, Fixed(5));
    EXPECT_EQ(reg->GetSetting("1.Global", 1)->value, Fixed(3));
}

TEST_F(SettingsTest, FindComparesTheFirst256Characters)
{
    static std::string longA = std::string(256, 'n') + "A";
    static std::string longB = std::string(256, 'n') + "B";
    reg->RegisterU32(longA.c_str(), 1, 0, 10, 1, "c");
    // Names agreeing in their first 256 characters match, so longB finds longA's setting.
    EXPECT_EQ(reg->GetU32Value(longB.c_str()), 1u);
    // A 255-character prefix does not match the longer name, and a null name finds nothing.
    EXPECT_EQ(reg->Find(std::string(255, 'n').c_str()), nullptr);
    EXPECT_EQ(reg->Find(nullptr), nullptr);
}

TEST_F(SettingsTest, RegistryDeletesSettingsThroughTheirVirtualDestructor)
{
    // Counts its own destructions, so a count of 2 shows the registry's delete ran the derived
    // destructor.
    struct Counted : Setting {
        Counted(int* n) : Setting("counted", Setting::kU32, Fixed(), Fixed(), Fixed(1), Fixed(1), nullptr), deaths(n)
        {
        }
        ~Counted() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    reg->AddSetting(new Counted(&deaths), "z");
    reg->AddSetting(new Counted(&deaths), "a");
    Settings::Destroy();
    EXPECT_EQ(deaths, 2);
    // Recreated for TearDown, with reg refreshed.
    Settings::Create();
    reg = Settings::s_pSettings;
}

}  // namespace
