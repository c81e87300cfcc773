#include "host/TitleLibrary.h"

#include <dlfcn.h>

namespace host {

TitleLibrary::~TitleLibrary()
{
    Unload();
}

TitleLibrary::Result TitleLibrary::Load(const std::string& path, std::string& error)
{
    Unload();
    path_ = path;
    // Local: the title's own symbols stay its own; the device library it needs
    // is the host's already-loaded one, so both see one instance of every service.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : "dlopen failed";
        return Result::CannotLoad;
    }
    dlerror();
    void* entry = dlsym(handle_, kCreateAppSymbol);
    if (entry == nullptr) {
        error = path + " exports no " + kCreateAppSymbol;
        dlclose(handle_);
        handle_ = nullptr;
        return Result::NoCreateApp;
    }
    create_ = reinterpret_cast<tCreateAppFcn>(entry);
    return Result::Loaded;
}

bool TitleLibrary::Unload()
{
    if (handle_ == nullptr)
        return true;
    create_ = nullptr;
    dlclose(handle_);
    handle_ = nullptr;
    // Still mapped (another reference, or a symbol the loader cannot let go
    // of): RTLD_NOLOAD finds it.
    void* still = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (still != nullptr) {
        dlclose(still);
        return false;
    }
    return true;
}

}  // namespace host
