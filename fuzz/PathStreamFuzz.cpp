// Path text streams from arbitrary bytes: reads the path, then interpolates
// it across and beyond 0 to 1 and asks every speed helper, which must all
// return (the bisection must end) whatever the stream held.

#include "device/DeviceControl.h"
#include "engine/foundation/Path.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::TeeDebugOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    bv::Path path;
    path.Initialise(in);
    const auto& points = path.GetSplinePoints();
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].arcLength < points[i - 1].arcLength)
            std::abort();

    // Unsigned: the sum only keeps the values alive, and may wrap.
    volatile uint32_t sink = 0;
    for (int32_t raw = -0x8000; raw <= 0x18000; raw += 0x0F31) {
        bv::Vector2 position, second;
        bv::Fixed scalar, arc;
        path.Interpolate(bv::Fixed::FromRaw(raw), position, second, scalar, arc);
        sink = sink + uint32_t(position.x.raw) + uint32_t(second.y.raw) + uint32_t(scalar.raw) + uint32_t(arc.raw);
    }
    for (int32_t raw : {INT32_MIN, -1, 0, 1, 0xFFFF, 0x10000, INT32_MAX}) {
        const bv::Fixed p = bv::Fixed::FromRaw(raw);
        sink = sink + uint32_t(path.Interpolate(p).y.raw);
        sink = sink + uint32_t(path.GetParameterAtConstantSpeed(p, bv::Fixed(3)).raw);
        sink = sink + uint32_t(path.GetParameterWithEaseInOut(bv::Fixed(2), p).raw);
        sink = sink + uint32_t(path.GetParameterWithSuddenInOut(p, p).raw);
    }
    (void)sink;
    return 0;
}
