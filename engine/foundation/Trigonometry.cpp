// Integer trigonometry on 16.16 degrees and the engine's square roots.

#include "engine/foundation/Trigonometry.h"

#include <cmath>
#include <cstdlib>

namespace bv {

namespace {

// round(sin(i / 4 degrees) × 65536) for i = 0 … 359, rounded rather than
// truncated so that sin 30 is exactly 0.5. sin 90 (65536) does not fit 16
// bits: the interpolation past entry 359 uses it as a constant.
constexpr u16 sin_table[360] = {
    0, 286, 572, 858, 1144, 1430, 1716, 2001, 2287, 2573,
    2859, 3144, 3430, 3715, 4001, 4286, 4572, 4857, 5142, 5427,
    5712, 5997, 6281, 6566, 6850, 7135, 7419, 7703, 7987, 8271,
    8554, 8838, 9121, 9404, 9687, 9970, 10252, 10534, 10817, 11098,
    11380, 11662, 11943, 12224, 12505, 12785, 13066, 13346, 13626, 13905,
    14185, 14464, 14742, 15021, 15299, 15577, 15855, 16132, 16409, 16686,
    16962, 17238, 17514, 17789, 18064, 18339, 18613, 18887, 19161, 19434,
    19707, 19980, 20252, 20524, 20795, 21066, 21336, 21607, 21876, 22146,
    22415, 22683, 22951, 23219, 23486, 23753, 24019, 24285, 24550, 24815,
    25080, 25343, 25607, 25870, 26132, 26394, 26656, 26917, 27177, 27437,
    27697, 27956, 28214, 28472, 28729, 28986, 29242, 29498, 29753, 30007,
    30261, 30515, 30767, 31019, 31271, 31522, 31772, 32022, 32271, 32520,
    32768, 33015, 33262, 33508, 33754, 33998, 34242, 34486, 34729, 34971,
    35212, 35453, 35693, 35933, 36172, 36410, 36647, 36884, 37120, 37355,
    37590, 37824, 38057, 38289, 38521, 38752, 38982, 39212, 39441, 39669,
    39896, 40122, 40348, 40573, 40797, 41021, 41243, 41465, 41686, 41906,
    42126, 42344, 42562, 42779, 42995, 43211, 43425, 43639, 43852, 44064,
    44275, 44486, 44695, 44904, 45112, 45319, 45525, 45730, 45935, 46138,
    46341, 46543, 46744, 46944, 47143, 47341, 47538, 47735, 47930, 48125,
    48318, 48511, 48703, 48894, 49084, 49273, 49461, 49648, 49834, 50019,
    50203, 50387, 50569, 50751, 50931, 51111, 51289, 51467, 51643, 51819,
    51993, 52167, 52339, 52511, 52682, 52851, 53020, 53187, 53354, 53519,
    53684, 53847, 54010, 54171, 54332, 54491, 54650, 54807, 54963, 55118,
    55273, 55426, 55578, 55729, 55879, 56028, 56175, 56322, 56468, 56612,
    56756, 56898, 57040, 57180, 57319, 57457, 57594, 57730, 57865, 57999,
    58131, 58263, 58393, 58522, 58650, 58777, 58903, 59028, 59152, 59274,
    59396, 59516, 59635, 59753, 59870, 59986, 60100, 60214, 60326, 60437,
    60547, 60656, 60764, 60870, 60976, 61080, 61183, 61285, 61386, 61485,
    61584, 61681, 61777, 61872, 61966, 62058, 62149, 62239, 62328, 62416,
    62503, 62588, 62672, 62755, 62837, 62918, 62997, 63075, 63152, 63228,
    63303, 63376, 63449, 63520, 63589, 63658, 63725, 63791, 63856, 63920,
    63983, 64044, 64104, 64163, 64220, 64277, 64332, 64386, 64439, 64490,
    64540, 64589, 64637, 64684, 64729, 64773, 64816, 64858, 64898, 64937,
    64975, 65012, 65048, 65082, 65115, 65146, 65177, 65206, 65234, 65261,
    65287, 65311, 65334, 65356, 65376, 65396, 65414, 65431, 65446, 65461,
    65474, 65485, 65496, 65505, 65514, 65520, 65526, 65530, 65534, 65535,
};
static_assert(sin_table[120] == 32768 && sin_table[180] == 46341 && sin_table[359] == 65535,
              "sin 30 is exactly 0.5; sin 45 and sin 89.75 rounded");

constexpr u32 kDeg90 = 0x5A0000u;
constexpr u32 kDeg180 = 0xB40000u;
constexpr u32 kDeg360 = 0x1680000u;

}  // namespace

Fixed sin(Fixed degrees)
{
    // The reductions of the recursive definition (odd symmetry, whole turns,
    // half turns, mirror about 90) done in one pass on the magnitude. The
    // magnitude is taken in unsigned arithmetic so that the most negative
    // angle, whose negation does not fit 32 bits, reduces like any other:
    // -32768 degrees is -8 degrees modulo 360, the true sine's angle.
    const bool negativeAngle = degrees.raw < 0;
    u32 a = AbsRaw(degrees);
    bool negate = negativeAngle;
    if (a >= kDeg360)
        a %= kDeg360;
    if (a >= kDeg180) {
        a -= kDeg180;
        negate = !negate;
    }
    if (a > kDeg90)
        a = kDeg180 - a;

    u32 value;
    if (a == kDeg90) {
        // The table stops at 89.75 degrees: exactly 90 is 1.0.
        value = 0x10000u;
    } else {
        const u32 index = a >> 14;
        const u32 fraction = a & 0x3FFFu;
        const u32 lo = sin_table[index];
        const u32 hi = index == 359u ? 0x10000u : u32(sin_table[index + 1u]);
        // hi >= lo below 90 degrees and the product stays below 2^23.
        value = lo + ((fraction * (hi - lo)) >> 14);
    }
    return Fixed::FromRaw(s32(negate ? 0u - value : value));
}

Fixed cos(Fixed degrees)
{
    return sin(degrees + Fixed::FromRaw(s32(kDeg90)));
}

Fixed tan(Fixed degrees)
{
    return sin(degrees) / cos(degrees);
}

Fixed csc(Fixed degrees)
{
    return Fixed(1) / sin(degrees);
}

Fixed sec(Fixed degrees)
{
    return Fixed(1) / cos(degrees);
}

Fixed cot(Fixed degrees)
{
    return Fixed(1) / tan(degrees);
}

namespace {

// Exact floor square root, for arguments the Newton iteration cannot hold.
u32 FloorSqrt64(u64 n)
{
    u64 root = 0;
    u64 bit = u64(1) << 62;
    while (bit > n)
        bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return u32(root);
}

// Newton's iteration from n / 2, stopping as soon as two estimates differ by
// at most 1: the result may be one above the floor (3 gives 2, 8 gives 3);
// lengths built on it depend on that. n below 2^33.
u32 NewtonSqrt(u64 n)
{
    u32 x = u32(n / 2u);
    if (x == 0)
        return u32(n);
    // Below 2^32 a 32-bit division gives the same quotient, faster.
    const bool narrow = n <= 0xFFFFFFFFu;
    u32 y = x;
    for (int step = 0; step < 26; ++step) {
        const u64 quotient = narrow ? u64(u32(n) / x) : n / x;
        y = u32((quotient + x) / 2u);
        if ((x > y ? x - y : y - x) <= 1u)
            return y;
        x = y;
    }
    return y;
}

}  // namespace

namespace detail {

u32 u64_sqrt_rare(u64 n)
{
    // From 2^33 on, the 32-bit start value and estimates truncate (an estimate
    // can even become 0 and divide by zero): answer exactly instead. Callers
    // pass sums of squared integer parts, always below 2^32.
    if (n >= (u64(1) << 33))
        return FloorSqrt64(n);
    return NewtonSqrt(n);
}

}  // namespace detail

Fixed atan2(Fixed y, Fixed x)
{
    const double radians = std::atan2(double(y.ToFloat()), double(x.ToFloat()));
    // |radians| <= pi, so the scaled value always fits.
    return Fixed::FromRaw(s32(radians * 65536.0));
}

Fixed rand_real(Fixed lo, Fixed hi)
{
    const float r = float(std::rand());
    // The largest values of rand() round up to 2^31 in single precision and
    // give exactly 1.0, so hi itself can come out.
    const s32 t = s32(r * (1.0f / 2147483648.0f) * 65536.0f);
    return lo + Fixed::FromRaw(t) * (hi - lo);
}

}  // namespace bv
