#pragma once
// The window stack: two lists of open windows (normal, then top), run once
// per frame in four passes that the framework's title calls in this order:
// HandleInput, Update, Clear, Draw. The manager holds pointers only; windows
// belong to whoever opened them. Created at start-up after the screen manager
// and the settings registry; destroyed at exit.
//
// Windows may open and close windows (themselves included) from inside the
// input and update passes:
//  - input walks a copy of each list, newest first, and stops at the first
//    window that takes the input; a window closed during the pass is still
//    asked if it is in the copy;
//  - update walks each list oldest first, continuing after the window just
//    updated even when it closed itself or the window after it; windows
//    opened during the pass are updated in the same pass.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <cstddef>
#include <vector>

namespace bv {

class Window;

class WindowManager {
public:
    /// Does nothing when the manager exists.
    static void Create();
    /// Deletes the manager if any; no window is closed or deleted.
    static void Destroy();
    static WindowManager* sm_pInstance;

    virtual ~WindowManager();

    /// Nothing to set up on this platform.
    void Initialize();

    /// Appends the window to the top or the normal list (no check for a
    /// window already listed: it is then run twice), then opens it.
    void OpenWindow(Window* window, bool top);
    /// Removes the first entry of the window from the normal list, or else
    /// from the top list, then closes it (also when no list held it).
    void CloseWindow(Window* window);

    void HandleInput();
    /// The argument is not used: windows get the game host's frame delta.
    void Update(u32 frameDelta);
    /// Clears colour and depth with the clear colour.
    void Clear();
    /// Screen 0's projection, then every visible window, normal then top,
    /// oldest first, each over a cleared depth buffer.
    void Draw();

    const std::vector<Window*>& GetNormalWindows() const { return m_normal; }
    const std::vector<Window*>& GetTopWindows() const { return m_top; }

    /// Applied to the model-view matrix before any window draws; (0, 0, 0).
    Vector3 m_translation;
    /// Red, green, blue, alpha: black, with an alpha of 255.0 that GL clamps.
    Fixed m_clearColour[4];

private:
    friend class Window;

    WindowManager();
    /// A window being deleted: drop every entry of it, in the lists and in
    /// the input pass's copy, so no pass reaches a dead window.
    void ForgetWindow(Window* window);
    void RemoveEntry(std::vector<Window*>& list, size_t index);
    void UpdateList(std::vector<Window*>& list, u32 frameDelta);
    /// Asks the copy newest first; true when a window took the input.
    bool AskInputCopy();
    void DrawList(const std::vector<Window*>& list);

    std::vector<Window*> m_normal;
    std::vector<Window*> m_top;
    /// The update pass's place: the list being walked and the index of the
    /// entry after the window being updated. Removals before it move it back.
    std::vector<Window*>* m_pUpdating;
    size_t m_updateNext;
    /// The input pass's copy of the list being asked; kept to avoid
    /// allocating each frame.
    std::vector<Window*> m_inputCopy;
};

}  // namespace bv
