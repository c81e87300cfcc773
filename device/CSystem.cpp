/*
 * Holds the answers ZKP::CSystem gives in one process-wide state: the device setters write them,
 * and the const getters read them. The player and cheats flag are lock-free atomics. The locale
 * string is guarded by the mutex, both when it is written and when it is copied out.
 */
#include "device/CSystem.h"

#include "device/DeviceControl.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

const char* const kDefaultLocale = "en-us";

struct SystemState {
    // The per-frame questions read atomics; only the locale needs the lock.
    std::atomic<int32_t> player{0};
    std::atomic<bool> cheats{false};
    std::mutex lock;
    std::string locale = kDefaultLocale;
};

SystemState& State()
{
    // A function-local static is built on first use, and C++ initialises it exactly once even when
    // several threads make that first call together.
    static SystemState state;
    return state;
}

}  // namespace

namespace device {

void ResetSystemState()
{
    SystemState& s = State();
    s.player = 0;
    s.cheats = false;
    std::lock_guard<std::mutex> g(s.lock);
    s.locale = kDefaultLocale;
}

void SetCurrentPlayer(int32_t player)
{
    State().player = player;
}

void SetLocale(const std::string& locale)
{
    SystemState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.locale = locale;
}

void SetCheatsEnabled(bool enabled)
{
    State().cheats = enabled;
}

}  // namespace device

namespace ZKP {

tPlayerID CSystem::GetCurrentPlayerID() const
{
    return State().player;
}

Glib::ustring CSystem::GetLocale() const
{
    SystemState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    // The copy is taken while the lock is held, so a concurrent SetLocale cannot change the string
    // partway through the read.
    return Glib::ustring(s.locale);
}

bool CSystem::AreCheatsEnabled() const
{
    return State().cheats;
}

}  // namespace ZKP
