#pragma once
// The platform's system data: where the base, cartridge, running title,
// downloads and each player's data live, which package is running, and the
// system's own shared sounds. A process-wide object reached through
// Instance(); nobody creates or destroys it. Paths carry no trailing '/';
// a path the device does not have comes back empty. Set up through
// device/DeviceControl.h (SetFolders, SetGamePackageID).

#include "device/SystemTypes.h"

#include <glibmm/ustring.h>

class CSystemData {
public:
    static CSystemData* Instance();

    CSystemData(const CSystemData&) = delete;
    CSystemData& operator=(const CSystemData&) = delete;

    Glib::ustring GetCurrentGamePackageID() const;
    /// The folder holding this player's data for that package:
    /// <player data>/<player>/<package>. Created when missing, as the
    /// device keeps one for every player.
    Glib::ustring GetLocalDataPath(tPlayerID player, const Glib::ustring& packageId) const;
    Glib::ustring GetBasePath() const;
    Glib::ustring GetCartPath() const;
    /// The running title's own folder: its assets, meta.inf and code file.
    Glib::ustring GetCurrentTitlePath() const;
    Glib::ustring GetDownloadsPath() const;
    /// Full path of the system's shared sound called name (a file name such as
    /// "Chime.ogg"), or empty when the system has none.
    Glib::ustring FindAudio(const Glib::ustring& name) const;

private:
    CSystemData() = default;
    ~CSystemData() = default;
};
