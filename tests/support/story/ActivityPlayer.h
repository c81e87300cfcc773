#pragma once
// Plays one activity the way a child who knows every answer does: reads the
// expected answer from the scene's own state and gives the input that makes
// it (a tap, a drag, a trace), or a wrong one, or asks for a hint. Used by
// the story-mode walk over the running title through an ActivityDriver.

#include "engine/foundation/Types.h"
#include "tests/support/ActivityDriver.h"

#include <memory>

namespace bvtest {

class ActivityPlayer {
public:
    virtual ~ActivityPlayer() = default;

    /// Steps until the scene waits for an answer (at most limit frames);
    /// false when it never did or the scene has ended.
    virtual bool WaitForQuestion(ActivityDriver& driver, int limit = 3000) = 0;
    /// Gives the expected answer to the waiting question; false when none
    /// waits or the answer cannot be read from the scene.
    virtual bool AnswerRight(ActivityDriver& driver) = 0;
    /// Gives an answer the scene takes as wrong; false when it cannot.
    virtual bool AnswerWrong(ActivityDriver& driver) = 0;
    /// Asks for a hint (the Hint button or the scene's own hint control).
    virtual bool AskHint(ActivityDriver& driver) = 0;
    /// True once the activity has ended by its own flow (asked for its
    /// scene end, or reached its closing state).
    virtual bool Finished(ActivityDriver& driver) = 0;

    /// The activity the walk goes to next. Only the exploration hub uses it:
    /// its right answer is the portal that leads there. 0: none chosen.
    virtual void SetNextActivity(bv::u32 sceneId) { m_nextActivity = sceneId; }
    /// Answers the player gave that the activity counts (a right or a wrong
    /// first attempt), for the walk's level checks.
    int RightAnswers() const { return m_right; }
    int WrongAnswers() const { return m_wrong; }

protected:
    bv::u32 m_nextActivity = 0;
    int m_right = 0;
    int m_wrong = 0;
};

/// The player for an activity scene id (12 to 20); null for any other id.
std::unique_ptr<ActivityPlayer> MakeActivityPlayer(bv::u32 sceneId);

// One per activity; MakeActivityPlayer dispatches to them.
std::unique_ptr<ActivityPlayer> MakeExplorationPlayer();  // 12
std::unique_ptr<ActivityPlayer> MakeRockHoppingPlayer();  // 13
std::unique_ptr<ActivityPlayer> MakeBubblePlayer();       // 14
std::unique_ptr<ActivityPlayer> MakeTangramPlayer();      // 15
std::unique_ptr<ActivityPlayer> MakeMapPuzzlePlayer();    // 16
std::unique_ptr<ActivityPlayer> MakeClueHuntPlayer();     // 17
std::unique_ptr<ActivityPlayer> MakeTreasureRoomPlayer(); // 18
std::unique_ptr<ActivityPlayer> MakeSandTracingPlayer();  // 19
std::unique_ptr<ActivityPlayer> MakeCountingPlayer();     // 20

}  // namespace bvtest
