#pragma once
// The badge book's voice lines: QTNA0036 (first-visit introduction), then the
// unearned lines of badges 0 to 30 (QTNA0037 to QTNA0067), their earned lines
// (QTNA0068 to QTNA0098), four figures the book does not read and the line
// for a full book (QTNA0099).

#include "engine/foundation/Types.h"

#include <cstdio>
#include <string>

namespace game {

struct M3Dialogue {
    static constexpr int kLines = 63;
    static constexpr int kFirstLine = 36;

    M3Dialogue() : m_Values{50, 60, 5, 10}, m_sFullBook("QTNA0099")
    {
        for (int i = 0; i < kLines; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "QTNA%04d", kFirstLine + i);
            m_sLines[i] = name;
        }
    }

    const std::string& Introduction() const { return m_sLines[0]; }
    const std::string& UnearnedLine(int badge) const { return m_sLines[1 + badge]; }
    const std::string& EarnedLine(int badge) const { return m_sLines[32 + badge]; }

    std::string m_sLines[kLines];
    bv::u32 m_Values[4];
    std::string m_sFullBook;
};

}  // namespace game
