#pragma once

namespace bv {

/// Formats one diagnostic line (printf style) and sends it to the platform's
/// debug output at level 4. At most 255 characters are kept; a newline is added
/// when the text lacks one, and an empty text prints a bare newline. Never fails
/// the caller.
void AutomationPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bv
