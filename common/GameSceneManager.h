#pragma once
// The title's scene flow, built on the framework's scene manager: the story
// and activity scene tables (the nine activity rows swap with the mode), the
// music table, the factory of every scene of the title, the rules that
// override the tables after the menus, the exploration and treasure-room
// flow, switches without fades between scenes that belong together, badges
// and achievements earned by entering and finishing scenes, the device's
// view frame per scene and a write of the save record on every change of
// scene. It embeds the reward pop-up (opened once with the first scene and
// kept open) and the exit pop-up (built, never opened here).
//
// The single scene manager of the title: Create stores it in
// bvfw::SceneManager::sm_pInstance and Destroy deletes it; the game title
// calls both and starts the first scene (11). Users reach it through that
// pointer, cast to this class for its own operations. Game thread only.

#include "common/GameBadge.h"
#include "common/GameExitPopUp.h"
#include "common/GameRewardPopUp.h"
#include "common/SceneData.h"
#include "device/CGameViewFrameIO.h"
#include "engine/foundation/Types.h"
#include "framework/SceneManager.h"
#include "framework/Sequencer.h"

#include <map>
#include <string>

namespace bvfw {
class Menu;
}  // namespace bvfw

namespace game {

/// Index of the first of the first count rows whose id is id, or -1.
int FindSceneDataIndex(const bvfw::SceneData* rows, bv::u32 count, bv::u32 id);

class GameSceneManager : public bvfw::SceneManager {
public:
    enum GameMode {
        eStoryMode = 0,
        /// The activity picker's rows for the scenes 12 to 20.
        eActivityMode = 1,
    };

    /// Scene ids are below this: the number of visited flags.
    static constexpr bv::u32 kSceneIdCount = 40;
    /// The last finished scene before any scene has finished.
    static constexpr bv::u32 kNoScene = 40;
    static constexpr bv::u32 kFirstScene = 11;

    /// Makes the manager and stores it in sm_pInstance unless one exists.
    static void Create();
    /// Deletes the instance, if any, and clears sm_pInstance.
    static void Destroy();
    /// sm_pInstance as this class; null when none exists.
    static GameSceneManager* Get() { return static_cast<GameSceneManager*>(sm_pInstance); }

    // Shared state that outlives the scenes; the exploration scene and the
    // main menu read and write all but the second.
    /// The exploration screen to show, 0 to 4.
    static int m_iExplorationScreen;
    /// The exploration portal taken, 0 to 6.
    static int m_iExplorationNextScene;
    static int m_iExplorationPanDirection;
    static int m_iMessageBottleScreen;
    static int m_iMessageBottleVo;
    static bool m_bTitleIntroPlayed;
    static bool m_bFirstPlayThisPowerOn;

    /// Closes the reward pop-up, deletes the scene and the menu.
    ~GameSceneManager() override;

    /// The framework's update, again for each extra update a seamless switch
    /// asked for, then the own sequencer.
    void Update(bv::u32 ms) override;
    /// The title's factory. False, with nothing built, for 1, 2, an id
    /// outside 3 to 39 and every id whose scene class the title does not
    /// have; the transition then asks again every frame.
    bool CreateScene(bv::u32 id) override;
    /// Pauses the music, the sound categories 1 to 11 and the menu or scene.
    void PauseScene() override;
    /// Resumes the music, the sound categories 1 to 11 and the menu or scene.
    void ResumeScene() override;
    /// Ignored while a switch runs (the title-wide input lock). Records the
    /// last finished scene, the completions, counts and badges of the end.
    void DoneScene(bvfw::ExitReason::eExitReason reason) override;
    /// Entry log record and awards, the framework's enter, then closes an
    /// open exit pop-up and accepts scene ends again.
    void EnterScene() override;
    /// The framework's play, then the scene's music.
    void PlayScene() override;
    /// Counts, save record written, then the switch: without fades between
    /// scenes that belong together, else the framework's.
    void LeaveScene(bvfw::ExitReason::eExitReason reason) override;
    /// The framework's destroy, then the menu.
    void DestroyScene() override;
    bvfw::SceneData GetNextScene(bvfw::ExitReason::eExitReason reason) override;

    /// Points the table's entries of the scenes 12 to 20 at the rows of the
    /// mode; records already taken keep theirs.
    void SetGameMode(GameMode mode);
    GameMode GetGameMode() const { return m_eGameMode; }
    /// Announces and records the badge unless it is earned; with the
    /// thirtieth badge earned, also badge 30. True when one was awarded.
    bool AwardBadge(GameBadge::eGameBadge badge);
    /// Logs and records the achievement once; false when it was recorded.
    bool AwardAchievement(GameBadge::eGameAchievement n);
    void ShowLevelUp();
    /// Queues the end of the scene with reason 0 for the next Update; nothing
    /// while the screen transition fades or is left faded.
    void ExitPrompt();
    /// Asks the device for the frame unless it is the one last asked for.
    void ChangeViewFrame(const std::string& name);

    /// The three activities with levels: 13, 14, 15.
    static bool IsActivity(bv::u32 id);
    static bool IsActivityIntro(bv::u32 id);
    static bool IsActivityOutro(bv::u32 id);
    static bool IsPlayAgainMenu(bv::u32 id);
    /// The menu's, else the scene's pause; true without either.
    bool IsScenePaused();

    /// The id of the scene that last ended with reason 2 or 6; activity 8
    /// reads it to learn where it was entered from.
    bv::u32 GetLastFinishedScene() const { return m_uLastFinishedScene; }
    /// The current menu; null when the current scene is not a menu.
    bvfw::Menu* GetCurrentMenu() const { return m_pCurrentMenu; }
    GameRewardPopUp& GetRewardPopUp() { return m_RewardPopUp; }
    GameExitPopUp& GetExitPopUp() { return m_ExitPopUp; }
    const std::string& GetViewFrameName() const { return m_ViewFrameName; }
    /// A count an activity leaves for its exit record.
    bv::u32 GetActivityBonus() const { return m_uActivityBonus; }
    void SetActivityBonus(bv::u32 bonus) { m_uActivityBonus = bonus; }
    /// The music row of id; null for ids without one.
    const SceneData* GetMusicRow(bv::u32 id) const;

    GameSceneManager(const GameSceneManager&) = delete;
    GameSceneManager& operator=(const GameSceneManager&) = delete;

protected:
    GameSceneManager();

    /// Builds the scene of id and makes it current (SetCurrentMenu for a
    /// menu); false when the title has no scene class for it. The factory
    /// has set the mode, the visited flag and the view frame before.
    virtual bool BuildScene(bv::u32 id, bool firstVisit, bool newBadges, bool newDownloads);
    /// The menu becomes the current menu (owned) and a SimpleScene showing it
    /// the current scene.
    void SetCurrentMenu(bvfw::Menu* menu);

private:
    /// The pairs switched within one frame, without fades.
    static bool IsSeamlessSwitch(bv::u32 from, bv::u32 to);

    std::map<bv::u32, const SceneData*> m_MusicTable;
    bool m_bFirstScene;
    bv::u32 m_uLastFinishedScene;
    bvfw::Menu* m_pCurrentMenu;
    GameMode m_eGameMode;
    GameRewardPopUp m_RewardPopUp;
    GameExitPopUp m_ExitPopUp;
    bvfw::Sequencer m_Sequencer;
    bool m_bVisited[kSceneIdCount];
    bv::u32 m_uBadgeCountAtMainMenu;
    bv::u32 m_uActivityBonus;
    bv::u32 m_uExtraUpdates;
    CGameViewFrameIO m_ViewFrame;
    std::string m_ViewFrameName;
};

}  // namespace game
