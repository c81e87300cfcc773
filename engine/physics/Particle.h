#pragma once
// A Verlet point mass: a plain record its owner embeds (a character, a rig
// element, a framework agent) and sets field by field; the physics engine
// only keeps pointers to particles and never allocates or frees them. The
// velocity per step is m_vPosition - m_vPrevious. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

namespace bv {

/// A debug colour word 0xRRGGBBAA as the (r, g, b) fractions byte / 255 the
/// debug overlay takes; alpha is dropped.
Vector3 DebugColourFromWord(u32 colour);

struct Particle {
    /// Position at the end of the last collision pass in which the pooled
    /// hull touched nothing.
    Vector3 m_vLastFree;
    /// Position before the last integration.
    Vector3 m_vPrevious;
    /// Acceleration for the next integration; cleared by it.
    Vector3 m_vAcceleration;
    Fixed m_tMass;
    /// Scales the engine's one-shot global force; not derived from m_tMass.
    Fixed m_tInverseMass;
    bool m_bFixed;
    /// Set whenever x or y changes; nothing in the engine clears it.
    bool m_bMoved;
    bool m_bPinnedX;
    Vector3 m_vPosition;

    /// The values owners start from: vectors zero, both masses 1.0, moved.
    void Reset();
    /// One Verlet integration: t2 is the squared time step.
    void update(Fixed t2, Fixed damping);
    /// A debug point at the position (the offset is not used); nothing
    /// without a debug overlay.
    void Draw(const Vector2& offset, u32 colour);
};

}  // namespace bv
