#pragma once
// A walker: keeps its move direction until the surface detector reports a
// wall on either side, or the edge probe finds no ground ahead, while the
// character stands on something; then it turns away from that side.

#include "framework/BasicGroundMover.h"

namespace bvfw {

class WanderMoveHelper : public BasicGroundMover {
public:
    /// The detector's flags must be fresh from the last physics step.
    WanderMoveHelper(PlatformerCharacter& character, SurfaceDetector* detector);

    /// Nothing without a body hull; both turns need ground contact (positive y).
    void ProcessData() override;
    /// When a turn was asked: x = minus the query's x.
    void DerivedProcess() override;
    void ClearQueryData() override;

    bool IsDirectionChanged() const { return m_bDirectionChanged; }

private:
    bool m_bDirectionChanged;
};

}  // namespace bvfw
