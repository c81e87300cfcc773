#pragma once
// The view onto a 2D scene larger than the screen. The position is the world
// point at the centre of the view. The camera can jump to a position, pan to
// one at a speed that follows the remaining distance, or follow a moving
// position; it adds a separate shift and a horizontal shake, keeps the view
// inside world bounds when asked, and tells a notifier when a pan starts and
// ends.
//
// Owned by a scene or a view. Once per frame the owner calls Update (moves the
// camera and computes the translation), and before drawing Apply (loads the
// translation, cut to whole pixels, into the current GL matrix). Speeds are
// per update, not per millisecond. The camera constructed last is the current
// camera, through which debug drawing places its items. Game thread only.
//
// The divisors, bounds, shake count, shift target, speeds and the bounds and
// shifting flags have no setters: owners write those fields directly.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/CameraNotifier.h"

namespace bv {

class Camera {
public:
    /// The camera constructed last; cleared when that camera is destroyed.
    static Camera* s_pCurrentCamera;

    /// View size from screen 0's virtual-pixel mapping now (swapped when the
    /// screen is sideways at this time); becomes the current camera.
    Camera();
    virtual ~Camera();
    // The target may point at the camera's own target: a copy would follow
    // another camera.
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// The notifier is borrowed; null stops notifications.
    void SetCallback(CameraNotifier* notifier);
    /// Pans to the position; no notification (the arrival reports 0).
    void PanToPosition(const Vector3& position);
    /// Follows the position, read afresh every update, until Stop or
    /// SnapToPosition; reports 1. The position is borrowed and must outlive
    /// the follow. Null follows nothing: a running pan or follow ends where
    /// the camera is (SnapToPosition there).
    void TrackToPosition(const Vector3* followed);
    /// Jumps to the position and ends a pan or follow (reporting 1 when one
    /// was running).
    void SnapToPosition(const Vector3& position);
    /// SnapToPosition with the current target's position.
    void Stop();
    /// The zoom steps toward target by step in Apply.
    void Zoom(Fixed target, Fixed step);
    /// Zoom and zoom target back to 1.0.
    void ResetOffsets();

    /// Moves the camera one step; the frame delta is not used.
    void Update(u32 frameDelta);
    /// Steps the zoom, then translates the current GL matrix by the view's
    /// top-left corner cut to whole pixels. Needs a current GL context.
    void Apply();

    /// Following the own target and within 1.0 of it in x and y.
    bool IsDonePanning() const;
    /// The shift within 1.0 of its target in x and y.
    bool IsDoneShifting() const;
    /// The position that keeps the view inside the bounds, when they are enabled.
    Vector3 ClampPosition(const Vector3& v) const;
    /// ClampPosition of position + shift + shake offset.
    Vector3 GetAbsolutePosition() const;
    Vector3 WorldToScreen(const Vector3& v) const;
    Vector3 ScreenToWorld(const Vector3& v) const;
    /// W wide and H high, centred on the position.
    Rectangle GetScreenBoundaries() const;

    // Fields in the order the camera keeps them.
    s32 m_panDivisorX;
    s32 m_panDivisorY;
    s32 m_shiftDivisorX;
    s32 m_shiftDivisorY;
    CameraNotifier* m_pNotifier;
    u32 m_notifyValue;
    Vector3 m_position;
    /// Set by Update, used by Apply.
    Vector3 m_translation;
    Fixed m_viewWidth;
    Fixed m_viewHeight;
    Vector3 m_ownTarget;
    /// The own target, or a followed position.
    const Vector3* m_pTarget;
    Vector3 m_shakeOffset;
    /// Frames of shaking left.
    s32 m_shakeCount;
    Vector3 m_velocity;
    Vector3 m_shiftVelocity;
    Rectangle m_bounds;
    /// The visible world rectangle, set by Update.
    Rectangle m_viewRect;
    Vector3 m_shift;
    Vector3 m_shiftTarget;
    Fixed m_zoom;
    Fixed m_zoomTarget;
    Fixed m_zoomStep;
    /// Pixels per update.
    Fixed m_maxPanSpeed;
    Fixed m_minPanSpeed;
    /// At this remaining distance or less a pan covers the rest in one update.
    Fixed m_panSnapDistance;
    bool m_boundsEnabled;
    /// A pan or a follow is running.
    bool m_tracking;
    bool m_shifting;

private:
    void Notify(u32 value);
    Fixed HalfWidth() const { return m_viewWidth / Fixed(2); }
    Fixed HalfHeight() const { return m_viewHeight / Fixed(2); }
};

}  // namespace bv
