// What the fixed-point 3D mathematics costs beside single-precision float
// doing the same work: matrix × matrix, matrix × point, the quaternion product
// and rotation, and the frustum's sphere test, over arrays of varied inputs so
// nothing folds. After the run each fixed-point case is printed as a ratio to
// its float baseline ("per_call" is the time of one operation). The engine
// has no slerp, so the quaternion cases are the two operations it does have.

#include "bench/BenchRatio.h"
#include "engine/3d/Camera3D.h"
#include "engine/3d/Frustum.h"
#include "engine/3d/Matrix4.h"
#include "engine/3d/Quaternion.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using bv::Fixed;
using bv::Matrix4;
using bv::Quaternion;
using bv::Vector3;

// Inputs per array and operations per timed loop; PerCall divides by it.
constexpr size_t kCount = 1024;

// Holds the 16 elements in the same order as Matrix4's m, copied one by one.
struct FloatMatrix {
    float m[16];
};
struct FloatVector {
    float x, y, z;
};
struct FloatQuaternion {
    float x, y, z, w;
};
// A frustum plane as its normal and a point on it, copied from the fixed frustum.
struct FloatPlane {
    FloatVector normal, point;
};

float F(Fixed v)
{
    return v.ToFloat();
}
FloatVector F(const Vector3& v)
{
    return {F(v.x), F(v.y), F(v.z)};
}

struct Inputs {
    std::vector<Matrix4> matrices;
    std::vector<FloatMatrix> fMatrices;
    std::vector<Vector3> points;
    std::vector<FloatVector> fPoints;
    std::vector<Quaternion> quaternions;
    std::vector<FloatQuaternion> fQuaternions;
    std::vector<Fixed> radii;
    std::vector<float> fRadii;
    bv::Frustum frustum;
    FloatPlane fPlanes[6];

    Inputs()
    {
        // A fixed seed gives every run the same inputs.
        std::mt19937 rng(20261214);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::uniform_real_distribution<float> place(-200.0f, 200.0f);
        for (size_t i = 0; i < kCount; ++i) {
            // Rotations with translations, as placements and cameras hold them.
            Vector3 axis(Fixed(unit(rng)), Fixed(unit(rng)), Fixed(unit(rng)));
            Vector3 n;
            // If normalizing the drawn axis fails, the y axis is used instead.
            if (!axis.safeNormalize(n))
                n = Vector3(Fixed(), Fixed(1), Fixed());
            const Quaternion q(n, Fixed(angle(rng)));
            Matrix4 m;
            q.ToMatrix(m);
            m.SetTranslationPortion(Vector3(Fixed(place(rng)), Fixed(place(rng)), Fixed(place(rng))));
            matrices.push_back(m);
            FloatMatrix fm;
            // Copied element by element, so each float matrix is the converted fixed matrix,
            // translation included.
            for (int e = 0; e < 16; ++e)
                fm.m[e] = F(m.m[e]);
            fMatrices.push_back(fm);
            quaternions.push_back(q);
            fQuaternions.push_back({F(q.x), F(q.y), F(q.z), F(q.w)});
            // z is shifted by −200, giving the range −400 to 0 instead of ±200.
            const Vector3 p(Fixed(place(rng)), Fixed(place(rng)), Fixed(place(rng) - 200.0f));
            points.push_back(p);
            fPoints.push_back(F(p));
            // Radii run from 0 to 20. The float radius below is converted from the fixed one, so
            // both sides test the same sphere.
            radii.push_back(Fixed(std::fabs(unit(rng)) * 20.0f));
            fRadii.push_back(F(radii.back()));
        }
        bv::Camera3D camera;
        camera.SetFrustum(Fixed(60), Fixed(45), Fixed(1), Fixed(500));
        camera.SetPosition(Vector3(Fixed(3), Fixed(-2), Fixed(5)));
        frustum = camera.GetFrustum();
        // The float planes are taken from the camera's fixed frustum, so both sphere tests use the
        // same six planes.
        for (int i = 0; i < 6; ++i)
            fPlanes[i] = {F(frustum.m_planes[i].normal), F(frustum.m_planes[i].point)};
    }
};

const Inputs& Data()
{
    static const Inputs inputs;
    return inputs;
}

// op(i, j) for every i, with j a second, scattered index, so the pairs vary.
template <typename Out, typename Op>
void Run(benchmark::State& state, Op op)
{
    std::vector<Out> out(kCount);
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i)
            out[i] = op(i, (i * 7 + 3) % kCount);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    bvbench::PerCall(state, kCount);
}

// Reads m as column-major, element (row, c) at 4c + row. Each result element sums row of a times
// column of b.
FloatMatrix Multiply(const FloatMatrix& a, const FloatMatrix& b)
{
    FloatMatrix r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[4 * c + row] = a.m[row] * b.m[4 * c] + a.m[4 + row] * b.m[4 * c + 1] + a.m[8 + row] * b.m[4 * c + 2] +
                               a.m[12 + row] * b.m[4 * c + 3];
    return r;
}

// Treats p as a point with w = 1, so elements 12 to 14 add the translation. The fourth row is not
// computed and nothing is divided.
FloatVector Transform(const FloatMatrix& m, const FloatVector& p)
{
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

// Quaternion product with w stored last: vector part a.w·b + b.w·a + a×b, scalar part a.w·b.w −
// a·b.
FloatQuaternion Multiply(const FloatQuaternion& a, const FloatQuaternion& b)
{
    return {a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y, a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z,
            a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

FloatVector Cross(const FloatVector& a, const FloatVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Rotates by v + w·t + u×t with t = 2(u×v). This equals the full sandwich product only when q has
// unit length, and q is not normalized here.
FloatVector Rotate(const FloatQuaternion& q, const FloatVector& v)
{
    const FloatVector u{q.x, q.y, q.z};
    FloatVector t = Cross(u, v);
    t = {2 * t.x, 2 * t.y, 2 * t.z};
    const FloatVector c = Cross(u, t);
    return {v.x + q.w * t.x + c.x, v.y + q.w * t.y + c.y, v.z + q.w * t.z + c.z};
}

// Signed distance of the centre along each normal. A sphere is rejected only when it lies wholly
// behind a plane, so spheres that straddle a plane count as contained. For example, s = −5 with r
// = 3 gives false.
bool ContainsSphere(const FloatPlane* planes, const FloatVector& c, float r)
{
    for (int i = 0; i < 6; ++i) {
        const FloatPlane& p = planes[i];
        const float s = (c.x - p.point.x) * p.normal.x + (c.y - p.point.y) * p.normal.y + (c.z - p.point.z) * p.normal.z;
        if (s < -r)
            return false;
    }
    return true;
}

void BM_FixedMatrixProduct(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<Matrix4>(state, [&d](size_t i, size_t j) { return d.matrices[i] * d.matrices[j]; });
}
void BM_FloatMatrixProduct(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<FloatMatrix>(state, [&d](size_t i, size_t j) { return Multiply(d.fMatrices[i], d.fMatrices[j]); });
}

void BM_FixedMatrixTransformPoint(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<Vector3>(state, [&d](size_t i, size_t j) { return d.matrices[i].FastTransformPoint(d.points[j]); });
}
void BM_FloatMatrixTransformPoint(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<FloatVector>(state, [&d](size_t i, size_t j) { return Transform(d.fMatrices[i], d.fPoints[j]); });
}

void BM_FixedQuaternionProduct(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<Quaternion>(state, [&d](size_t i, size_t j) { return d.quaternions[i] * d.quaternions[j]; });
}
void BM_FloatQuaternionProduct(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<FloatQuaternion>(state, [&d](size_t i, size_t j) { return Multiply(d.fQuaternions[i], d.fQuaternions[j]); });
}

void BM_FixedQuaternionRotate(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<Vector3>(state, [&d](size_t i, size_t j) { return d.quaternions[i].Transform(d.points[j]); });
}
void BM_FloatQuaternionRotate(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<FloatVector>(state, [&d](size_t i, size_t j) { return Rotate(d.fQuaternions[i], d.fPoints[j]); });
}

void BM_FixedFrustumSphere(benchmark::State& state)
{
    const Inputs& d = Data();
    // unsigned char holds the bool result of either test in a plain array.
    Run<unsigned char>(state, [&d](size_t i, size_t j) { return d.frustum.ContainsSphere(d.points[i], d.radii[j]); });
}
void BM_FloatFrustumSphere(benchmark::State& state)
{
    const Inputs& d = Data();
    Run<unsigned char>(state, [&d](size_t i, size_t j) { return ContainsSphere(d.fPlanes, d.fPoints[i], d.fRadii[j]); });
}

// The ratio printout finds each Fixed case's baseline by putting "BM_Float" before the rest of its
// name, so the names of each pair must match after the prefix.
BENCHMARK(BM_FixedMatrixProduct);
BENCHMARK(BM_FloatMatrixProduct);
BENCHMARK(BM_FixedMatrixTransformPoint);
BENCHMARK(BM_FloatMatrixTransformPoint);
BENCHMARK(BM_FixedQuaternionProduct);
BENCHMARK(BM_FloatQuaternionProduct);
BENCHMARK(BM_FixedQuaternionRotate);
BENCHMARK(BM_FloatQuaternionRotate);
BENCHMARK(BM_FixedFrustumSphere);
BENCHMARK(BM_FloatFrustumSphere);

}  // namespace

int main(int argc, char** argv)
{
    // The ratios use wall time, since RatioReporter's base is built with CPU time off.
    return bvbench::RunWithRatios(argc, argv);
}
