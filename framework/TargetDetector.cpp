/*
 * Chooses a target by scanning the agents of the Arena that parents the character. Each enabled,
 * living platformer character other than the character itself, of a wanted type and, with the y
 * filter, with a y no smaller than the character's, is measured by separation, and the nearest
 * wins. With a sight helper a candidate must also lie within its ray range and be seen by a ray
 * rebuilt towards it; the helper's own target is put back afterwards. Without one, a candidate
 * must lie within the range.
 */
#include "framework/TargetDetector.h"

#include "framework/Arena.h"
#include "framework/PlatformerCharacter.h"
#include "framework/SightHelper.h"

namespace bvfw {

TargetDetector::TargetDetector(PlatformerCharacter& character, bv::Fixed range, bool yFilter)
    : m_character(character),
      m_pFixedTarget(nullptr),
      m_bTargetFixed(false),
      m_pSight(nullptr),
      m_tRange(range),
      m_bYFilter(yFilter)
{
}

// Delegates with range -1.0, so a null sight helper leaves the range branch, which then finds
// nothing.
TargetDetector::TargetDetector(PlatformerCharacter& character, SightHelper* sight, bool yFilter)
    : TargetDetector(character, bv::Fixed(-1), yFilter)
{
    m_pSight = sight;
}

PlatformerCharacter* TargetDetector::GetTarget()
{
    return m_bTargetFixed ? m_pFixedTarget : GetClosestTarget();
}

PlatformerCharacter* TargetDetector::GetClosestTarget()
{
    bv::Agent* parent = m_character.GetParent();
    // A character whose parent is not an Arena has no candidates, so no target.
    if (parent == nullptr || !parent->IsA(Arena::typeInfo))
        return nullptr;
    const Arena& arena = *static_cast<Arena*>(parent);
    // Saved because the loop aims the helper at each candidate in turn.
    PlatformerCharacter* const remembered = m_pSight != nullptr ? m_pSight->GetTarget() : nullptr;
    const bv::Vector3 here = m_character.GetPosition();
    PlatformerCharacter* best = nullptr;
    // The largest raw 16.16 value, so the first qualifying distance always beats it.
    bv::Fixed bestDistance = bv::Fixed::FromRaw(2147483647);
    for (bv::Agent* agent : arena.GetAgents()) {
        if (!agent->IsEnabled())
            continue;
        bool wanted = false;
        // An empty type list wants nothing, so no target is ever found.
        for (const bv::TypeInfo* type : m_targetTypes)
            if (agent->IsA(*type)) {
                wanted = true;
                break;
            }
        // Health and position are read below: only characters qualify.
        if (!wanted || !agent->IsA(PlatformerCharacter::typeInfo))
            continue;
        PlatformerCharacter* candidate = static_cast<PlatformerCharacter*>(agent);
        if (candidate == &m_character || candidate->GetHealth() <= 0)
            continue;
        const bv::Vector3 there = candidate->GetPosition();
        if (m_bYFilter && there.y < here.y)
            continue;
        const bv::Fixed distance = here.separation(there);
        if (m_pSight != nullptr) {
            // Ties keep the earlier candidate, and a candidate no nearer than the best so far
            // costs no ray test.
            if (distance > m_pSight->GetRayRange() || distance >= bestDistance)
                continue;
            m_pSight->SetTarget(candidate);
            m_pSight->DeInitRay();
            m_pSight->InitRay();
            if (m_pSight->CanSee()) {
                best = candidate;
                bestDistance = distance;
            }
        } else {
            // -1.0 marks no range; the comparison is exact.
            if (m_tRange == bv::Fixed(-1))
                continue;
            if (distance <= m_tRange && distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    if (m_pSight != nullptr) {
        m_pSight->SetTarget(remembered);
        m_pSight->DeInitRay();
    }
    return best;
}

}  // namespace bvfw
