/*
 * Parses one string-table body from a level text stream and serves the strings by index. All lines
 * are read into a temporary vector first and added only when every one was read, so a failed body
 * leaves the table unchanged.
 */
#include "framework/StringTable.h"

#include "engine/foundation/AutomationPrintf.h"
#include "framework/LevelText.h"

#include <algorithm>
#include <vector>

namespace bvfw {

void StringTable::Initialize(std::istringstream& in)
{
    std::string name;
    bv::u32 number = 0;
    bv::s32 count = 0;
    if (!ReadLevelWord(in, name, "string table name") || !ReadLevelValue(in, number) || !ReadLevelInt(in, count)) {
        bv::AutomationPrintf("STRINGS: body header does not read");
        in.setstate(std::ios::failbit);
        return;
    }
    // The count's line end, written on Windows or not.
    if (in.peek() == '\r')
        in.get();
    if (in.peek() == '\n')
        in.get();
    if (count <= 0)
        return;
    // Every line but the last needs its line feed.
    const std::streamsize left = in.rdbuf()->in_avail();
    // With count 3 at least 2 characters must remain; the u64 casts keep left plus one from
    // overflowing.
    if (left < 0 || bv::u64(count) > bv::u64(left) + 1) {
        bv::AutomationPrintf("STRINGS: %d lines past the end of the text", int(count));
        in.setstate(std::ios::failbit);
        return;
    }
    std::vector<std::string> lines(static_cast<size_t>(count));
    for (std::string& line : lines) {
        if (!std::getline(in, line)) {
            // The line's offset in the vector gives its zero-based number for the message.
            bv::AutomationPrintf("STRINGS: text ends before line %d of %d", int(&line - lines.data()), int(count));
            in.setstate(std::ios::failbit);
            return;
        }
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   line.end());
    }
    // Strings already held move up by count: with 4 new lines, the old index 0 becomes 4.
    m_strings.insert(m_strings.begin(), lines.begin(), lines.end());
}

const std::string& StringTable::GetString(bv::u32 index) const
{
    static const std::string kEmpty;
    return index < m_strings.size() ? m_strings[index] : kEmpty;
}

}  // namespace bvfw
