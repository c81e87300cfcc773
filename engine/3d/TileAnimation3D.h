#pragma once
// A 2D tile animation placed in a 3D scene as a sprite that always faces its
// viewer. Every update turns the animation towards the viewing camera and,
// with angle tables, switches to the sequence drawn for the current viewing
// angle: the sequences are named by a base name and an angle suffix, the
// yaw, "x", then the pitch, a negative angle written with "_" (Walk45x_30).
// The sequence changes only when the chosen yaw or pitch angle changes.
//
// Owned by whoever creates it; the animation is borrowed (set by Initialize,
// destroyed by its owner after the sprite), as are the viewer and the angle
// tables. The owner writes the viewer, tables, yaw-only flag, bounding volume
// and radius directly, then calls SetSequence, and Update and Draw every
// frame on the game thread. Draw draws inside whatever 3D view is set up.

#include "engine/3d/AngleTableEntry.h"
#include "engine/3d/Camera3D.h"
#include "engine/3d/Transformable.h"
#include "engine/3d/Volume.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/TileAnimation.h"

#include <string>

namespace bv {

/// v with component axis (0 x, 1 y, 2 z) set to 0, then each component
/// divided by its length when the length is above 0.
Vector3 NormalizeProject(const Vector3& v, u32 axis);
/// The integer part of the angle of the first entry whose minimum dot
/// product is at most a · b (0 when none matches), negated when axis is 0 to
/// 2 and that component of a × b is above 0.
s32 DetermineSequenceAngle(const Vector3& a, const Vector3& b, s32 axis, const AngleTableEntry* table, u32 count);

class TileAnimation3D {
public:
    /// No animation, no viewer, no tables, an empty bounding volume.
    TileAnimation3D();
    /// Does not delete the animation.
    virtual ~TileAnimation3D();
    TileAnimation3D(const TileAnimation3D&) = delete;
    TileAnimation3D& operator=(const TileAnimation3D&) = delete;

    /// Turns towards the viewer (switching sequence when the angle changed),
    /// then advances the animation by dt ms.
    virtual void Update(u32 dt);
    /// The animation billboarded.
    virtual void Draw();
    /// The placement; only its Z axis is read here.
    virtual Transformable* GetTransformable() { return &m_placement; }
    virtual const Transformable* GetTransformable() const { return &m_placement; }
    /// Copies t's matrices and vectors into the placement.
    virtual void SetTransformable(const Transformable* t);
    /// The animation's visible flag (false before Initialize).
    virtual bool GetVisible() const;
    virtual void SetVisible(bool visible);
    /// Kept for whoever culls; not read here.
    virtual bool GetCulled() const { return m_bCulled; }
    virtual void SetCulled(bool culled) { m_bCulled = culled; }
    virtual const Volume& GetBoundingVolume() const { return m_boundingVolume; }
    virtual Fixed GetBoundingRadius() const { return m_boundingRadius; }

    /// Borrows the animation and makes it pivot, mirrored vertically, about
    /// its "Origin" point.
    void Initialize(TileAnimation* animation);
    /// Plays baseName followed by the suffix of the current viewing angles,
    /// keeping the frame number.
    void SetSequence(const std::string& baseName);
    /// Plays the current sequence from frame 0.
    void Play();
    void SetPosition(const Vector3& position);
    /// Turns the animation towards the viewer and picks the yaw and pitch
    /// angles from the tables; true when either angle changed. False, with
    /// nothing turned, without a viewer.
    bool CalculateYawAndPitch();

    TileAnimation* GetAnimation() const { return m_pAnimation; }
    u32 GetCurrentSequenceHash() const { return m_currentSequenceHash; }
    const std::string& GetSequenceBaseName() const { return m_sequenceBaseName; }
    s32 GetYawAngle() const { return m_yawAngle; }
    s32 GetPitchAngle() const { return m_pitchAngle; }

    // Fields in their declared order; the owner writes the public ones directly.

private:
    Transformable m_placement;
    TileAnimation* m_pAnimation = nullptr;

public:
    /// The camera the sprite faces; null: the sprite neither turns nor
    /// changes sequence.
    Camera3D* m_pViewer = nullptr;
    /// Minimum x, y, z, then maximum: empty at construction.
    Volume m_boundingVolume;
    Fixed m_boundingRadius;

private:
    std::string m_sequenceBaseName;
    u32 m_currentSequenceHash = 0;
    s32 m_yawAngle = 0;
    s32 m_pitchAngle = 0;

public:
    const AngleTableEntry* m_pYawTable = nullptr;
    u32 m_yawTableCount = 0;
    const AngleTableEntry* m_pPitchTable = nullptr;
    u32 m_pitchTableCount = 0;

private:
    bool m_bCulled = false;

public:
    /// Turn about y only: no pitch, no roll.
    bool m_bYawOnly = false;
};

}  // namespace bv
