#pragma once
// The first lesson in tapping the screen: three doubloons, each counted
// aloud the first time it is tapped; after the third the save record is
// marked as trained, three doubloons join the child's total and the record
// is written, a wipe fades the screen out and the scene ends as done (exit
// reason 2); from then on input is ignored. A repeating inactivity timer speaks
// the reminder (after 10 s, then every 30 s), each touch starting its
// count-down again; the buttons only click and nothing leaves the screen
// early. Without doubloons to tap (their animation refused, or no "Hotspot0"
// on them) the lesson could never end and no button leaves it, so it says so
// in one line and is left at once (exit reason 0), on to the exploration like
// a finished one, with nothing awarded. Window of scene 36. Game thread only.

#include "common/M6Dialogue.h"
#include "common/M6Sfx.h"
#include "framework/Menu.h"

#include <memory>
#include <vector>

namespace bv {
class Timer;
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace game {

class TapTrainingMenu : public bvfw::Menu {
public:
    /// The scene manager's first-creation flag and texts are not used.
    TapTrainingMenu(bool firstCreation, const char* text1, const char* text2);
    ~TapTrainingMenu() override;

    void Update(bv::u32 ms) override;
    void Open() override;
    bool HandleInput() override;
    /// Ends the lesson: locks input, the transition sound, the wipe fades
    /// out and the scene ends with exit reason 2.
    void Activate() override;
    /// Nothing: no button leaves the lesson.
    void Back() override;
    void LockInput() override;
    void UnlockInput() override;

    /// Speaks the reminder; from now on the timer repeats every 30 s.
    virtual void InactivityTimerCallback(bv::u32 param);

    /// The count-down restarts from the current period, enabled.
    void InitializeInactivity();
    /// InitializeInactivity, then the script is emptied.
    void ClearSequencer();
    /// Input locked and the timer off until the instructions have been heard.
    void PlayInstructions();

    static constexpr bv::u32 kDoubloons = 3;
    /// Doubloon i from the left (0 to 2); null outside.
    bv::TileAnimation* GetDubloon(bv::u32 i) const { return i < m_Dubloons.size() ? m_Dubloons[i] : nullptr; }
    /// The doubloons' animation was refused or they have no hit area: the
    /// lesson leaves at once.
    bool HasNoDubloons() const { return m_bNoDubloons; }

protected:
    M6Dialogue m_Dialogue;
    M6Sfx m_Sfx;
    std::unique_ptr<bv::Timer> m_pInactivityTimer;
    std::unique_ptr<bv::TileAnimData> m_pDubloonData[kDoubloons];
    std::unique_ptr<bv::TileAnimation> m_pDubloon[kDoubloons];
    std::unique_ptr<bv::TileAnimData> m_pWipeData;
    std::unique_ptr<bv::TileAnimation> m_pWipe;
    bv::u32 m_nTapped;
    bv::u32 m_nTapsNeeded;
    bool m_bReminderGiven;
    /// Left, middle, right.
    std::vector<bv::TileAnimation*> m_Dubloons;
    /// Per doubloon of m_Dubloons: already counted.
    bool m_bTapped[kDoubloons];
    bool m_bNoDubloons;
    /// The lesson that cannot be given has asked to be left.
    bool m_bLeaving;
};

}  // namespace game
