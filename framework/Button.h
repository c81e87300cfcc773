#pragma once
// An on-screen button drawn by one tile animation whose sequences are named
// after the button's states: "Active" (enabled), "Inactive" (disabled),
// "Select", "Trigger" and "Activate"; "Prompt" is shown without becoming the
// state. A menu (or any window) makes it on its own animation engine and
// deletes it before the animation data it plays; the button owns only its
// animation, which it adds to the engine on construction and takes out again
// on destruction. The engine advances and draws the animation.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <memory>
#include <string>

namespace bv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace bvfw {

class Button {
public:
    /// Made on the engine at the position (x, y, depth), anchored on its
    /// "Origin" point. No state and no sequence yet: the owner calls Enable or
    /// Disable next. The data is borrowed and must outlive the button.
    Button(bv::TileAnimData* data, bv::AnimationEngine& engine, const bv::Vector3& position);
    /// Takes the animation out of the engine and deletes it.
    virtual ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    /// Enabled, state "Active".
    virtual void Enable();
    /// Disabled, state "Inactive".
    virtual void Disable();
    /// Shows "Prompt" without changing the state; while "Prompt" plays, shows
    /// the state again instead.
    virtual void Prompt();
    /// Nothing: the menu sets the "Trigger" state itself.
    virtual void Trigger();
    virtual bool IsActive();
    virtual bool IsTriggered();
    virtual bool IsEnabled();
    virtual void SetLocked(bool locked);
    virtual bool IsLocked() const;

    /// Stores the name and plays the sequence of that name from frame 0.
    void SetState(const std::string& name);
    void SetState(const char* name);
    const char* GetState() const { return m_state.c_str(); }

    /// The point lies in the "Hotspot0" rectangle of the current frame,
    /// borders included. A hidden button misses when visibleOnly is set, a
    /// locked one when respectLock is set. A frame without the rectangle
    /// gives the empty rectangle at (0, 0).
    bool HitTest(bv::Vector2 point, bool visibleOnly, bool respectLock);

    /// Nothing: the engine that holds the animation advances it.
    void Update(bv::u32 ms);

    void SetPosition(const bv::Vector3& position);
    void SetPosition(const bv::Vector2& position);
    void SetPosition(bv::Fixed x, bv::Fixed y);
    bv::Vector3 GetPosition() const;
    void SetVisible(bool visible);
    bool IsVisible() const;

    bv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }

    /// Set by the owning menu after construction; 0 until then.
    bv::u32 m_id;

private:
    bv::AnimationEngine& m_engine;
    std::unique_ptr<bv::TileAnimation> m_pAnimation;
    bool m_bEnabled;
    bool m_bLocked;
    std::string m_state;
};

}  // namespace bvfw
