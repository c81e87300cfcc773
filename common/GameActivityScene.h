#pragma once
// The title's common layer over the framework's activity scene; every
// activity scene of the title derives from it. It adds the back button (the
// way out through the scene manager), click sounds for the buttons and the
// D-pad, the hint button's sound with the hint counter and its achievement,
// the "DPad", "Stylus" and "TrainingOverlay" animations, the invalid-input
// window with the operations that open and close it, and a sequencer of its
// own on which the activity queues its scene scripts.
//
// Made by the title's scene manager through the activity's constructor and
// destroyed when the manager leaves it. Activities override the input
// handlers and call these versions from theirs. The animation data "DPad",
// "Stylus", "TrainingOverlay" and "BackButton" must exist in the scene's
// animation data. Game thread only.

#include "common/ActivityInvalidInputWindow.h"
#include "framework/ActivityScene.h"
#include "framework/Button.h"
#include "framework/Sequencer.h"

#include <memory>

namespace bv {
class TileAnimation;
}

namespace game {

class GameActivityScene : public bvfw::ActivityScene {
public:
    explicit GameActivityScene(bool firstVisit);
    /// Takes the animations out of the world engine first.
    ~GameActivityScene() override;

    /// The framework scene, then the scene's sequencer.
    void Update(bv::u32 ms) override;
    void Enter() override;
    void Leave() override;
    /// Also closes the invalid-input window when it is open (without resuming).
    void Pause() override;
    /// The back button is "Active" again.
    void Resume() override;
    /// A click in category 6.
    void PressedA() override;
    void PressedB() override;
    void PressedLeftShoulder() override;
    void PressedRightShoulder() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void HeldDpad(bool left, bool right, bool up, bool down) override;
    /// The back button: asks the scene manager for the way out.
    void StylusDown(bv::Vector2 position) override;
    void StylusUp(bv::Vector2 position) override;
    void StylusHeld(bv::Vector2 position) override;
    /// The hint sound; counts the press; from the second press on, asks for
    /// the hint achievement.
    void PressedHint() override;
    void PressedPause() override;
    void PressedMenu() override;

    /// Pause, then open the invalid-input window's D-pad (stylus) prompt.
    virtual void StylusIsInvalid();
    virtual void DPadIsInvalid();
    /// Showing cuts off the scene's script and plays "Flash", then "Idle".
    virtual void ShowTrainingOverlay(bool show);

    /// Called by the window: closes it and resumes the scene; nothing when
    /// it is closed.
    void CloseActivityInvalidInputWindow();

    /// The back button, the scene's way out.
    bvfw::Button* GetBackButton() const { return m_pBackButton.get(); }

protected:
    /// Takes the animation out of the world and deletes it; none is fine.
    void RemoveAnimation(std::unique_ptr<bv::TileAnimation>& animation);
    /// A new animation of the named set at a depth, already in the world;
    /// the caller owns it.
    bv::TileAnimation* AddWorldAnimation(const char* name, bv::Fixed depth);
    /// Where an activity's stylus prompt stands: 50 pixels in from the main
    /// screen's lower left corner.
    static bv::Vector2 StylusPromptCorner();
    /// A D-pad direction was pressed this frame.
    static bool DPadTriggered();
    /// The stylus prompt that answers a D-pad press: when a direction was
    /// pressed this frame and the script (the question manager's) is empty,
    /// queues on it: show the stylus, its "Show" (not waited for), "QTNA0228"
    /// in category 1 (waited for), a second, hide the stylus. Input stays
    /// unlocked. keepHide keeps the hide step through an interrupt of the
    /// script, for a scene whose input may cut the prompt short.
    static void PromptStylusOnDPad(bvfw::Sequencer& script, bv::TileAnimation* stylus, bool keepHide);

    std::unique_ptr<bv::TileAnimation> m_pDPadAnimation;
    std::unique_ptr<bv::TileAnimation> m_pStylusAnimation;
    std::unique_ptr<bv::TileAnimation> m_pTrainingOverlay;
    /// The activity's scene scripts; updated after the framework scene.
    bvfw::Sequencer m_sequencer;
    std::unique_ptr<bvfw::Button> m_pBackButton;
    ActivityInvalidInputWindow m_invalidInputWindow;

private:
    /// A hidden animation from the named data in the world engine at the
    /// screen's centre, held on frame 0 of the sequence.
    std::unique_ptr<bv::TileAnimation> MakeAnimation(const char* name, bv::Fixed depth, const char* sequence);
    bool IsInvalidInputWindowOpen();
};

}  // namespace game
