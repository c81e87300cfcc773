#pragma once
// The number or shape a child traces in the sand: a tile animation whose
// first sequence carries the outline's points "N001" to "N256" (read once, at
// construction, in name order; absent names are skipped) and which has one
// sequence per point showing the line drawn up to it. The shape keeps the
// point last reached and judges the stylus: a trace starts only within the
// tracing radius of that point, and the next point is reached by a movement
// towards it that ends inside the radius. A looping sand sound plays while
// the stylus makes progress.
//
// Made by the sand-tracing scene, which forwards its stylus events, plays
// the point sequences it reports and deletes it when the outline is done.
// Both the scene and its animation engine call Update every frame, so the
// shape's sequences and quiet time run at twice the frame's pace. Game
// thread only.

#include "common/activity/a7/A7Stroke.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Sequencer.h"

#include <memory>
#include <vector>

namespace bv {
class MemorySound;
}

namespace game {

class A7Shape : public bv::TileAnimation {
public:
    /// TouchMoved's results.
    enum : bv::u32 { kNotDrawing = 0, kMoved = 1, kPointReached = 2, kLastPointReached = 3 };
    /// The quiet time after which the sand sound stops, in (doubled) ms.
    static constexpr bv::u32 kQuietLimit = 1000;

    explicit A7Shape(bv::TileAnimData* data);
    /// Stops the sand sound when it plays.
    ~A7Shape() override;
    A7Shape(const A7Shape&) = delete;
    A7Shape& operator=(const A7Shape&) = delete;

    /// The shape's sequencer and the animation; counts the quiet time while
    /// drawing and stops the sand sound once it reaches kQuietLimit.
    void Update(bv::u32 dt) override;

    void LoadPointData();
    void UnLoadPointData();
    void InitDrawing();
    /// The point last reached; (0, 0, 0) for a shape without points.
    bv::Vector3 currentPoint() const;
    /// Moves on by one; kLastPointReached when the new index is at or past the
    /// last point, else kPointReached.
    bv::u32 NextPoint();

    /// Starts drawing within the radius of the current point; a miss may
    /// queue the click and the instruction, and raises the show-marker flag
    /// on the first miss after a start and every fifth after. Returns the
    /// drawing flag.
    bool TouchDown(bv::Vector2 position);
    bv::u32 TouchMoved(bv::Vector2 position);
    void TouchUp(bv::Vector2 position);
    bool IsFinishedDrawingShape() const { return m_bFinished; }

    bool IsDrawing() const { return m_bDrawing; }
    bool IsStarted() const { return m_bStarted; }
    bool IsNumber() const { return m_bIsNumber; }
    void SetIsNumber(bool number) { m_bIsNumber = number; }
    /// Read and cleared by the scene.
    bool GetShowMarker() const { return m_bShowMarker; }
    void ClearShowMarker() { m_bShowMarker = false; }
    bv::u32 GetCurrentPointIndex() const { return m_iCurrentPoint; }
    /// The scene's skip over a point of the numbers 4 and 5.
    void SetCurrentPointIndex(bv::u32 index) { m_iCurrentPoint = index; }
    /// The points of the outline; 0 when the animation has none.
    bv::u32 GetPointCount() const;
    const std::vector<A7Stroke>& GetStrokes() const { return m_Strokes; }
    bv::Fixed GetLastDistance() const { return m_LastDistance; }
    bv::u32 GetMissCounter() const { return m_iMissCounter; }
    bv::u32 GetQuietTime() const { return m_iQuietTime; }
    bv::MemorySound& GetSandSound() { return *m_pSandSound; }
    bvfw::Sequencer& GetSequencer() { return m_Sequencer; }

private:
    /// The point after the current one ((0, 0, 0) when there is none).
    bv::Vector3 NextTarget() const;
    void StartSandSound();
    void StopSandSound();

    bv::u32 m_iCurrentStroke;
    bv::u32 m_iCurrentPoint;
    std::vector<A7Stroke> m_Strokes;
    bv::Vector2 m_LastTouch;
    /// From the stylus to the next point at the previous event; 0 for none.
    bv::Fixed m_LastDistance;
    bool m_bDrawing;
    bool m_bFinished;
    bool m_bStarted;
    bool m_bIsNumber;
    /// The click and the instruction after a miss.
    bvfw::Sequencer m_Sequencer;
    bv::u32 m_iMissCounter;
    bool m_bShowMarker;
    std::unique_ptr<bv::MemorySound> m_pSandSound;
    bv::u32 m_iQuietTime;
};

}  // namespace game
