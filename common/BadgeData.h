#pragma once
// One badge of the badge book: its name (not read by the book), the lines
// spoken for it earned and not yet earned, and whether the book has shown it
// as earned during this visit.

#include <string>

namespace game {

struct BadgeData {
    BadgeData(const char* name, const char* earnedLine, const char* unearnedLine)
        : m_sName(name), m_sEarnedLine(earnedLine), m_sUnearnedLine(unearnedLine), m_bShownEarned(false)
    {
    }

    std::string m_sName;
    std::string m_sEarnedLine;
    std::string m_sUnearnedLine;
    /// Set once the badge is shown as earned; never cleared.
    bool m_bShownEarned;
};

}  // namespace game
