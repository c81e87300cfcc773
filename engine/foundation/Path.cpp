#include "engine/foundation/Path.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Trigonometry.h"

namespace bv {

namespace {

// One path tick at 60 frames per second, 1 / 60 s as 16.16 (1092 / 65536).
constexpr Fixed kTickAt60 = Fixed::FromRaw(0x444);
// 1.1, not 1.0: the eased parameter runs from 0.05 to 1.05. Paths were timed
// against exactly this curve, so it stays as it is.
constexpr Fixed kEaseOffset = Fixed::FromRaw(0x11999);

// Reads a count; false (and the stream failed) when it is outside 0 to limit.
bool ReadCount(std::istream& stream, s32 limit, const char* what, s32& count)
{
    if (!(stream >> count))
        return false;
    if (count < 0 || count > limit) {
        AutomationPrintf("PATH: %s count %d outside 0 to %d", what, int(count), int(limit));
        stream.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

}  // namespace

Path::Path() = default;

Path::~Path() = default;

std::istream& Path::Initialise(std::istream& stream)
{
    s32 pointCount = 0;
    if (!ReadCount(stream, kMaxPoints, "point", pointCount))
        return stream;
    m_splinePoints.reserve(size_t(pointCount));
    for (s32 i = 0; i < pointCount; ++i) {
        s32 v[6];
        if (!(stream >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]))
            break;
        SplinePoint p;
        p.position = Vector2(Fixed(v[0]), Fixed(v[1]));
        p.secondVector = Vector2(Fixed(v[2]), Fixed(v[3]));
        p.scalar = Fixed(v[4]);
        p.arcLength = Fixed(v[5]);
        m_splinePoints.push_back(p);
    }

    s32 triggerCount = 0;
    if (stream && ReadCount(stream, kMaxTriggers, "trigger", triggerCount)) {
        for (s32 i = 0; i < triggerCount; ++i) {
            s32 position = 0;
            u32 id = 0;
            if (!(stream >> position >> id))
                break;
            m_triggerPoints.push_back(TriggerPoint{Fixed(position), id});
        }
    }

    // The bisection in Interpolate only ends on lengths that never decrease.
    for (size_t i = 1; i < m_splinePoints.size(); ++i) {
        if (m_splinePoints[i].arcLength < m_splinePoints[i - 1].arcLength) {
            AutomationPrintf("PATH: arc length decreases at point %u; path left empty", unsigned(i));
            m_splinePoints.clear();
            m_triggerPoints.clear();
            break;
        }
    }
    return stream;
}

Fixed Path::GetArcLength() const
{
    return m_splinePoints.empty() ? Fixed() : m_splinePoints.back().arcLength;
}

void Path::Interpolate(Fixed parameter, Vector2& position, Vector2& secondVector, Fixed& scalar, Fixed& arcLength)
{
    if (m_splinePoints.empty()) {
        position = Vector2();
        secondVector = Vector2();
        scalar = Fixed();
        arcLength = Fixed();
        return;
    }
    const Fixed length = GetArcLength();
    const Fixed s = parameter * length;
    CheckTiggers(s);

    const SplinePoint* p0;
    const SplinePoint* p1;
    Fixed f;
    // A first arc length above 0 would leave the bisection no segment before
    // it: such distances clamp to the first point as well.
    if (s <= Fixed() || s < m_splinePoints.front().arcLength) {
        p0 = p1 = &m_splinePoints.front();
    } else if (s >= length) {
        p0 = p1 = &m_splinePoints.back();
    } else {
        size_t lo = 0;
        size_t hi = m_splinePoints.size() - 1;
        size_t mid;
        for (;;) {
            mid = lo + (hi - lo) / 2;
            if (s < m_splinePoints[mid].arcLength)
                hi = mid;
            else if (s < m_splinePoints[mid + 1].arcLength)
                break;
            else
                lo = mid;
        }
        p0 = &m_splinePoints[mid];
        p1 = &m_splinePoints[mid + 1];
        // The factor is the fraction plus 1 / length, not the bare fraction:
        // movers are placed that little way ahead.
        f = (s - p0->arcLength) / (p1->arcLength - p0->arcLength) + Fixed(1) / length;
    }
    position = p0->position + (p1->position - p0->position) * f;
    secondVector = p0->secondVector + (p1->secondVector - p0->secondVector) * f;
    scalar = p0->scalar + (p1->scalar - p0->scalar) * f;
    arcLength = p0->arcLength + (p1->arcLength - p0->arcLength) * f;
}

Vector2 Path::Interpolate(Fixed parameter)
{
    Vector2 position, secondVector;
    Fixed scalar, arcLength;
    Interpolate(parameter, position, secondVector, scalar, arcLength);
    return position;
}

Fixed Path::GetParameterAtConstantSpeed(Fixed a, Fixed b) const
{
    // Without a host the frame loop's default of one frame per tick.
    const u8 framesPerTick = GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->framesPerTick : u8(1);
    const Fixed tick = Fixed(u32(framesPerTick)) * kTickAt60;
    return a * b / tick / GetArcLength();
}

Fixed Path::GetParameterWithEaseInOut(Fixed a, Fixed b) const
{
    const Fixed t = GetParameterAtConstantSpeed(a, b);
    const Fixed eased = kEaseOffset - cos(Fixed(180) * t);
    // Halved toward zero, not by an arithmetic shift.
    return Fixed::FromRaw(eased.raw / 2);
}

Fixed Path::GetParameterWithSuddenInOut(Fixed a, Fixed b) const
{
    const Fixed t = GetParameterAtConstantSpeed(a, b);
    return Fixed(2) * t - GetParameterWithEaseInOut(a, b);
}

void Path::CheckTiggers(Fixed distance)
{
    (void)distance;
    // Trigger points are kept for the path's users; no event is defined for
    // them, so the path fires none.
    for (const TriggerPoint& trigger : m_triggerPoints)
        (void)trigger;
}

}  // namespace bv
