// Platform side of the play logger: every record goes to the platform's
// activity log (CLogFile), built on the stack from the caller's values; the
// log copies what it keeps.

#include "framework/Logger.h"

#include "device/CLogFile.h"
#include "device/LogData/CAchievementEarned.h"
#include "device/LogData/CActivityExit.h"
#include "device/LogData/CActivityStart.h"
#include "device/LogData/CCorrectAnswer.h"
#include "device/LogData/CCyoExit.h"
#include "device/LogData/CCyoStart.h"
#include "device/LogData/CHintRequest.h"
#include "device/LogData/CLevelDown.h"
#include "device/LogData/CLevelUp.h"
#include "device/LogData/CTitleExit.h"
#include "device/LogData/CTitleStart.h"
#include "device/LogData/CTutorialStart.h"
#include "device/LogData/CWrongAnswer.h"
#include "engine/foundation/AutomationPrintf.h"

namespace bvfw {

namespace {

// Turns a null C string into an empty one, so the record constructors below never receive null for
// a text field; any other pointer passes through unchanged.
const char* Text(const char* text)
{
    return text ? text : "";
}

}  // namespace

// The name is pushed onto the context stack before anything else, so the stack grows even when no
// record is written: for a name other than "Title" or "Activity", or when no profile is set.
void Logger::LogEnter(const std::string& name, EnterData& data)
{
    m_contexts.push_back(name);
    CLogFile* log = CLogFile::Instance();
    if (name == "Title") {
        // Start records need a profile. Only the low byte of titleFlag reaches the record, so a
        // titleFlag of 0x1234 is logged as 0x34.
        if (log->IsProfileSet()) {
            // The flag byte comes last in the record's constructor.
            LogData::Quillmere::CTitleStart record(data.productId, Text(data.firstText), Text(data.secondText),
                                                   uint8_t(data.titleFlag & 0xFF));
            log->Append(record);
        }
    } else if (name == "Activity") {
        if (log->IsProfileSet()) {
            LogData::Quillmere::CActivityStart record(Text(data.activityName), Text(data.firstText),
                                                      Text(data.secondText));
            log->Append(record);
        }
    }
}

// The context is popped whatever the name, matching the push in LogEnter; the exit reason is
// converted by TitleExitCode or ActivityExitCode before it goes into the record.
void Logger::LogLeave(const std::string& name, LeaveData& data)
{
    PopContext();
    // Exit records go out whether a profile is set or not.
    CLogFile* log = CLogFile::Instance();
    if (name == "Title") {
        LogData::Quillmere::CTitleExit record(TitleExitCode(data.exitReason));
        log->Append(record);
    } else if (name == "Activity") {
        LogData::Quillmere::CActivityExit record(data.activityBonus, ActivityExitCode(data.exitReason));
        log->Append(record);
    }
}

// correct only chooses the record kind; both kinds carry the same question id and the two texts,
// read through c_str while the by-value strings are still alive.
void Logger::LogAnswer(uint32_t questionId, std::string first, std::string second, bool correct)
{
    if (correct) {
        LogData::Quillmere::CCorrectAnswer record(questionId, first.c_str(), second.c_str());
        CLogFile::Instance()->Append(record);
    } else {
        LogData::Quillmere::CWrongAnswer record(questionId, first.c_str(), second.c_str());
        CLogFile::Instance()->Append(record);
    }
}

void Logger::LogHint(uint32_t questionId, std::string text)
{
    LogData::Quillmere::CHintRequest record(questionId, text.c_str());
    CLogFile::Instance()->Append(record);
}

// Level and sublevel become one text through LevelText before the record is built; the four level
// methods differ only in record kind and in which LevelText overload they call.
void Logger::LogLevelUp(uint8_t level, uint8_t sublevel)
{
    LogData::Quillmere::CLevelUp record(LevelText(level, sublevel).c_str());
    CLogFile::Instance()->Append(record);
}

void Logger::LogLevelDown(uint8_t level, uint8_t sublevel)
{
    LogData::Quillmere::CLevelDown record(LevelText(level, sublevel).c_str());
    CLogFile::Instance()->Append(record);
}

void Logger::LogLevelUp(uint8_t level, const std::string& sublevel)
{
    LogData::Quillmere::CLevelUp record(LevelText(level, sublevel).c_str());
    CLogFile::Instance()->Append(record);
}

void Logger::LogLevelDown(uint8_t level, const std::string& sublevel)
{
    LogData::Quillmere::CLevelDown record(LevelText(level, sublevel).c_str());
    CLogFile::Instance()->Append(record);
}

// Badge ids keep only their low 16 bits, so an id of 0x10005 is recorded as badge 5.
void Logger::LogBadge(uint32_t id)
{
    LogData::Quillmere::CAchievementEarned record(uint16_t(id & 0xFFFF));
    CLogFile::Instance()->Append(record);
}

// Echoes the id and level to automation output before appending, so the two can be matched in a
// test log.
void Logger::LogCYOStart(std::string id, std::string level)
{
    bv::AutomationPrintf("Logging CCyoStart ID:%s Level:%s", id.c_str(), level.c_str());
    LogData::Quillmere::CCyoStart record(id.c_str(), level.c_str());
    CLogFile::Instance()->Append(record);
}

// The exit record is echoed the same way, under the label "LogCYOExit".
void Logger::LogCYOExit(std::string id, std::string level)
{
    bv::AutomationPrintf("Logging LogCYOExit ID:%s Level:%s", id.c_str(), level.c_str());
    LogData::Quillmere::CCyoExit record(id.c_str(), level.c_str());
    CLogFile::Instance()->Append(record);
}

void Logger::LogTutorialStart(std::string name)
{
    // Only a start is recorded for tutorials; this file appends no matching exit record.
    LogData::Quillmere::CTutorialStart record(name.c_str());
    CLogFile::Instance()->Append(record);
}

}  // namespace bvfw
