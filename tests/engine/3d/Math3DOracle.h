#pragma once
// Oracles for the 3D mathematics: 16.16 sums of products worked out in exact
// 128-bit integers (each product floored, the sum reduced modulo 2^32), and
// real-valued matrices, rotations and vectors in long double.

#include "engine/3d/Matrix4.h"
#include "engine/3d/Quaternion.h"
#include "engine/foundation/Vector3.h"
#include "tests/engine/foundation/FixedOracle.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace bvtest {

typedef long double ld;

/// Σ a·b of raw pairs, each product floored to 16.16, the sum wrapped.
inline int32_t OracleDot(std::initializer_list<std::pair<int32_t, int32_t>> terms)
{
    i128 sum = 0;
    for (const auto& t : terms)
        sum += FloorDiv(i128(t.first) * t.second, 65536);
    return Wrap32(sum);
}

inline ld Real(bv::Fixed f)
{
    return ld(f.raw) / 65536.0L;
}

inline bv::Fixed Raw(int32_t r)
{
    return bv::Fixed::FromRaw(r);
}

/// Nearest 16.16 value of a real number.
inline bv::Fixed ToFixed(ld v)
{
    return bv::Fixed::FromRaw(int32_t(std::lround(v * 65536.0L)));
}

inline bv::Vector3 V(ld x, ld y, ld z)
{
    return bv::Vector3(ToFixed(x), ToFixed(y), ToFixed(z));
}

struct RealVector {
    ld x, y, z;
};

inline RealVector Real(const bv::Vector3& v)
{
    return {Real(v.x), Real(v.y), Real(v.z)};
}

/// Largest component difference, in 16.16 units.
inline ld Steps(const bv::Vector3& got, const RealVector& want)
{
    const RealVector g = Real(got);
    return std::fmax(std::fabs(g.x - want.x), std::fmax(std::fabs(g.y - want.y), std::fabs(g.z - want.z))) * 65536.0L;
}

/// v rotated by `degrees` about the unit axis, by Rodrigues' formula.
inline RealVector Rotate(RealVector v, RealVector axis, ld degrees)
{
    const ld a = degrees * 3.14159265358979323846264338327950288L / 180.0L;
    const ld c = std::cos(a);
    const ld s = std::sin(a);
    const ld d = axis.x * v.x + axis.y * v.y + axis.z * v.z;
    const RealVector k{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x};
    return {v.x * c + k.x * s + axis.x * d * (1 - c), v.y * c + k.y * s + axis.y * d * (1 - c),
            v.z * c + k.z * s + axis.z * d * (1 - c)};
}

inline std::string Str(const bv::Vector3& v)
{
    return "(" + std::to_string(v.x.raw) + ", " + std::to_string(v.y.raw) + ", " + std::to_string(v.z.raw) + ")";
}

}  // namespace bvtest
