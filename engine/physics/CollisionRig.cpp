/*
 * Drives rectangle hulls from the named rectangle series of a tile animation. Initialize counts
 * the parts, allocates the per-part particle, hull, size and extent arrays, and adds each hull to
 * the pool as not collidable. UpdateRig then places and sizes each hull from the current frame and
 * records its rectangle for the size and extent getters. Contacts reach OnCollision through the
 * shared notifier, which maps the hull back to its part index for the user callback.
 */
#include "engine/physics/CollisionRig.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/HullCallback.h"

namespace bv {

namespace {

/// Halved as a division by 2: rounds towards zero.
Fixed Half(Fixed v)
{
    return Fixed::FromRaw(v.raw / 2);
}

bool AnySequenceHas(const TileAnimData& data, u32 hash)
{
    // True when any sequence has a series for the hash, not only the current sequence.
    for (u32 s = 0; s < data.GetNumSequences(); ++s) {
        if (data.GetRectSeries(s, hash) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

CollisionRig::CollisionRig()
    : m_bEnabled(false),
      m_pAnimation(nullptr),
      m_partCount(0),
      m_pPool(nullptr),
      m_pCallbackContext(nullptr),
      m_pCallback(nullptr),
      m_notifier{nullptr, nullptr, nullptr},
      m_bInitialised(false)
{
}

CollisionRig::~CollisionRig()
{
    // A rig without a pool, or one that was never initialised, has no hulls to remove.
    if (m_pPool == nullptr)
        return;
    for (s32 i = 0; i < m_partCount; ++i)
        m_pPool->removeHull(&m_parts[i].m_hull);
}

void CollisionRig::Initialize(AnimInfo* animation, const char* name, CollisionPool* pool, Callback callback,
                              void* context, RTTIBase* owner)
{
    m_pCallback = callback;
    m_pCallbackContext = context;
    // The notifier carries this rig as its context, so a contact on any part's hull calls
    // OnCollision on this rig.
    m_notifier = CollisionNotifier{this, &HullCallback<CollisionRig, &CollisionRig::OnCollision>, nullptr};
    m_pAnimation = animation;
    m_pPool = pool;
    m_bEnabled = true;
    const TileAnimData* data = animation->GetTileAnimData();
    const u32 base = HashString(name);
    s32 count = 0;
    // Counting stops at the first missing digit or at kMaxParts, so series name0, name1 and name3
    // give two parts; null animation data gives none.
    while (count < kMaxParts && data != nullptr && AnySequenceHas(*data, HashAppend(base, char('0' + count))))
        ++count;
    m_partCount = count;
    m_parts.reset(new Part[count]);
    m_widths.reset(new Fixed[count]);
    m_heights.reset(new Fixed[count]);
    m_extents.reset(new Rectangle[count]);
    for (s32 i = 0; i < count; ++i) {
        Part& part = m_parts[i];
        part.m_particle.Reset();
        // Each hull's notifier list is empty here, so the shared notifier's
        // link stays null.
        part.m_hull.Initialize(&part.m_particle, Fixed(), Fixed(), Fixed(), Fixed(), &m_notifier, owner, Fixed(1));
        part.m_nameHash = HashAppend(base, char('0' + i));
        m_extents[i] = Rectangle();
        m_widths[i] = Fixed();
        m_heights[i] = Fixed();
        if (pool != nullptr)
            pool->addHull(&part.m_hull);
        // Each hull stays out of collisions until UpdateRig finds a rectangle for it.
        part.m_hull.SetCollidable(false);
    }
    m_bInitialised = true;
}

void CollisionRig::UpdateRig(Fixed z, Fixed depth)
{
    if (!m_bEnabled)
        return;
    for (s32 i = 0; i < m_partCount; ++i) {
        Part& part = m_parts[i];
        const Rectangle r = m_pAnimation->GetRect(part.m_nameHash, -1, AnimInfo::kCurrentSequence);
        if (r == Rectangle()) {
            part.m_hull.SetCollidable(false);
            continue;
        }
        Particle& p = part.m_particle;
        // The hull centre is the midpoint of the rectangle: left 10 and right 30 give x 20.
        const Vector3 at(Half(r.left + r.right), Half(r.top + r.bottom), z);
        // Only a change of position sets m_bMoved; nothing here clears it.
        if (at != p.m_vPosition)
            p.m_bMoved = true;
        // The previous position shifts by the same step, so the velocity m_vPosition - m_vPrevious
        // is kept: x 0, previous x -1 and a new x of 10 leave previous x at 9.
        p.m_vPrevious += at - p.m_vPosition;
        p.m_vPosition = at;
        RectangleHull& h = part.m_hull;
        h.m_tHalfDepth = Half(depth);
        h.SetCollidable(true);
        h.m_tHalfWidth = Half(r.right - r.left);
        h.m_tHalfHeight = Half(r.bottom - r.top);
        // The hull is marked changed every frame, so the pool reprojects it even when its particle
        // has not moved.
        h.m_bChanged = true;
        m_extents[i] = r;
        m_widths[i] = r.right - r.left;
        m_heights[i] = r.bottom - r.top;
    }
}

void CollisionRig::Enable(Fixed z, Fixed depth)
{
    if (m_bEnabled)
        return;
    m_bEnabled = true;
    // Updates at once, so the hulls regain their shape and collidability without waiting for the
    // next UpdateRig.
    UpdateRig(z, depth);
}

void CollisionRig::Disable()
{
    if (!m_bEnabled)
        return;
    // UpdateRig returns early while disabled, so the hulls stay out of collisions until Enable.
    m_bEnabled = false;
    for (s32 i = 0; i < m_partCount; ++i)
        m_parts[i].m_hull.SetCollidable(false);
}

void CollisionRig::SetHullsCollidable(bool collidable)
{
    for (s32 i = 0; i < m_partCount; ++i)
        m_parts[i].m_hull.SetCollidable(collidable);
}

void CollisionRig::SetHullsCollidableWithSameRTTI(bool collidable)
{
    for (s32 i = 0; i < m_partCount; ++i)
        m_parts[i].m_hull.m_bSameOwnerCollidable = collidable;
}

void CollisionRig::SetParticlesFixed(bool fixed)
{
    for (s32 i = 0; i < m_partCount; ++i)
        m_parts[i].m_particle.m_bFixed = fixed;
}

RectangleHull* CollisionRig::GetHullAtIndex(int i)
{
    return &m_parts[i].m_hull;
}

// i must be below the part count. The size comes from the last UpdateRig in which the part had a
// rectangle, and is zero until then.
Vector2 CollisionRig::GetRigWidthHeight(unsigned char i) const
{
    return Vector2(m_widths[i], m_heights[i]);
}

Vector2 CollisionRig::GetMaxWidthHeight() const
{
    Vector2 most;
    for (s32 i = 0; i < m_partCount; ++i) {
        // The first part seeds the maxima; with no parts the default Vector2 is returned.
        most.x = i == 0 ? m_widths[i] : Max(most.x, m_widths[i]);
        most.y = i == 0 ? m_heights[i] : Max(most.y, m_heights[i]);
    }
    return most;
}

Rectangle CollisionRig::GetRigExtents(unsigned char i) const
{
    return m_extents[i];
}

Rectangle CollisionRig::GetMaxExtents() const
{
    if (m_partCount == 0)
        return Rectangle();
    // Unions the last recorded extents, including the stale extent of a part that has since lost
    // its rectangle.
    Rectangle u = m_extents[0];
    for (s32 i = 1; i < m_partCount; ++i) {
        const Rectangle& r = m_extents[i];
        u = Rectangle(Min(u.left, r.left), Min(u.top, r.top), Max(u.right, r.right), Max(u.bottom, r.bottom));
    }
    return u;
}

void CollisionRig::OnCollision(const CollisionInfo& info)
{
    for (s32 i = 0; i < m_partCount; ++i) {
        // Only the part whose hull is the second hull of the contact reports, with its index;
        // without a callback nothing happens.
        if (info.m_pSecond == &m_parts[i].m_hull && m_pCallback != nullptr)
            m_pCallback(m_pCallbackContext, i, info);
    }
}

}  // namespace bv
