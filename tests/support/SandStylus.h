#pragma once
// The stylus of a child in the sand-tracing activity: set down on a point
// of the outline, moved towards the next point an eighth of the way per
// frame until the shape takes it, and rubbed to and fro over the buried
// treasure. Remembers where it is between calls.

#include "engine/foundation/Vector3.h"
#include "tests/support/ActivityDriver.h"

namespace game {
class A7Scene;
}

namespace bvtest {

class SandStylus {
public:
    /// Down at p for one frame.
    void Down(ActivityDriver& driver, const bv::Vector3& p);
    /// From where the stylus is towards p, one frame a step, until the
    /// shape's current point changes or the shape is gone (true), or p is
    /// reached without that (false).
    bool MoveTowards(ActivityDriver& driver, game::A7Scene& scene, const bv::Vector3& p);
    /// Up for one frame.
    void Up(ActivityDriver& driver);
    /// Down on the sand and to and fro, a frame a movement, until the scene
    /// is finished, has no treasure or most movements are made; then up.
    /// The movements, the down included.
    int Rub(ActivityDriver& driver, game::A7Scene& scene, int most = 200);

    const bv::Vector3& At() const { return m_at; }

private:
    bv::Vector3 m_at;
};

}  // namespace bvtest
