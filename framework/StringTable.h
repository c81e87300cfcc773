#pragma once
// A level's texts by index, one line of the level text per string. Each body
// read puts its strings in front of those already held. Owned by the world
// scene; game thread only.
//
// Body: name word, a number, a count, the count's line end (CR LF or LF),
// then count lines; carriage returns and line feeds are removed from each. The
// text is outside input: a negative count reads as 0, and a count the rest
// of the text cannot hold, or a line that cannot be read, leaves the table
// as it was and fails the stream with one diagnostic line.

#include "engine/foundation/Types.h"

#include <deque>
#include <sstream>
#include <string>

namespace bvfw {

class StringTable {
public:
    StringTable() = default;
    virtual ~StringTable() = default;

    void Initialize(std::istringstream& stream);
    /// An empty string for an index past the end.
    const std::string& GetString(bv::u32 index) const;
    bv::u32 GetCount() const { return bv::u32(m_strings.size()); }

private:
    std::deque<std::string> m_strings;
};

}  // namespace bvfw
