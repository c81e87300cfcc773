#pragma once
// The tap-training lesson's voice lines: the instructions, the reminder, the
// answer to a tap beside the doubloons and the three count lines, the last
// also listed in the order the taps use them.

#include <string>
#include <vector>

namespace game {

struct M6Dialogue {
    M6Dialogue()
        : m_sInstructions("QTTV0014"), m_sReminder("QTNA0100"), m_sMissedTap("QTTV0015"), m_sCount1("QTTV0073"),
          m_sCount2("QTTV0074"), m_sCount3("QTTV0075"), m_CountLines{&m_sCount1, &m_sCount2, &m_sCount3}
    {
    }
    M6Dialogue(const M6Dialogue&) = delete;
    M6Dialogue& operator=(const M6Dialogue&) = delete;

    std::string m_sInstructions;
    std::string m_sReminder;
    std::string m_sMissedTap;
    std::string m_sCount1;
    std::string m_sCount2;
    std::string m_sCount3;
    /// Points into this record.
    std::vector<const std::string*> m_CountLines;
};

}  // namespace game
