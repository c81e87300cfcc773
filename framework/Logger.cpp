/*
 * Level text and exit-code tables for the play logger, plus its create-once singleton.
 */
#include "framework/Logger.h"

namespace bvfw {

Logger* Logger::sm_pInstance = nullptr;

void Logger::Create()
{
    if (!sm_pInstance)
        sm_pInstance = new Logger();
}

void Logger::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void Logger::PopContext()
{
    if (!m_contexts.empty())
        m_contexts.pop_back();
}

// Sub-level 0 drops the suffix: level 3 with sub-level 2 gives "3.2", and level 3 with sub-level 0
// gives "3".
std::string Logger::LevelText(uint8_t level, uint8_t sublevel)
{
    std::string text = std::to_string(unsigned(level));
    if (sublevel != 0)
        text += "." + std::to_string(unsigned(sublevel));
    return text;
}

std::string Logger::LevelText(uint8_t level, const std::string& sublevel)
{
    std::string text = std::to_string(unsigned(level));
    // Only the exact text "0" is dropped: "00" gives "3.00".
    if (sublevel != "0")
        text += "." + sublevel;
    return text;
}

uint8_t Logger::TitleExitCode(uint32_t exitReason)
{
    // Any reason not listed gives 3, here and in ActivityExitCode.
    switch (exitReason) {
    case 0: return 1;
    case 4: return 2;
    default: return 3;
    }
}

uint8_t Logger::ActivityExitCode(uint32_t exitReason)
{
    switch (exitReason) {
    case 0: return 3;
    case 1: return 5;
    // Reasons 2 and 3 share code 1.
    case 2:
    case 3: return 1;
    case 4: return 4;
    default: return 3;
    }
}

}  // namespace bvfw
