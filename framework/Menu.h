#pragma once
// A window of buttons linked to their neighbours in six directions, picked
// with the stylus, the D-pad or the shoulders, answering A, B and Menu. The
// front-end menus and the exit pop-up derive from it: each makes its buttons
// on the menu's engine in its constructor, registers them with AddButton and
// overrides Activate (and what else it needs) to act on the choice.
//
// The menu owns its animation engine, its animation-data cache, the
// full-screen background, the optional animation data and a sequencer for
// the subclass's scripts; it does not own the buttons (the subclass deletes
// them, before the data they play). A scene opens the menu as a window; the
// window manager then runs HandleInput, Update and Draw once per frame.
// Game thread only.
//
// Button states: "Active" or "Inactive" when enabled or disabled, "Select"
// when selected, "Trigger" then "Activate" in the same frame when tapped or
// when A is pressed, "Active" again on release, Deselect or another
// selection.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"
#include "framework/MenuItem.h"
#include "framework/Sequencer.h"

#include <map>
#include <memory>

namespace bv {
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace bvfw {

class Menu : public bv::Window {
    BV_RTTI_NAMED(Menu, bv::Window, "Menu")

public:
    /// GetSelectedId with nothing selected.
    static constexpr bv::u32 kNoSelection = 0xFFFFFFFFu;

    /// Loads the animation data file when it is not null (held, not
    /// cached). A background name that is not null gives the background
    /// from the menu's cache at (0, 0), depth 900, playing "Idle".
    Menu(const char* animDataFile, const char* backgroundName);
    /// Deletes the optional data, the background (out of the engine first)
    /// and the registry records; empties the sequencer (a running item is
    /// terminated). The buttons are the subclass's.
    ~Menu() override;

    /// Unless paused: the buttons, then the engine, then the sequencer.
    void Update(bv::u32 ms) override;
    /// The engine, between a push and a pop of the current matrix.
    void Draw() override;
    /// The stylus, then B or Menu (Back), then one navigation or A. True
    /// when the input was taken; false while input is locked, and when
    /// nothing is selected and neither B nor Menu was pressed. A tap whose
    /// activation locks the menu ends the frame's handling there (true).
    bool HandleInput() override;

    /// Registers the button with its neighbours (itself where it has none).
    /// A button already registered keeps its first record. Every neighbour
    /// must be registered by the time the menu navigates.
    virtual void AddButton(Button* button, Button* up, Button* down, Button* left, Button* right,
                           Button* leftShoulder, Button* rightShoulder);
    /// Steps from the selection along the direction, over disabled buttons,
    /// to the first enabled one reached in fewer steps than there are
    /// registered buttons; otherwise reselects the selection. Returns the
    /// selection. Needs a registered selection (none: nothing happens).
    virtual Button* Navigate(eMenuDirection direction);
    /// Nothing.
    virtual void Cancel();
    /// Deselect, then the button (null: none) becomes the selection, in "Select".
    virtual void Select(Button* button);
    /// The selection, if any, goes to "Active" and stays the selection.
    virtual void Deselect();
    /// The selection, if any, goes to "Trigger".
    virtual void Trigger();
    /// The selection, if any, goes to "Active".
    virtual void Untrigger();
    /// The selection, if any, goes to "Activate". Subclasses act on the
    /// choice and call this first.
    virtual void Activate();
    virtual void Enable(Button* button);
    virtual void Disable(Button* button);
    virtual void Prompt(Button* button);
    /// A disabled button was touched; nothing here.
    virtual void Invalid(Button* button);
    /// Locks input and ends the scene with exit reason 5 through the scene
    /// manager (without one it only locks).
    virtual void Back();
    virtual Button* GetSelected() const;
    /// The selection's id, or kNoSelection.
    virtual bv::u32 GetSelectedId() const;
    virtual void LockInput();
    virtual void UnlockInput();
    virtual bool IsInputLocked();
    /// Paused, then LockInput: no animation, script or input. Remembers
    /// whether input was locked before the first of nested pauses.
    virtual void Pause();
    /// Unpaused, with input locked or unlocked as it was before the pause.
    /// Without a pause nothing changes.
    virtual void Resume();
    virtual bool IsPaused();
    /// Null when no animation of the engine has its bounds under the point;
    /// else the first registered button, in registry order, that is visible,
    /// unlocked and has the point in its hotspot (null when none).
    virtual Button* FindButton(const bv::Vector2& point);

protected:
    bv::AnimationEngine m_engine;
    bv::AnimDataMap m_animDataMap;
    /// Ordered by button address.
    std::map<Button*, MenuItem> m_registry;
    std::unique_ptr<bv::TileAnimData> m_pAnimData;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    Sequencer m_sequencer;
    bool m_bInputLocked;
    bool m_bPaused;
    Button* m_pSelected;
    /// Navigate moves only while set; nothing in the framework clears it.
    bool m_bNavigationEnabled;
    /// Input was locked when the menu was paused.
    bool m_bLockedBeforePause;

private:
    /// The selection, if any, plays the state.
    void ShowSelectionAs(const char* state);
};

}  // namespace bvfw
