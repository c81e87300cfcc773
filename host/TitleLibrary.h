#pragma once
// The title's shared library, loaded with dlopen and searched for CreateApp.
// Unloading checks that the library really left the process.

#include "device/CAppInterface.h"

#include <string>

namespace host {

class TitleLibrary {
public:
    TitleLibrary() = default;
    ~TitleLibrary();
    TitleLibrary(const TitleLibrary&) = delete;
    TitleLibrary& operator=(const TitleLibrary&) = delete;

    enum class Result { Loaded, CannotLoad, NoCreateApp };
    /// On failure error holds the loader's reason and nothing stays loaded.
    Result Load(const std::string& path, std::string& error);
    tCreateAppFcn CreateApp() const { return create_; }

    /// dlclose; true when the library is gone from the process afterwards.
    /// Every object made by its code must be gone first.
    bool Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    void* handle_ = nullptr;
    tCreateAppFcn create_ = nullptr;
    std::string path_;
};

}  // namespace host
