#pragma once
// The title's layer over the framework's question flow and the base of every
// activity's question manager. It makes the difficulty adaptive and
// persistent: level, sub-level, round count and the right and wrong counts of
// the activity come from the save record when the manager is made and go
// back into it (in memory; the scene manager writes the file) whenever they
// change. Rounds are judged in windows of two: 80 % right or better steps the
// sub-level up (with the level-up notice), below 60 % steps it down, anything
// else starts a new window. It also prints the automation lines a test
// harness reads and can record a platform milestone at the first step up.
//
// Made by its activity scene while that scene is the scene manager's current
// one, and deleted with it. Game thread only.

#include "engine/foundation/Types.h"
#include "framework/QuestionManager.h"

#include <string>

namespace game {

class GameQuestionManager : public bvfw::QuestionManager {
public:
    /// The first activity id; its place in the save record's arrays is 0.
    static constexpr bv::u32 kFirstActivityId = 12;

    /// Loads the current scene's entries from the save record. A stored level
    /// outside 1 to 40 is brought into that range, since it indexes the
    /// sub-levels table.
    GameQuestionManager();
    ~GameQuestionManager() override;

    void Update(bv::u32 ms) override;
    /// Prints "Name=A1", "Name=A2" or "Name=A3" for the activities 12 to 14.
    void Setup() override;
    void Introduction() override;
    void Instruction() override;
    void SetupQuestion() override;
    /// Prints the level and sub-level.
    void AskQuestion() override;
    void WaitForAnswer() override;
    void ProcessAnswer() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void PlayHint() override;
    void FeedbackComplete() override;
    /// The framework's round end, then a new window after two rounds without
    /// a step; the round count and both counts are stored.
    void RoundComplete() override;
    void Leaving() override;
    /// Also stores the level and sub-level.
    void SetMaxLevel(bv::u32 level) override;
    /// Also stores the sub-level.
    void SetSublevelsPerLevel(bv::u32 level, bv::u32 count) override;
    void StartTutorial(std::string path, std::string tutorialId, std::string extraVariables) override;
    /// 80 % or better over a finished window: one sub-level up (the next
    /// level's first at the last sub-level, nothing past the top).
    bool SublevelUp() override;
    /// Below 60 % over a finished window: one sub-level down (the lower
    /// level's last at sub-level 1, nothing below 1/1).
    bool SublevelDown() override;

    /// The scene id of the activity, 12 to 20.
    virtual bv::u32 GetActivityId();
    /// Appends an achievement record to the platform's activity log.
    virtual void AwardAchievement(unsigned char id);
    /// A milestone is recorded only when the id is not 0.
    virtual std::string GetMilestoneName();
    virtual bv::u32 GetMilestoneId();

private:
    int SaveIndex();
    void StoreLevel();
    void StoreCounts();
    /// Correct and wrong counts and both runs back to 0.
    void ClearCounts();
    /// Records the milestone at the first step up of the activity.
    void CheckMilestone(bool up);
};

}  // namespace game
