#pragma once
// One traceable line of a sand-tracing outline: its points in tracing order,
// in world coordinates with the outline's depth as z. Copied and assigned by
// value.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <vector>

namespace game {

class A7Stroke {
public:
    void AddPoint(const bv::Vector3& point) { m_Points.push_back(point); }
    bv::u32 GetPointCount() const { return bv::u32(m_Points.size()); }
    /// (0, 0, 0) past the last point.
    bv::Vector3 GetPoint(bv::u32 index) const { return index < m_Points.size() ? m_Points[index] : bv::Vector3(); }

private:
    std::vector<bv::Vector3> m_Points;
};

}  // namespace game
