#pragma once
// The title's scene manager, as far as the activity layer uses it: achievements
// granted once, the level-up notice and the way out of an activity.
//
// Stand-in: the whole manager (scene, mode and music tables, pop-ups) lands
// separately and replaces this file; these operations keep its names and
// signatures.

#include "common/GameBadge.h"
#include "framework/SceneManager.h"
#include "framework/Sequencer.h"

namespace game {

class GameSceneManager : public bvfw::SceneManager {
public:
    /// Makes the manager into bvfw::SceneManager::sm_pInstance unless one exists.
    static void Create();
    /// Deletes the instance, if any, and clears the pointer.
    static void Destroy();

    ~GameSceneManager() override;

    /// Runs the manager's own sequencer, then the framework's update.
    void Update(bv::u32 ms) override;

    /// Logs and records achievement n (1 to 21) unless the save record holds
    /// it already; true when it was granted now.
    bool AwardAchievement(GameBadge::eGameAchievement n);
    /// Queues the level-up notice.
    void ShowLevelUp();
    /// Ends the current scene with exit reason 0 at the next Update, unless
    /// the screen transition is fading.
    void ExitPrompt();

    /// Level-up notices queued so far.
    bv::u32 GetLevelUpNotices() const { return m_levelUpNotices; }

protected:
    GameSceneManager();

private:
    /// Runs the exit prompt's scene end.
    bvfw::Sequencer m_sequencer;
    bv::u32 m_levelUpNotices;
};

}  // namespace game
