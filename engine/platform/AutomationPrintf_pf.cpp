// Platform side of the diagnostic output: hands the finished line to the
// device's debug channel.

#include "engine/foundation/AutomationPrintf.h"

#include "device/CDebugMPI.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace bv {

void AutomationPrintf(const char* format, ...)
{
    // 255 characters, the added newline and the terminator.
    char text[257];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, 256, format, args);
    va_end(args);
    if (n < 0)
        text[0] = '\0';
    size_t len = std::strlen(text);
    if (len == 0 || text[len - 1] != '\n') {
        text[len] = '\n';
        text[len + 1] = '\0';
    }
    Quorvale::Oskil::CDebugMPI debug(1024);
    debug.SetDebugLevel(4);
    // Passed as text, never as a format: a % in a name prints as itself.
    debug.DebugOut(4, text);
}

}  // namespace bv
