#pragma once

#include "engine/physics/Interval.h"

namespace bv {

class AbstractHull;

/// One hull's node in a collision pool's list, sorted by X extent. The
/// physics engine preallocates them; pools take one per hull.
struct ProjectedHull {
    Interval m_xInterval;
    /// Null in a pool's head node.
    AbstractHull* m_pHull;
    ProjectedHull* m_pNext;
    ProjectedHull* m_pPrev;
    /// Links as of the last sort, to restore the list after a sweep.
    ProjectedHull* m_pSavedNext;
    ProjectedHull* m_pSavedPrev;
    Interval m_yInterval;
    ProjectedHull* m_pVerticalNext;
    ProjectedHull* m_pVerticalPrev;
    /// The particle's fixed flag when the hull was added.
    bool m_bFixed;
    /// Removed; unlinked and returned to the store by the next collection.
    bool m_bDead;
};

}  // namespace bv
