#pragma once
// Picks a platformer character's target: a fixed one when that is switched
// on, else the closest living character of the chosen types among the agents
// of the character's arena, seen through a sight helper when there is one,
// or within a range when there is not (a range of -1.0 finds nothing).
//
// Borrows the character, the fixed target and the sight helper. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/TypeInfo.h"

#include <vector>

namespace bvfw {

class PlatformerCharacter;
class SightHelper;

class TargetDetector {
public:
    /// Range search; with yFilter, candidates above the character are ignored.
    TargetDetector(PlatformerCharacter& character, bv::Fixed range, bool yFilter);
    /// Search through the sight helper (range -1.0).
    TargetDetector(PlatformerCharacter& character, SightHelper* sight, bool yFilter);

    /// Candidates must be (or derive from) one of these types. Only
    /// platformer characters are ever candidates.
    void AddTargetType(const bv::TypeInfo& type) { m_targetTypes.push_back(&type); }
    void SetFixedTarget(PlatformerCharacter* target) { m_pFixedTarget = target; }
    void EnableTargetFixed(bool on) { m_bTargetFixed = on; }
    /// The fixed target (alive or not, possibly null) when fixed, else the closest.
    PlatformerCharacter* GetTarget();
    /// Null when nothing qualifies or the character is in no arena. Leaves
    /// the sight helper's target as it was, its ray unbound.
    PlatformerCharacter* GetClosestTarget();

    bool IsTargetFixed() const { return m_bTargetFixed; }
    PlatformerCharacter* GetFixedTarget() const { return m_pFixedTarget; }
    bv::Fixed GetRange() const { return m_tRange; }

private:
    std::vector<const bv::TypeInfo*> m_targetTypes;
    PlatformerCharacter& m_character;
    PlatformerCharacter* m_pFixedTarget;
    bool m_bTargetFixed;
    SightHelper* m_pSight;
    bv::Fixed m_tRange;
    bool m_bYFilter;
};

}  // namespace bvfw
