#pragma once
// One run of a title as the application manager drives it: loads the library,
// creates the application object, and makes the life-cycle calls on the
// calling thread, in the device's order: Enter once, Update per frame,
// Suspend/Resume in pairs between frames, Exit once; then drops the object
// and unloads the library. A PopApp the title makes during a frame is acted
// on after that frame. Every step is written to the run log.

#include "device/CAppInterface.h"
#include "host/TitleLibrary.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

class AppSession {
public:
    /// log: where the steps go (one line each); may be null.
    explicit AppSession(FILE* log) : log_(log) {}
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    /// Loads the library and creates the object; returns an ExitCode
    /// (kExitClean when there is an object), with the reason on stderr.
    int Start(const std::string& libraryPath);

    void Enter();
    /// One frame: Update, unless suspended. Returns false once the title has
    /// asked to leave (PopApp) during this frame or an earlier one.
    bool Frame(uint32_t frame);
    /// Ignored when already in that state, so the pairs stay balanced.
    void Suspend(uint32_t frame);
    void Resume(uint32_t frame);
    bool IsSuspended() const { return suspended_; }
    /// Resumes a suspended title, calls Exit, drops the object and unloads the
    /// library. Returns false when the library stayed mapped.
    bool Exit(uint32_t frame, const char* why);

    bool PopRequested() const { return popped_; }
    uint32_t Updates() const { return updates_; }

    /// One line in the run log.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    FILE* log_;
    TitleLibrary library_;
    boost::shared_ptr<CAppInterface> app_;
    bool entered_ = false;
    bool suspended_ = false;
    bool popped_ = false;
    uint32_t pops_ = 0;
    size_t pushes_ = 0;
    uint32_t updates_ = 0;
};

}  // namespace host
