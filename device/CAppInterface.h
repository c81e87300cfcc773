#pragma once
// The application object the device's application manager drives. A title
// library exports one function, CreateApp, with C linkage; the manager looks
// it up by name, keeps the object it returns, and calls on one thread: Enter
// once, Update once per frame, Suspend and Resume (in pairs, only between
// frames) around interruptions, and Exit once before it drops its reference.

#include <boost/shared_ptr.hpp>

class CAppInterface {
public:
    /// Deleted through this base when the last reference goes.
    virtual ~CAppInterface() {}
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
};

/// The exported entry. The argument is the manager's own and opaque to the
/// title; the result holds the new object with a reference count of 1.
typedef boost::shared_ptr<CAppInterface> (*tCreateAppFcn)(void* manager);

/// The name the manager looks the entry up by.
constexpr const char* kCreateAppSymbol = "CreateApp";

extern "C" boost::shared_ptr<CAppInterface> CreateApp(void* manager);
