/*
 * Judges one trace of the outline. The constructor reads the points into a single stroke and
 * resets the drawing state; TouchDown starts a trace near the current point, TouchMoved moves the
 * point index on when a movement closes in on the next point, and TouchUp or the quiet time stops
 * the sand loop. Only InitDrawing sets m_iCurrentStroke, always to 0, so every lookup reads that
 * one stroke through a bounds check.
 */
#include "common/activity/a7/A7Shape.h"

#include "common/ClipSound.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/sound/MemorySound.h"

#include <cstdio>

namespace game {

namespace {

// The tracing radius, for starting a trace and for reaching a point.
const bv::Fixed threshold = bv::Fixed(32);

// The highest N-number tried: construction makes 256 point lookups whatever the animation holds.
constexpr bv::u32 kMaxPoints = 256;
constexpr bv::u32 kMissesPerMarker = 4;
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;

}  // namespace

A7Shape::A7Shape(bv::TileAnimData* data)
    : bv::TileAnimation(data),
      m_iCurrentStroke(0),
      m_iCurrentPoint(0),
      m_LastTouch(),
      m_LastDistance(),
      m_bDrawing(false),
      m_bFinished(false),
      m_bStarted(false),
      m_bIsNumber(false),
      m_iMissCounter(kMissesPerMarker),
      m_bShowMarker(false),
      m_iQuietTime(0)
{
    LoadPointData();
    InitDrawing();
    m_pSandSound.reset(new bv::MemorySound("SFX_SandDrawingLoop", true));
    m_pSandSound->SetLoop(true);
}

A7Shape::~A7Shape()
{
    StopSandSound();
}

void A7Shape::LoadPointData()
{
    // Clearing first makes a second call replace the stroke rather than add another.
    UnLoadPointData();
    A7Stroke stroke;
    for (bv::u32 i = 1; i <= kMaxPoints; ++i) {
        char name[128] = {};
        std::snprintf(name, sizeof(name), "N%03u", unsigned(i));
        // A name the animation lacks reads as the origin and is skipped, so gaps close up: N001,
        // N002 and N004 become indices 0, 1 and 2.
        const bv::Vector3 p = GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
        if (p == bv::Vector3())
            continue;
        stroke.AddPoint(p);
    }
    // Without any point m_Strokes stays empty, and every lookup then falls back to the origin or a
    // count of 0.
    if (stroke.GetPointCount() > 0)
        m_Strokes.push_back(stroke);
}

void A7Shape::UnLoadPointData()
{
    m_Strokes.clear();
}

void A7Shape::InitDrawing()
{
    m_iQuietTime = 0;
    m_bStarted = false;
    m_iCurrentStroke = 0;
    m_iCurrentPoint = 0;
    m_bFinished = false;
}

bv::u32 A7Shape::GetPointCount() const
{
    return m_iCurrentStroke < m_Strokes.size() ? m_Strokes[m_iCurrentStroke].GetPointCount() : 0u;
}

bv::Vector3 A7Shape::currentPoint() const
{
    // A shape without points (a missing or damaged animation) reads the
    // origin rather than past its strokes.
    return m_iCurrentStroke < m_Strokes.size() ? m_Strokes[m_iCurrentStroke].GetPoint(m_iCurrentPoint) : bv::Vector3();
}

bv::Vector3 A7Shape::NextTarget() const
{
    return m_iCurrentStroke < m_Strokes.size() ? m_Strokes[m_iCurrentStroke].GetPoint(m_iCurrentPoint + 1)
                                               : bv::Vector3();
}

bv::u32 A7Shape::NextPoint()
{
    // With 5 points, the call that moves to index 4 returns kLastPointReached; with none, 0 - 1 is
    // -1, so the first call already reports the last point.
    ++m_iCurrentPoint;
    // In 64 bits: a shape without points has no last index.
    return int64_t(m_iCurrentPoint) >= int64_t(GetPointCount()) - 1 ? kLastPointReached : kPointReached;
}

void A7Shape::StartSandSound()
{
    // Started only when silent, so each progressing movement can call it.
    if (!m_pSandSound->IsPlaying())
        m_pSandSound->Play();
}

void A7Shape::StopSandSound()
{
    // The pointer is tested because the destructor calls this too.
    if (m_pSandSound && m_pSandSound->IsPlaying())
        m_pSandSound->Stop();
}

bool A7Shape::TouchDown(bv::Vector2 position)
{
    // Any touch ends the previous trace and clears the quiet time, even on a finished shape.
    m_iQuietTime = 0;
    m_bDrawing = false;
    if (m_bFinished)
        return false;

    const bv::Vector3 current = currentPoint();
    const bv::Fixed d = position.separation(bv::Vector2(current.x, current.y));
    // Within 32 units of the current point the trace starts, and the gap from that point to the
    // next becomes the distance the first movement is compared with.
    if (d < threshold) {
        m_LastTouch = position;
        m_LastDistance = current.separation(NextTarget());
        m_bStarted = true;
        m_bDrawing = true;
        return true;
    }

    if (!m_bStarted) {
        // Misses before the first start only repeat the instruction; they are
        // not counted.
        if (m_Sequencer.IsEmpty()) {
            ClipSound::Queue(m_Sequencer, "h_OROM_DefaultClickSfx_6", kEffectCategory, false);
            ClipSound::Queue(m_Sequencer, "QTNA0117", kVoiceCategory, false);
        }
        return false;
    }
    if (m_Sequencer.IsEmpty())
        ClipSound::Queue(m_Sequencer, "h_OROM_DefaultClickSfx_6", kEffectCategory, false);
    // Starting at 4, the first miss after a start already shows the marker.
    if (++m_iMissCounter > kMissesPerMarker) {
        m_iMissCounter = 0;
        m_bShowMarker = true;
    }
    return false;
}

bv::u32 A7Shape::TouchMoved(bv::Vector2 position)
{
    if (!m_bDrawing)
        return kNotDrawing;
    const bv::Vector3 next = NextTarget();
    const bv::Fixed d = position.separation(bv::Vector2(next.x, next.y));

    // A zero distance (just after a point) or an unchanged one only records the position; it is no
    // progress and leaves the quiet time running.
    if (m_LastDistance == bv::Fixed() || m_LastDistance == d) {
        m_LastTouch = position;
        m_LastDistance = d;
        return kMoved;
    }
    // Any change of distance, even away from the point, restarts the quiet time and the sand loop.
    m_iQuietTime = 0;
    StartSandSound();
    const bool closer = d < m_LastDistance;
    m_LastTouch = position;
    m_LastDistance = d;
    // A point is reached only by a movement that got closer and ends inside the radius: 40 then 30
    // units moves on, 30 then 40 does not.
    if (!closer || d >= threshold)
        return kMoved;

    const bv::u32 result = NextPoint();
    // After the last point the trace ends, and TouchDown refuses any new start.
    if (result == kLastPointReached) {
        m_bFinished = true;
        m_bDrawing = false;
        StopSandSound();
    }
    // The first movement after a point only measures the way to the next.
    m_LastDistance = bv::Fixed();
    return result;
}

void A7Shape::TouchUp(bv::Vector2)
{
    m_iQuietTime = 0;
    StopSandSound();
    m_bDrawing = false;
}

void A7Shape::Update(bv::u32 dt)
{
    m_Sequencer.Update(dt);
    bv::TileAnimation::Update(dt);
    if (!m_bDrawing)
        return;
    // The quiet time grows only while drawing, so with the stylus held still the loop stops after
    // kQuietLimit.
    m_iQuietTime += dt;
    if (m_iQuietTime >= kQuietLimit)
        StopSandSound();
}

}  // namespace game
