/*
 * Keeps a billboarded tile animation facing its viewer and picks the sequence drawn for the
 * current viewing angle. Update calls CalculateYawAndPitch, which takes the direction from the
 * viewer to the animation, turns the animation to face back along it, and chooses a yaw angle with
 * the two free helpers and a pitch angle by nearest entry. When either angle changes, SetSequence
 * rehashes the base name plus an angle suffix and replays at the current frame. m_yawAngle and
 * m_pitchAngle hold the last choice, so an unchanged view never restarts a sequence.
 */
#include "engine/3d/TileAnimation3D.h"

#include "engine/3d/ViewHelpers.h"
#include "engine/foundation/HashString.h"

#include <cstdio>

namespace bv {

namespace {

// 9999.0: the empty box's corners.
constexpr s32 kFarRaw = 9999 << 16;
// Pitch entries this far off or farther never win.
constexpr u32 kPitchNeverRaw = 999u << 16;

Fixed& Component(Vector3& v, u32 axis)
{
    // Any axis other than 0 or 1 selects z.
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

// Unit vectors never have a dot product below -1, so a minimum of -2 matches every pair and yields
// angle 0.
const AngleTableEntry SimpleAngleTableEntry = {Fixed(-2), Fixed(0)};

Vector3 NormalizeProject(const Vector3& v, u32 axis)
{
    Vector3 r = v;
    if (axis < 3)
        Component(r, axis) = Fixed();
    const Fixed length = r.magnitude();
    // A vector that projects to zero stays zero, for example a straight-up d projected with axis
    // 1.
    if (length > Fixed())
        r = Vector3(r.x / length, r.y / length, r.z / length);
    return r;
}

s32 DetermineSequenceAngle(const Vector3& a, const Vector3& b, s32 axis, const AngleTableEntry* table, u32 count)
{
    const Fixed dot = a.dot(b);
    s32 angle = 0;
    for (u32 i = 0; i < count; ++i) {
        // The first matching entry wins, so table order decides. With entries {0.9, 0}, {0.7, 45},
        // {-2, 90}, a dot of 0.8 gives 45.
        if (table[i].minimumDot <= dot) {
            angle = table[i].angle.ToInt();
            break;
        }
    }
    // The cross product tells left from right.
    if (axis >= 0 && axis < 3) {
        Vector3 cross = a.cross(b);
        // A positive component on the chosen axis of a × b negates the angle, separating the two
        // sides that share one dot product.
        if (Component(cross, u32(axis)) > Fixed())
            angle = -angle;
    }
    return angle;
}

TileAnimation3D::TileAnimation3D()
{
    // At 9999.0 the minimum lies above the maximum at -9999.0, so the box contains no point.
    m_boundingVolume.minimum = Vector3(Fixed::FromRaw(kFarRaw), Fixed::FromRaw(kFarRaw), Fixed::FromRaw(kFarRaw));
    m_boundingVolume.maximum = -m_boundingVolume.minimum;
}

TileAnimation3D::~TileAnimation3D() = default;

void TileAnimation3D::SetTransformable(const Transformable* t)
{
    if (t != nullptr)
        m_placement = *t;
}

bool TileAnimation3D::GetVisible() const
{
    return m_pAnimation != nullptr && m_pAnimation->IsVisible();
}

void TileAnimation3D::SetVisible(bool visible)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->SetVisible(visible);
}

void TileAnimation3D::Initialize(TileAnimation* animation)
{
    m_pAnimation = animation;
    if (animation == nullptr)
        return;
    animation->SetAnchor(HashString("Origin"));
    animation->SetAnchorEnabled(true);
    animation->SetVFlip(true);
}

void TileAnimation3D::SetPosition(const Vector3& position)
{
    if (m_pAnimation != nullptr)
        m_pAnimation->SetPosition(position);
}

bool TileAnimation3D::CalculateYawAndPitch()
{
    if (m_pViewer == nullptr || m_pAnimation == nullptr)
        return false;
    Vector3 d = m_pAnimation->GetPosition() - m_pViewer->GetTransformable().GetPosition();
    // If the viewer and the animation share a position, +z stands in so that normalize never sees
    // a zero vector.
    if (d == Vector3())
        d = Vector3(Fixed(), Fixed(), Fixed(1));
    d = d.normalize();

    // The yaw comes from -d, the way from the sprite back to the viewer, so the sprite faces the
    // camera.
    const Fixed yaw = GetVectorYaw(-d);
    const Fixed pitch = GetVectorPitch(d);
    m_pAnimation->SetYRotation(yaw);
    // Only the yaw-only path writes the Z rotation. Otherwise any Z rotation set elsewhere is
    // kept.
    if (m_bYawOnly) {
        m_pAnimation->SetZRotation(Fixed());
        m_pAnimation->SetXRotation(Fixed());
    } else {
        m_pAnimation->SetXRotation(pitch);
    }

    const Vector3 back = -m_placement.GetZAxis();
    s32 yawAngle = 0;
    if (m_pYawTable != nullptr)
        yawAngle = DetermineSequenceAngle(NormalizeProject(d, 1), NormalizeProject(back, 1), 1, m_pYawTable,
                                          m_yawTableCount);

    s32 pitchAngle = 0;
    if (m_pPitchTable != nullptr && m_pitchTableCount != 0) {
        // The difference in whole degrees, rounded down.
        const Fixed diff = Fixed(s32((GetVectorPitch(-d) - GetVectorPitch(back)).ToInt()));
        const AngleTableEntry* kept = nullptr;
        // The strict less-than keeps the earlier of two equally near entries. With diff 20 and
        // entries 0, 30, 45, the distances are 20, 10 and 25, so 30 is chosen.
        u32 best = kPitchNeverRaw;
        for (u32 i = 0; i < m_pitchTableCount; ++i) {
            const u32 distance = AbsRaw(diff - m_pPitchTable[i].angle);
            if (distance < best) {
                best = distance;
                kept = &m_pPitchTable[i];
            }
        }
        if (kept != nullptr)
            pitchAngle = kept->angle.ToInt();
    }

    // Returning false here stops Update from replaying an unchanged sequence.
    if (yawAngle == m_yawAngle && pitchAngle == m_pitchAngle)
        return false;
    m_yawAngle = yawAngle;
    m_pitchAngle = pitchAngle;
    return true;
}

void TileAnimation3D::SetSequence(const std::string& baseName)
{
    m_sequenceBaseName = baseName;
    const u32 hash = HashString(m_sequenceBaseName.c_str());
    // The angles are refreshed first so that the suffix reflects this frame's view.
    CalculateYawAndPitch();
    char suffix[32];
    // Magnitudes in unsigned: the angles are integer parts of 16.16 values.
    std::snprintf(suffix, sizeof suffix, "%s%ux%s%u", m_yawAngle < 0 ? "_" : "",
                  m_yawAngle < 0 ? 0u - u32(m_yawAngle) : u32(m_yawAngle), m_pitchAngle < 0 ? "_" : "",
                  m_pitchAngle < 0 ? 0u - u32(m_pitchAngle) : u32(m_pitchAngle));
    // For base "Walk" with yaw -30 and pitch 15, the suffix "_30x15" is hashed onto the base
    // name's hash.
    m_currentSequenceHash = HashAppend(hash, suffix);
    if (m_pAnimation != nullptr)
        m_pAnimation->Play(m_currentSequenceHash, s32(m_pAnimation->GetCurrentFrame()));
}

void TileAnimation3D::Play()
{
    if (m_pAnimation != nullptr)
        m_pAnimation->Play(m_currentSequenceHash, 0);
}

void TileAnimation3D::Update(u32 dt)
{
    // The sequence switches before the animation advances, so dt is applied to the new sequence.
    if (CalculateYawAndPitch())
        SetSequence(m_sequenceBaseName);
    if (m_pAnimation != nullptr)
        m_pAnimation->Update(dt);
}

void TileAnimation3D::Draw()
{
    if (m_pAnimation != nullptr)
        m_pAnimation->DrawBillboarded();
}

}  // namespace bv
