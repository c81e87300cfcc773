/*
 * Drives one title run. Start loads the library and creates the object; Enter, Frame and
 * Suspend/Resume make the life-cycle calls; Exit ends the run, and the destructor also calls it
 * while an object is still held. The device keeps running counts of PopApp and PushApp calls, and
 * the session compares them with counts taken at Start. So only calls made after Start are logged
 * or acted on.
 */
#include "host/AppSession.h"

#include "device/DeviceControl.h"
#include "host/HostOptions.h"

#include <cstdarg>

namespace host {

// Uses the update count as the frame number, so a session dropped without Exit still drops its
// object before the library unloads.
AppSession::~AppSession()
{
    if (app_)
        Exit(updates_, "host ending");
}

void AppSession::Log(const char* format, ...)
{
    // With no log every step is skipped. Each line is flushed at once, so lines already logged
    // reach the file even if the title later crashes.
    if (log_ == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log_, format, args);
    va_end(args);
    std::fputc('\n', log_);
    std::fflush(log_);
}

int AppSession::Start(const std::string& path)
{
    std::string error;
    switch (library_.Load(path, error)) {
    case TitleLibrary::Result::CannotLoad:
        std::fprintf(stderr, "host: cannot load the title library: %s\n", error.c_str());
        return kExitNoLibrary;
    case TitleLibrary::Result::NoCreateApp:
        std::fprintf(stderr, "host: %s: the title is not built yet\n", error.c_str());
        return kExitNoCreateApp;
    case TitleLibrary::Result::Loaded:
        break;
    }
    Log("loaded %s", path.c_str());
    // CreateApp's result is called with a null argument, and the object it returns is held until
    // Exit.
    app_ = library_.CreateApp()(nullptr);
    if (!app_) {
        std::fprintf(stderr, "host: %s: CreateApp gave no application\n", path.c_str());
        library_.Unload();
        return kExitNoApp;
    }
    // These counts at creation are the baseline, so only later changes count as this title's
    // requests.
    pops_ = device::PopAppCount();
    pushes_ = device::AppsPushed().size();
    Log("created the application");
    return kExitClean;
}

void AppSession::Enter()
{
    Log("frame 0: Enter");
    app_->Enter();
    entered_ = true;
}

bool AppSession::Frame(uint32_t frame)
{
    // A suspended or popped title gets no Update, so updates_ counts only Update calls actually
    // made.
    if (!suspended_ && !popped_) {
        app_->Update();
        ++updates_;
    }
    const std::vector<device::AppPush> pushed = device::AppsPushed();
    // pushes_ moves past every push recorded so far, so each push is logged exactly once.
    for (; pushes_ < pushed.size(); ++pushes_)
        Log("frame %u: PushApp \"%s\" with \"%s\" (recorded; nothing is started)", frame,
            pushed[pushes_].path.c_str(), pushed[pushes_].launchData.c_str());
    const uint32_t pops = device::PopAppCount();
    // Any change in the pop count ends the run. popped_ latches, so later pops are neither logged
    // again nor able to clear it.
    if (pops != pops_ && !popped_) {
        Log("frame %u: PopApp", frame);
        popped_ = true;
    }
    pops_ = pops;
    return !popped_;
}

void AppSession::Suspend(uint32_t frame)
{
    if (suspended_ || !app_)
        return;
    Log("frame %u: Suspend", frame);
    app_->Suspend();
    suspended_ = true;
}

void AppSession::Resume(uint32_t frame)
{
    if (!suspended_ || !app_)
        return;
    Log("frame %u: Resume", frame);
    app_->Resume();
    suspended_ = false;
}

bool AppSession::Exit(uint32_t frame, const char* why)
{
    if (!app_)
        return true;
    // Exit is called only on a title that was entered. One created but never entered is dropped
    // without it.
    if (entered_) {
        // The device wakes a sleeping title before it ends it.
        Resume(frame);
        Log("frame %u: Exit (%s) after %u updates", frame, why, updates_);
        app_->Exit();
    }
    // The object's code lives in the library: it must go first.
    app_.reset();
    Log("dropped the application");
    // Unload reports whether the library really left memory; false means it is still mapped.
    const bool gone = library_.Unload();
    if (gone)
        Log("unloaded %s", library_.Path().c_str());
    else
        Log("WARNING: %s is still mapped after dlclose", library_.Path().c_str());
    return gone;
}

}  // namespace host
