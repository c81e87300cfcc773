#pragma once
// The game title: the framework title plus the title's own singletons (sound
// configuration, scene manager, save record, style registry, play logger),
// the badges read from the save record, the first scene, the Home button, the
// title-start and title-exit records of the activity log, the title's debug
// settings and the title-wide input lock that the scene manager holds while
// it switches scenes. Embedded in the application object; everything it
// creates in Enter lives until Leave. Game thread only.

#include "common/GameBadge.h"
#include "framework/BadgeManager.h"
#include "framework/Sequencer.h"
#include "framework/Title.h"

namespace game {

class GameTitle : public bvfw::Title {
public:
    /// Rows of the badge table.
    static constexpr bv::u32 kBadgeCount = GameBadge::kBadgeCount;
    /// The id the scene manager reports for the main menu.
    static constexpr bv::u32 kMainMenuScene = 31;
    /// The first scene: the licensor's logo.
    static constexpr bv::u32 kFirstScene = 11;
    /// Product id and texts of the title-start record when the title's meta
    /// information cannot be read.
    static constexpr bv::u32 kDefaultProductId = 99;

    GameTitle();
    /// Destroys the title sequencer with whatever it holds; no singleton.
    ~GameTitle() override;

    void Enter() override;
    void HandleInput() override;
    /// The frame time of the framework's Update, after the title sequencer ran
    /// with it.
    bv::u32 Update() override;
    void Draw() override;
    void Leave() override;
    void RegisterSettings() override;
    /// The framework's status, also locked while the title-wide lock is held
    /// or the current menu locks its input; an open exit pop-up that takes
    /// input unlocks it (the paused scene waits for the answer).
    FrameStatus GetFrameStatus() override;

    /// Counts this title start in the save record and awards the start-count
    /// achievements (4th, 6th, 11th, 21st start).
    void CheckTrackers();

    /// The title-wide input lock: while set, scene ends are ignored and Home
    /// is taken only on the main menu.
    static inline bool m_bLockInput = false;
    static void LockInput() { m_bLockInput = true; }
    static void UnlockInput() { m_bLockInput = false; }

    /// The badge table handed to the badge manager: earned flags filled from
    /// the save record at start-up.
    static bvfw::BadgeManager::Badge s_Badges[kBadgeCount];

    bool IsHomeExit() const { return m_bHomeExit; }
    bvfw::Sequencer& GetSequencer() { return m_Sequencer; }

private:
    void LogTitleStart();
    void PrintGradeReport();

    /// Runs the main menu's Home script: the Home clip, then the return to
    /// the system.
    bvfw::Sequencer m_Sequencer;
    /// Home was pressed on the main menu: the exit record reports reason 0.
    bool m_bHomeExit;
};

}  // namespace game
