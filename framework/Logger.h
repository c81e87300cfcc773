#pragma once
// The play logger: turns the title's play events (title and activity start
// and exit, judged answers, hints, level changes, achievements, curriculum
// lists, tutorials) into records of the platform's activity log. A singleton
// the title creates after the save record and destroys after its last record.
// A stack of context names pairs every LogEnter with its LogLeave. Nothing
// reports whether the platform kept a record. Game thread only.

#include "framework/DebugData.h"
#include "framework/EnterData.h"
#include "framework/ErrorData.h"
#include "framework/LeaveData.h"
#include "framework/platform/Logger_pf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvfw {

class Logger : public Logger_pf {
public:
    /// Does nothing when a logger exists.
    static void Create();
    /// Does nothing when none exists.
    static void Destroy();
    static Logger* sm_pInstance;

    /// Pushes name, whatever it is. "Title" and "Activity" append their start
    /// record when the platform log has a profile set; other names append
    /// nothing.
    void LogEnter(const std::string& name, EnterData& data);
    /// Pops the newest name (not compared with name; an empty stack is left
    /// as it is). "Title" and "Activity" append their exit record with the
    /// code their table gives the exit reason, profile or not.
    void LogLeave(const std::string& name, LeaveData& data);
    void LogAnswer(uint32_t questionId, std::string first, std::string second, bool correct);
    void LogHint(uint32_t questionId, std::string text);
    /// Level text: "level.sublevel", or the level alone for sub-level 0.
    void LogLevelUp(uint8_t level, uint8_t sublevel);
    void LogLevelDown(uint8_t level, uint8_t sublevel);
    /// Level text: "level.sublevel", or the level alone for the text "0".
    void LogLevelUp(uint8_t level, const std::string& sublevel);
    void LogLevelDown(uint8_t level, const std::string& sublevel);
    /// Logs the low 16 bits of id.
    void LogBadge(uint32_t id);
    void LogCYOStart(std::string id, std::string level);
    void LogCYOExit(std::string id, std::string level);
    void LogTutorialStart(std::string name);
    // No record for these.
    void LogPause() {}
    void LogResume() {}
    void LogPowerStatus(std::string) {}
    void LogDebug(DebugData) {}
    void LogError(ErrorData) {}

    /// The context names, oldest first.
    const std::vector<std::string>& GetContexts() const { return m_contexts; }

    static std::string LevelText(uint8_t level, uint8_t sublevel);
    static std::string LevelText(uint8_t level, const std::string& sublevel);
    /// The platform's exit codes for the scene manager's exit reasons.
    static uint8_t TitleExitCode(uint32_t exitReason);
    static uint8_t ActivityExitCode(uint32_t exitReason);

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    Logger() = default;
    virtual ~Logger() = default;

    /// Drops the newest context name; nothing when there is none.
    void PopContext();

    std::vector<std::string> m_contexts;
};

}  // namespace bvfw
