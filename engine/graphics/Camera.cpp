#include "engine/graphics/Camera.h"

#include "engine/foundation/WholePixels.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace bv {

Camera* Camera::s_pCurrentCamera = nullptr;

namespace {

Rectangle ScreenMapping()
{
    Rectangle r;
    if (const Screen* screen = ScreenManager::GetMainScreen())
        screen->GetVirtualPixelMapping(r);
    return r;
}

// The left and top of screen 0's current mapping, (0, 0) without a screen.
Vector3 ScreenOrigin()
{
    const Screen* screen = ScreenManager::GetMainScreen();
    if (screen == nullptr)
        return Vector3();
    return Vector3(screen->GetVirtualPixelLeft(), screen->GetVirtualPixelTop(), Fixed());
}

bool WithinOne(const Vector3& a, const Vector3& b)
{
    const Fixed one(1);
    return Abs(a.x - b.x) <= one && Abs(a.y - b.y) <= one;
}

}  // namespace

Camera::Camera()
    : m_panDivisorX(24),
      m_panDivisorY(24),
      m_shiftDivisorX(128),
      m_shiftDivisorY(128),
      m_pNotifier(nullptr),
      m_notifyValue(0),
      m_shakeCount(0),
      m_zoom(1),
      m_zoomTarget(1),
      m_zoomStep(0.125),
      m_maxPanSpeed(32),
      m_minPanSpeed(16),
      m_panSnapDistance(16),
      m_boundsEnabled(false),
      m_tracking(false),
      m_shifting(false)
{
    const Rectangle mapping = ScreenMapping();
    m_viewWidth = mapping.right - mapping.left;
    m_viewHeight = mapping.bottom - mapping.top;
    m_translation = Vector3(-HalfWidth(), -HalfHeight(), Fixed());
    m_pTarget = &m_ownTarget;
    s_pCurrentCamera = this;
}

Camera::~Camera()
{
    if (s_pCurrentCamera == this)
        s_pCurrentCamera = nullptr;
}

void Camera::Notify(u32 value)
{
    m_notifyValue = value;
    if (m_pNotifier != nullptr && m_pNotifier->object != nullptr && m_pNotifier->function != nullptr)
        m_pNotifier->function(m_pNotifier->object, &m_notifyValue);
}

void Camera::SetCallback(CameraNotifier* notifier)
{
    m_pNotifier = notifier;
}

void Camera::PanToPosition(const Vector3& position)
{
    m_ownTarget = position;
    m_pTarget = &m_ownTarget;
    m_tracking = true;
}

void Camera::TrackToPosition(const Vector3* followed)
{
    // Kept, a null target would be read by the next Update or Stop.
    if (followed == nullptr) {
        SnapToPosition(m_position);
        return;
    }
    m_tracking = true;
    Notify(1);
    m_pTarget = followed;
}

void Camera::SnapToPosition(const Vector3& position)
{
    // May alias the own target or a followed position.
    const Vector3 p = position;
    if (m_tracking) {
        m_tracking = false;
        // Reports 1, the value of a start, not the 0 of an arrival: owners
        // tell a snap from an arrival by it.
        Notify(1);
    }
    m_pTarget = &m_ownTarget;
    m_position = p;
    m_ownTarget = p;
}

void Camera::Stop()
{
    SnapToPosition(*m_pTarget);
}

void Camera::Zoom(Fixed target, Fixed step)
{
    m_zoomTarget = target;
    m_zoomStep = step;
}

void Camera::ResetOffsets()
{
    m_zoom = Fixed(1);
    m_zoomTarget = Fixed(1);
}

bool Camera::IsDonePanning() const
{
    return m_pTarget == &m_ownTarget && WithinOne(m_ownTarget, m_position);
}

bool Camera::IsDoneShifting() const
{
    return WithinOne(m_shiftTarget, m_shift);
}

void Camera::Update(u32)
{
    // Pan step: the remaining distance over the larger divisor, kept between
    // the minimum and maximum speeds; the last stretch is covered at once. A
    // distance too short to measure (0) does not move.
    m_velocity = Vector3();
    if (m_tracking && !IsDonePanning()) {
        const Vector3 d = *m_pTarget - m_position;
        const Fixed dist = d.magnitude();
        const Fixed speed = Max(Min(dist / Fixed(std::max(m_panDivisorX, m_panDivisorY)), m_maxPanSpeed), m_minPanSpeed);
        if (dist.raw != 0)
            m_velocity = dist <= m_panSnapDistance ? d : (d / dist) * speed;
    }

    // Shift step, at least 3 pixels per update.
    m_shiftVelocity = Vector3();
    if (m_shifting && !IsDoneShifting()) {
        const Vector3 d = m_shiftTarget - m_shift;
        const Fixed dist = d.magnitude();
        const Fixed speed = Max(dist / Fixed(std::max(m_shiftDivisorX, m_shiftDivisorY)), Fixed(3));
        if (dist.raw != 0)
            m_shiftVelocity = dist < Fixed(2) ? d : (d / dist) * speed;
    }

    // Arrival, judged before this update's step: snap exactly onto the
    // target, then report 0.
    if (m_tracking && IsDonePanning()) {
        m_tracking = false;
        SnapToPosition(*m_pTarget);
        Notify(0);
    }
    if (m_shifting && IsDoneShifting()) {
        m_shifting = false;
        m_shift = m_shiftTarget;
    }

    m_position += m_velocity;
    m_shift += m_shiftVelocity;

    // Shake: alternating sides, a pixel for every four frames left, at most 6.
    if (m_shakeCount > 0) {
        const s32 amount = (m_shakeCount < 24 ? m_shakeCount : 24) / 4;
        m_shakeOffset.x = Fixed((m_shakeCount & 1) == 0 ? amount : -amount);
        m_shakeOffset.y = Fixed();
        --m_shakeCount;
    } else {
        m_shakeOffset = Vector3();
    }

    const Vector3 c = GetAbsolutePosition();
    const Fixed halfW = HalfWidth();
    const Fixed halfH = HalfHeight();
    m_translation = Vector3(halfW - c.x, halfH - c.y, c.z);
    m_viewRect = Rectangle(c.x - halfW, c.y - halfH, c.x - halfW + m_viewWidth, c.y - halfH + m_viewHeight);
}

void Camera::Apply()
{
    if (m_zoom < m_zoomTarget) {
        m_zoom += m_zoomStep;
        if (m_zoom > m_zoomTarget)
            m_zoom = m_zoomTarget;
    } else if (m_zoom > m_zoomTarget) {
        m_zoom -= m_zoomStep;
        if (m_zoom < m_zoomTarget)
            m_zoom = m_zoomTarget;
    }
    // The zoom is kept but never scales the matrix.

    // -translation is the view's top-left corner; it is cut to whole pixels
    // so tiles land on pixel boundaries.
    const Fixed left = WholePart(-m_translation.x);
    const Fixed top = WholePart(-m_translation.y);
    glTranslatex((-left).raw, (-top).raw, m_translation.z.raw);
}

Vector3 Camera::ClampPosition(const Vector3& v) const
{
    if (!m_boundsEnabled)
        return v;
    const Fixed halfW = HalfWidth();
    const Fixed halfH = HalfHeight();
    const Fixed one(1);
    Vector3 out = v;
    out.x = v.x - halfW < m_bounds.left ? m_bounds.left + halfW : v.x;
    // The right and bottom tests come second and win on a world smaller than
    // the view; their extra 1.0 is how the view has always been placed.
    if (v.x + halfW > m_bounds.right)
        out.x = m_bounds.right + one - halfW;
    out.y = v.y - halfH < m_bounds.top ? m_bounds.top + halfH : v.y;
    if (v.y + halfH > m_bounds.bottom)
        out.y = m_bounds.bottom + one - halfH;
    return out;
}

Vector3 Camera::GetAbsolutePosition() const
{
    return ClampPosition(m_position + m_shift + m_shakeOffset);
}

Vector3 Camera::WorldToScreen(const Vector3& v) const
{
    return v + m_translation - ScreenOrigin();
}

// Subtracts the screen origin too (not adds): the two are inverses only while
// the mapping starts at (0, 0), as it always does on this device.
Vector3 Camera::ScreenToWorld(const Vector3& v) const
{
    return v - m_translation - ScreenOrigin();
}

Rectangle Camera::GetScreenBoundaries() const
{
    const Fixed halfW = HalfWidth();
    const Fixed halfH = HalfHeight();
    return Rectangle(m_position.x - halfW, m_position.y - halfH, m_position.x + halfW, m_position.y + halfH);
}

}  // namespace bv
