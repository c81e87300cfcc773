/*
 * Keeps the one activity log and serialises its records as JSON lines. ActivityLogAccess gives the
 * device functions the log's private lock, profile flag and records through its friend access.
 * Every reader and writer holds m_lock.
 */
#include "device/CLogFile.h"

#include "device/DeviceControl.h"

#include <cstdio>
#include <memory>

struct ActivityLogAccess {
    static CLogFile& Log() { return *CLogFile::Instance(); }
    static std::mutex& Lock() { return Log().m_lock; }
    static bool& ProfileSet() { return Log().m_profileSet; }
    static std::vector<device::ActivityLogRecord>& Records() { return Log().m_records; }
};

// A function-local static, so the log is created on first use.
CLogFile* CLogFile::Instance()
{
    static CLogFile log;
    return &log;
}

bool CLogFile::IsProfileSet() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_profileSet;
}

void CLogFile::Append(const CLogData& record)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_records.push_back(record.Record());
}

namespace {

void AppendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(c));
                out += esc;
            } else {
                // Bytes from 0x80 go through as they are: titles pass UTF-8.
                out += ch;
            }
        }
    }
    out += '"';
}

}  // namespace

namespace device {

void ResetActivityLog()
{
    std::lock_guard<std::mutex> g(ActivityLogAccess::Lock());
    // Reset sets the profile flag back to true, its power-on value, as well as emptying the
    // records.
    ActivityLogAccess::ProfileSet() = true;
    ActivityLogAccess::Records().clear();
}

void SetLogProfileSet(bool set)
{
    std::lock_guard<std::mutex> g(ActivityLogAccess::Lock());
    ActivityLogAccess::ProfileSet() = set;
}

std::vector<ActivityLogRecord> ActivityLog()
{
    std::lock_guard<std::mutex> g(ActivityLogAccess::Lock());
    return ActivityLogAccess::Records();
}

void ClearActivityLog()
{
    std::lock_guard<std::mutex> g(ActivityLogAccess::Lock());
    ActivityLogAccess::Records().clear();
}

std::string ActivityLogJson(const ActivityLogRecord& record)
{
    // The output is one object, with the kind under "record" followed by each field in the order
    // added. For example, kind "Start" with number field level 3 gives
    // {"record":"Start","level":3}.
    std::string out = "{\"record\":";
    AppendJsonString(out, record.kind);
    for (const ActivityLogField& f : record.fields) {
        out += ',';
        AppendJsonString(out, f.name);
        out += ':';
        if (f.isText)
            AppendJsonString(out, f.text);
        else
            out += std::to_string(f.number);
    }
    out += '}';
    return out;
}

bool WriteActivityLogJsonLines(const std::string& path)
{
    // The records are copied under the lock first, so the file is written without holding it.
    const std::vector<ActivityLogRecord> records = ActivityLog();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!file) {
        std::fprintf(stderr, "device: cannot write the activity log to %s\n", path.c_str());
        return false;
    }
    bool ok = true;
    for (const ActivityLogRecord& r : records) {
        const std::string line = ActivityLogJson(r) + "\n";
        // After the first failed write, the && skips the remaining writes.
        ok = ok && std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
    }
    // release() hands the stream over so that only this fclose closes it. A close failure, such as
    // a failed final flush, makes the result false.
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "device: the activity log to %s was not written whole\n", path.c_str());
    return ok;
}

}  // namespace device
