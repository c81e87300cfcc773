#pragma once
// 4 x 4 transform of 16.16 values, stored column-major exactly as OpenGL ES
// takes it (glLoadMatrixx / glMultMatrixx): m[4·c + r] is row r, column c, and
// the translation is m[12], m[13], m[14]. A plain value type. Every product is
// the 64-bit product shifted right arithmetically by 16 (toward minus
// infinity), every sum wraps in 32 bits: integer work only, as on the device.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Matrix4 {
public:
    Fixed m[16];

    /// All zero, then Set(values) when values is not null.
    explicit Matrix4(const Fixed* values = nullptr);

    /// Copies 16 values in storage order.
    void Set(const Fixed* values);
    void SetZero();
    void SetIdentity();

    Matrix4 operator+(const Matrix4& b) const;
    Matrix4 operator-(const Matrix4& b) const;
    /// this · b: applied to a point, b acts first, then this.
    Matrix4 operator*(const Matrix4& b) const;

    void Transpose(Matrix4& out) const;
    /// The upper 3 x 3 block transposed and the bottom row (0, 0, 0, 1.0).
    /// WARNING: the translation is only negated, not rotated, so this is the
    /// inverse only of a matrix whose rotation is the identity. Nothing in the
    /// engine calls it.
    void OrthogonalInverse(Matrix4& out) const;

    void SetColumn(u32 c, const Vector3& v, Fixed w);
    Vector3 GetColumn(u32 c) const;
    void SetRow(u32 r, const Vector3& v, Fixed w);
    /// The first three elements of row r.
    Vector3 GetRow(u32 r) const;

    Vector3 GetTranslationPortion() const;
    void SetTranslationPortion(const Vector3& t);
    /// Identity with the translation t.
    void CreateTranslation(const Vector3& t);

    /// The diagonal m[0], m[5], m[10].
    Vector3 GetScalePortion() const;
    void SetScalePortion(const Vector3& s);
    /// Identity with the diagonal s.
    void CreateScale(const Vector3& s);

    /// The upper 3 x 3 block alone, with m[15] = 1.0.
    Matrix4 GetRotation() const;

    /// Rotation, scale and translation applied to p; the bottom row is ignored.
    Vector3 FastTransformPoint(const Vector3& p) const;
    /// The same for a point of three whole numbers 0 to 255 (a quantised
    /// vertex): whole number × fixed products, exact.
    void FastTransformPoint(const unsigned char* q, Vector3& out) const;
    /// FastTransformPoint without the translation.
    Vector3 FastTransformNormal(const Vector3& v) const;
    /// Entry `index` of the normal table (entry 0 past its end). The matrix
    /// is not applied.
    void FastTransformNormal(unsigned char index, Vector3& out) const;

    /// Does nothing.
    void PrintMatrix() const {}

    friend bool operator==(const Matrix4& a, const Matrix4& b);
    friend bool operator!=(const Matrix4& a, const Matrix4& b) { return !(a == b); }
};

// Handed to OpenGL ES as 16 GLfixed values in place.
static_assert(sizeof(Fixed) == 4 && sizeof(Matrix4) == 64, "16 packed 32-bit values");

}  // namespace bv
