/*
 * A 4x4 matrix of 16.16 Fixed values stored column-major: element m[4*c + r] is row r of column c,
 * and every method indexes that way. Products, transposes and point transforms follow from this
 * layout. The byte overloads serve packed vertex data: the point form scales whole-number byte
 * coordinates, and the normal form looks up a table normal for the index.
 */
#include "engine/3d/Matrix4.h"

#include "engine/3d/NormalTable.h"

namespace bv {

namespace {

// Whole number × fixed, wrapping like the device's 32-bit multiply.
inline Fixed WholeTimes(u32 whole, Fixed f)
{
    // Multiplies the raw bits as unsigned, so overflow wraps. For example, whole 200 times raw
    // 65536 (1.0) gives raw 13107200, which is 200.0.
    return Fixed::FromRaw(s32(whole * u32(f.raw)));
}

}  // namespace

// Each element starts as Fixed(), the same zero SetZero writes, so a null pointer gives the zero
// matrix.
Matrix4::Matrix4(const Fixed* values) : m()
{
    if (values != nullptr)
        Set(values);
}

void Matrix4::Set(const Fixed* values)
{
    // values must hold at least sixteen elements in column-major order.
    for (int i = 0; i < 16; ++i)
        m[i] = values[i];
}

void Matrix4::SetZero()
{
    for (Fixed& e : m)
        e = Fixed();
}

void Matrix4::SetIdentity()
{
    SetZero();
    m[0] = m[5] = m[10] = m[15] = Fixed(1);
}

Matrix4 Matrix4::operator+(const Matrix4& b) const
{
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] + b.m[i];
    return r;
}

Matrix4 Matrix4::operator-(const Matrix4& b) const
{
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] - b.m[i];
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& b) const
{
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[4 * c + row] = m[row] * b.m[4 * c] + m[4 + row] * b.m[4 * c + 1] +
                               m[8 + row] * b.m[4 * c + 2] + m[12 + row] * b.m[4 * c + 3];
    return r;
}

void Matrix4::Transpose(Matrix4& out) const
{
    // Through a copy, so a matrix may be transposed into itself.
    const Matrix4 src = *this;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out.m[4 * c + r] = src.m[4 * r + c];
}

void Matrix4::OrthogonalInverse(Matrix4& out) const
{
    // The work copies the source first, so out may be this same matrix. It transposes the upper
    // 3x3 and negates each translation component, so (1,2,3) becomes (-1,-2,-3).
    const Matrix4 src = *this;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.m[4 * c + r] = src.m[4 * r + c];
    out.m[12] = -src.m[12];
    out.m[13] = -src.m[13];
    out.m[14] = -src.m[14];
    // The bottom row is reset to 0,0,0,1 whatever the source held.
    out.m[3] = out.m[7] = out.m[11] = Fixed();
    out.m[15] = Fixed(1);
}

void Matrix4::SetColumn(u32 c, const Vector3& v, Fixed w)
{
    m[4 * c] = v.x;
    m[4 * c + 1] = v.y;
    m[4 * c + 2] = v.z;
    m[4 * c + 3] = w;
}

Vector3 Matrix4::GetColumn(u32 c) const
{
    return Vector3(m[4 * c], m[4 * c + 1], m[4 * c + 2]);
}

void Matrix4::SetRow(u32 r, const Vector3& v, Fixed w)
{
    m[r] = v.x;
    m[r + 4] = v.y;
    m[r + 8] = v.z;
    m[r + 12] = w;
}

Vector3 Matrix4::GetRow(u32 r) const
{
    return Vector3(m[r], m[r + 4], m[r + 8]);
}

Vector3 Matrix4::GetTranslationPortion() const
{
    return Vector3(m[12], m[13], m[14]);
}

void Matrix4::SetTranslationPortion(const Vector3& t)
{
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

void Matrix4::CreateTranslation(const Vector3& t)
{
    SetIdentity();
    SetTranslationPortion(t);
}

Vector3 Matrix4::GetScalePortion() const
{
    return Vector3(m[0], m[5], m[10]);
}

void Matrix4::SetScalePortion(const Vector3& s)
{
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
}

void Matrix4::CreateScale(const Vector3& s)
{
    SetIdentity();
    SetScalePortion(s);
}

// Copies only the upper 3x3 and sets m[15] to 1.
Matrix4 Matrix4::GetRotation() const
{
    Matrix4 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.m[4 * c + row] = m[4 * c + row];
    r.m[15] = Fixed(1);
    return r;
}

Vector3 Matrix4::FastTransformPoint(const Vector3& p) const
{
    // p is treated as a point with w = 1, so the translation column is added. The result is never
    // divided by w.
    return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                   m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

void Matrix4::FastTransformPoint(const unsigned char* q, Vector3& out) const
{
    // q[0..2] are whole-number coordinates. For example, q = (2,0,0) gives twice column 0 plus the
    // translation.
    out.x = WholeTimes(q[0], m[0]) + WholeTimes(q[1], m[4]) + WholeTimes(q[2], m[8]) + m[12];
    out.y = WholeTimes(q[0], m[1]) + WholeTimes(q[1], m[5]) + WholeTimes(q[2], m[9]) + m[13];
    out.z = WholeTimes(q[0], m[2]) + WholeTimes(q[1], m[6]) + WholeTimes(q[2], m[10]) + m[14];
}

Vector3 Matrix4::FastTransformNormal(const Vector3& v) const
{
    return Vector3(m[0] * v.x + m[4] * v.y + m[8] * v.z,
                   m[1] * v.x + m[5] * v.y + m[9] * v.z,
                   m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

void Matrix4::FastTransformNormal(unsigned char index, Vector3& out) const
{
    out = NormalFromIndex(index);
}

bool operator==(const Matrix4& a, const Matrix4& b)
{
    // Compares all sixteen elements exactly, with no tolerance.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

}  // namespace bv
