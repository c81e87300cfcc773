#pragma once
// A window that covers screen 0 with a black quad whose opacity (the level)
// runs from 0 (clear) to 1.0 (opaque). A fade moves the level to 0 (fade in)
// or 1.0 (fade out) over a number of milliseconds of the game host's clock.
// No notice is sent when a fade ends: the owner polls IsFadeComplete. The
// framework's screen transition owns one and calls Update and Draw itself;
// it can also be opened in the window manager like any window.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/Window.h"

namespace bv {

class Fader : public Window {
public:
    /// Window defaults, level 0, no fade running, the quad built for screen 0.
    Fader();
    ~Fader() override;

    /// To 0 over ms (0: at once). A change too small for the truncated rate
    /// to express moves one raw unit per millisecond instead, so it still
    /// runs and ends. An update past kMaxElapsedMs ends the fade at its target.
    void FadeIn(u16 ms);
    /// To 1.0 over ms, as FadeIn.
    void FadeOut(u16 ms);
    /// A running fade is not stopped and overwrites it at the next Update.
    void SetLevel(Fixed level) { m_level = level; }
    Fixed GetLevel() const { return m_level; }
    /// The level the running (or last) fade ends at.
    Fixed GetTarget() const { return m_target; }
    bool IsFadeComplete() const { return m_rate.raw == 0; }

    /// Rebuilds the quad when screen 0 turned, then moves the level (the
    /// argument is not used).
    void Update(u32 frameDelta) override;
    /// At a level above 0: the quad in black at that opacity, blended, from
    /// (0, 0) of the current model-view space. Leaves depth testing and
    /// texturing off and the vertex array on.
    void Draw() override;

private:
    void SetupVertices();
    void StartFade(Fixed target, u16 ms);

    /// Screen 0's orientation when the quad was last built.
    u32 m_vertexOrientation;
    /// Two triangles, (x, y, z) each.
    s16 m_quad[6][3];
    /// Level change per millisecond; 0 when no fade runs.
    Fixed m_rate;
    Fixed m_level;
    Fixed m_target;
    Fixed m_startLevel;
    u32 m_startTime;
    /// Start time plus the duration; kept, not read.
    u32 m_endTime;
    Fixed m_colour[3];
};

}  // namespace bv
