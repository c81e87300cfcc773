#pragma once
// A screen layer: scene views, menus, pop-ups, the screen transition and the
// fader are windows. Owned by whoever creates it; the window manager only
// points at it while it is open, and runs its HandleInput, Update and Draw
// once per frame in that order of passes. A window takes the input by
// returning true from HandleInput, which ends the input pass.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/RTTIBase.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

namespace bv {

class Screen;

class Window : public NoCopy, public RTTIBase {
    BV_RTTI_NAMED(Window, RTTIBase, "bv::Window")

public:
    enum State : u32 {
        eClosed = 0,
        /// Counts as open; nothing in the system sets it.
        eOpening = 1,
        eOpen = 2,
    };

    /// Closed, at (0, 0), size (0, 0), depth 0, visible, no screen.
    Window();
    /// WARNING: a window should leave the window manager (CloseWindow) before
    /// it is deleted; one that does not is dropped from the manager's lists
    /// here rather than left dangling.
    ~Window() override;

    /// Frame delta in milliseconds (the game host's).
    virtual void Update(u32 frameDelta);
    virtual void Draw() = 0;
    /// State 2 unless it is already 1 or 2.
    virtual void Open();
    /// State 0 when it is 1 or 2.
    virtual void Close();
    virtual u32 GetWindowState();
    virtual void SetSize(const Vector2& size);
    virtual Vector2 GetSize() const;
    virtual void SetPosition(const Vector2& position);
    virtual Vector2 GetPosition() const;
    virtual void SetDepth(Fixed depth);
    virtual Fixed GetDepth() const;
    virtual void SetVisible(bool visible);
    virtual bool GetVisible() const;
    /// Stores the screen; a window still of size (0, 0) takes the size of the
    /// screen's virtual rectangle (whole pixels).
    virtual void SetScreen(Screen* screen);
    virtual Screen* GetScreen() const;
    /// False: input not taken.
    virtual bool HandleInput();

    /// The window's own projection puts the origin at its centre.
    bool HasCentredOrigin() const { return m_centredOrigin; }

protected:
    u32 m_state;
    Vector2 m_position;
    Vector2 m_size;
    Fixed m_depth;
    /// Borrowed; null until SetScreen.
    Screen* m_pScreen;
    bool m_bVisible;
    /// False in every window of the system; subclasses may set it.
    bool m_centredOrigin;
};

}  // namespace bv
