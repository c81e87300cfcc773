#pragma once
// Base of the platform's activity-log records. A title builds a record on the
// stack with its constructor arguments and hands it to CLogFile::Append; the
// texts are copied at construction, so the caller's strings need only live
// through the constructor call. The stand-in keeps each record as a kind and
// its constructor arguments by name (device::ActivityLogRecord).

#include "device/DeviceControl.h"

#include <cstdint>
#include <string>

class CLogData {
public:
    virtual ~CLogData();

    /// The record as the log keeps it.
    const device::ActivityLogRecord& Record() const { return m_record; }

protected:
    /// kind: the record class's name without its leading 'C'.
    explicit CLogData(const char* kind);

    void AddNumber(const char* name, int64_t value);
    /// A null text is kept as an empty one.
    void AddText(const char* name, const char* text);

private:
    device::ActivityLogRecord m_record;
};
