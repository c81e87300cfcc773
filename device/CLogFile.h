#pragma once
// The platform's activity log: the records titles append about play (starts
// and exits, answers, hints, level changes, achievements, curriculum lists).
// One log per device, reached through Instance(); nobody creates or destroys
// it. The stand-in keeps every appended record in memory, in order, for
// tests and the desktop host (device/DeviceControl.h: ActivityLog,
// WriteActivityLogJsonLines); device::Reset empties it.

#include "device/CLogData.h"

#include <mutex>
#include <vector>

class CLogFile {
public:
    static CLogFile* Instance();

    /// A player profile is attached to the log (device::SetLogProfileSet;
    /// power-on: set).
    bool IsProfileSet() const;
    /// Takes a copy of the record's contents; the caller's record may go.
    void Append(const CLogData& record);

    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

private:
    CLogFile() = default;
    ~CLogFile() = default;
    friend struct ActivityLogAccess;

    mutable std::mutex m_lock;
    bool m_profileSet = true;
    std::vector<device::ActivityLogRecord> m_records;
};
