/*
 * Sends debug text from every CDebugMPI object through one shared channel that can keep each line
 * and echo it to stderr; the control functions switch both and read or clear the kept lines.
 */
#include "device/CDebugMPI.h"

#include "device/DeviceControl.h"

#include <cstdio>
#include <mutex>

namespace {

struct DebugChannel {
    std::mutex lock;
    bool capture = false;
    // At power-on and after a reset, text goes to stderr and none is kept.
    bool tee = true;
    std::vector<std::string> lines;
};

DebugChannel& Channel()
{
    static DebugChannel channel;
    return channel;
}

}  // namespace

namespace device {

void ResetDebug()
{
    DebugChannel& c = Channel();
    std::lock_guard<std::mutex> g(c.lock);
    c.capture = false;
    c.tee = true;
    c.lines.clear();
}

void CaptureDebugOutput(bool capture)
{
    DebugChannel& c = Channel();
    std::lock_guard<std::mutex> g(c.lock);
    c.capture = capture;
}

void TeeDebugOutput(bool toStderr)
{
    DebugChannel& c = Channel();
    std::lock_guard<std::mutex> g(c.lock);
    c.tee = toStderr;
}

std::vector<std::string> DebugLines()
{
    DebugChannel& c = Channel();
    std::lock_guard<std::mutex> g(c.lock);
    return c.lines;
}

void ClearDebugLines()
{
    DebugChannel& c = Channel();
    std::lock_guard<std::mutex> g(c.lock);
    c.lines.clear();
}

}  // namespace device

namespace Quorvale {
namespace Oskil {

CDebugMPI::CDebugMPI(uint16_t module) : module_(module) {}
CDebugMPI::~CDebugMPI() = default;

void CDebugMPI::SetDebugLevel(tDebugLevel level)
{
    // The level belongs to this object only; other objects filter on their own.
    level_ = level;
}

void CDebugMPI::DebugOut(tDebugLevel level, const char* text) const
{
    // Text passes when its level is at or below the object's level; null text is dropped.
    if (text == nullptr || level > level_)
        return;
    DebugChannel& c = Channel();
    std::lock_guard<std::mutex> g(c.lock);
    if (c.capture)
        c.lines.emplace_back(text);
    if (c.tee)
        std::fputs(text, stderr);
}

}  // namespace Oskil
}  // namespace Quorvale
