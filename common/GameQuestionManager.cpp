/*
 * Adapts an activity's difficulty and keeps its progress in the save record. The constructor reads
 * the level, sub-level, round count and answer counts for the current scene. SublevelUp and
 * SublevelDown judge the counts and move the level, and RoundComplete starts a new window after
 * two rounds. StoreLevel and StoreCounts write the fields back into the in-memory record. Most
 * stage overrides pass straight to the framework, some adding automation prints. The save record's
 * static instance must exist before any of these run.
 */
#include "common/GameQuestionManager.h"

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "device/CLogFile.h"
#include "device/CMilestones.h"
#include "device/LogData/CAchievementEarned.h"
#include "engine/foundation/AutomationPrintf.h"
#include "framework/Logger.h"
#include "framework/SceneManager.h"

#include <algorithm>

namespace game {

namespace {

GameSaveGame& Record()
{
    // Every caller relies on the save record's instance already being set.
    return *GameSaveGame::s_pSaveGame;
}

/// Whole percent right, rounded down; no answers counts as 0.
bv::u32 PercentRight(bv::u32 correct, bv::u32 answers)
{
    // For example 4 of 5 gives 80 and 7 of 9 gives 77; the result never exceeds 100, so it fits
    // the 8-bit cast.
    return answers == 0 ? 0 : uint8_t(100u * correct / answers);
}

}  // namespace

GameQuestionManager::GameQuestionManager()
{
    // The scene being built is already the current one.
    const int index = int(bvfw::SceneManager::sm_pInstance->GetSceneId()) - int(kFirstActivityId);
    GameSaveGame& record = Record();
    // The level indexes the sub-levels table: a damaged or never-derived
    // record must not take it outside levels 1 to 40.
    m_level = std::min<bv::u32>(std::max<bv::u32>(record.GetData_ActivityLevel(index), 1), kLevelCount);
    // Sub-levels count from 1: a stored 0 would wrap to 255 on a step down.
    m_sublevel = std::max<bv::u32>(record.GetData_ActivitySublevel(index), 1);
    // Round and answer counts are taken as stored, so an unfinished window carries over into this
    // visit.
    m_roundCount = record.GetData_ActivityRound(index);
    m_caCount = record.GetData_ActivityCa(index);
    m_waCount = record.GetData_ActivityWa(index);
}

GameQuestionManager::~GameQuestionManager() = default;

void GameQuestionManager::Update(bv::u32 ms) { bvfw::QuestionManager::Update(ms); }

void GameQuestionManager::Setup()
{
    bvfw::QuestionManager::Setup();
    switch (GetActivityId()) {
    case 12: bv::AutomationPrintf("Name=A1"); break;
    case 13: bv::AutomationPrintf("Name=A2"); break;
    case 14: bv::AutomationPrintf("Name=A3"); break;
    default: break;
    }
}

void GameQuestionManager::Introduction() { bvfw::QuestionManager::Introduction(); }
void GameQuestionManager::Instruction() { bvfw::QuestionManager::Instruction(); }
void GameQuestionManager::SetupQuestion() { bvfw::QuestionManager::SetupQuestion(); }

void GameQuestionManager::AskQuestion()
{
    bvfw::QuestionManager::AskQuestion();
    bv::AutomationPrintf("Level=[%d],Sublevel=[%d]", int(GetLevel()), int(GetSublevel()));
}

void GameQuestionManager::WaitForAnswer() { bvfw::QuestionManager::WaitForAnswer(); }
void GameQuestionManager::ProcessAnswer() { bvfw::QuestionManager::ProcessAnswer(); }

void GameQuestionManager::FeedbackCa()
{
    bvfw::QuestionManager::FeedbackCa();
    bv::AutomationPrintf("[Correct Answer]");
}

void GameQuestionManager::FeedbackWa()
{
    bvfw::QuestionManager::FeedbackWa();
    bv::AutomationPrintf("[Wrong Answer]");
}

void GameQuestionManager::PlayHint() { bvfw::QuestionManager::PlayHint(); }
void GameQuestionManager::FeedbackComplete() { bvfw::QuestionManager::FeedbackComplete(); }

void GameQuestionManager::RoundComplete()
{
    bvfw::QuestionManager::RoundComplete();
    if (GetRoundCount() > 1) {
        // Two rounds without a step: the next window starts afresh.
        ClearCounts();
        SetRoundCount(0);
    }
    // Stored after the reset, so the record holds the fresh window.
    StoreCounts();
}

void GameQuestionManager::Leaving() { bvfw::QuestionManager::Leaving(); }

void GameQuestionManager::SetMaxLevel(bv::u32 level)
{
    bvfw::QuestionManager::SetMaxLevel(level);
    StoreLevel();
}

void GameQuestionManager::SetSublevelsPerLevel(bv::u32 level, bv::u32 count)
{
    bvfw::QuestionManager::SetSublevelsPerLevel(level, count);
    Record().SetData_ActivitySublevel(SaveIndex(), uint8_t(GetSublevel()));
}

void GameQuestionManager::StartTutorial(std::string path, std::string tutorialId, std::string extraVariables)
{
    bvfw::QuestionManager::StartTutorial(std::move(path), std::move(tutorialId), std::move(extraVariables));
}

bool GameQuestionManager::SublevelUp()
{
    const bv::u32 correct = GetCaCount();
    const bv::u32 answers = correct + GetWaCount();
    if (answers == 0)
        return false;
    // Up needs at least two rounds and 80 % or more: 8 right and 2 wrong gives 80 and steps up, 7
    // and 2 gives 77 and does not.
    const bool up = GetRoundCount() >= 2 && PercentRight(correct, answers) > 79;
    // The milestone check runs on every judged window, but records only when the step is up.
    CheckMilestone(up);
    if (!up)
        return false;

    // Counts and runs are cleared before the step so the next window starts at zero.
    ClearCounts();
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    GameSceneManager* scenes = GameSceneManager::Get();
    // Example with 3 sub-levels per level: 2 of level 4 becomes 3 of 4; 3 of 4 becomes 1 of 5
    // while 5 is within the max level.
    if (sublevel < GetSublevelsPerLevel(level)) {
        SetSublevel(sublevel + 1);
        scenes->ShowLevelUp();
        bvfw::Logger::sm_pInstance->LogLevelUp(uint8_t(level), uint8_t(sublevel + 1));
    } else if (level < GetMaxLevel()) {
        SetSublevel(1);
        SetLevel(level + 1);
        scenes->ShowLevelUp();
        bvfw::Logger::sm_pInstance->LogLevelUp(uint8_t(level + 1), 1);
    } else {
        // The last sub-level of the top level: nowhere further to go.
        SetSublevel(sublevel);
        SetLevel(GetMaxLevel());
    }
    // Stored on every step, including at the top where nothing moved.
    StoreLevel();
    return true;
}

bool GameQuestionManager::SublevelDown()
{
    const bv::u32 correct = GetCaCount();
    const bv::u32 answers = correct + GetWaCount();
    // Down needs at least two rounds and under 60 %: 5 right of 10 gives 50 and steps down, 6 of
    // 10 gives 60 and does not.
    if (answers == 0 || GetRoundCount() <= 1 || PercentRight(correct, answers) >= 60)
        return false;

    ClearCounts();
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    // At 1/1 there is nowhere lower: the counts are still cleared and true returned, with nothing
    // logged.
    if (sublevel == 1 && level == 1) {
        SetLevel(1);
        SetSublevel(1);
    } else if (sublevel == 1) {
        SetLevel(level - 1);
        // Stepping below sub-level 1 lands on the last sub-level of the lower level, read from the
        // table after the level changes.
        SetSublevel(GetSublevelsPerLevel(GetLevel()));
        bvfw::Logger::sm_pInstance->LogLevelDown(uint8_t(GetLevel()), uint8_t(GetSublevel()));
    } else {
        SetSublevel(sublevel - 1);
        bvfw::Logger::sm_pInstance->LogLevelDown(uint8_t(level), uint8_t(sublevel - 1));
    }
    StoreLevel();
    return true;
}

// Activities override this; the default maps to save index 0.
bv::u32 GameQuestionManager::GetActivityId() { return kFirstActivityId; }

void GameQuestionManager::AwardAchievement(unsigned char id)
{
    CLogFile::Instance()->Append(LogData::Quillmere::CAchievementEarned(uint16_t(id)));
}

std::string GameQuestionManager::GetMilestoneName() { return std::string(); }
bv::u32 GameQuestionManager::GetMilestoneId() { return 0; }

// Activity 12 is index 0, 13 is 1, and so on.
int GameQuestionManager::SaveIndex() { return int(GetActivityId()) - int(kFirstActivityId); }

void GameQuestionManager::StoreLevel()
{
    GameSaveGame& record = Record();
    record.SetData_ActivityLevel(SaveIndex(), uint8_t(GetLevel()));
    record.SetData_ActivitySublevel(SaveIndex(), uint8_t(GetSublevel()));
}

void GameQuestionManager::StoreCounts()
{
    GameSaveGame& record = Record();
    record.SetData_ActivityRound(SaveIndex(), uint16_t(GetRoundCount()));
    record.SetData_ActivityCa(SaveIndex(), uint16_t(GetCaCount()));
    record.SetData_ActivityWa(SaveIndex(), uint16_t(GetWaCount()));
}

void GameQuestionManager::ClearCounts()
{
    SetCaCount(0);
    SetWaCount(0);
    SetCaRun(0);
    SetWaRun(0);
}

void GameQuestionManager::CheckMilestone(bool up)
{
    const std::string name = GetMilestoneName();
    const bv::u32 id = GetMilestoneId();
    if (id == 0)
        return;
    // A copy of the recorded names; the name is added and the achievement logged only when it is
    // not already there.
    const std::vector<std::string> recorded = CMilestones::Instance().Get();
    if (up && std::find(recorded.begin(), recorded.end(), name) == recorded.end()) {
        CMilestones::Instance().Add(name);
        CLogFile::Instance()->Append(LogData::Quillmere::CAchievementEarned(uint16_t(id)));
    }
}

}  // namespace game
