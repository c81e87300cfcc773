#pragma once
// The render function of one material look, a class per combination of five
// switches: normals, texture, blend, vertex colours and decal. Only the
// normals, texture and colours switches change the vertex record; blend and
// decal act in Begin and End alone. Every switch is resolved when the
// template is instantiated (if constexpr), so the vertex loops test no flag.
//
// The vertex record, one per triangle corner, fields present by switch and
// packed in this order: position (3 × 16.16), normal (3 × 16.16), texture
// coordinate (2 × 16.16), colour (4 bytes RGBA): 12 to 36 bytes. Model
// sub-meshes are expanded from quantised key frames into the scratch buffer
// lent by Begin and flushed with glDrawArrays whenever it holds as many whole
// triangles as fit; world-tile sub-meshes are stored in the record layout and
// drawn where they lie.
//
// Blending is 16.16 integer arithmetic: each product truncated on its own
// (64-bit product shifted right arithmetically), sums wrapping in 32 bits,
// colour channels keeping their low 8 bits. Weights are never clamped, and
// exactly 0 and exactly 1.0 hand over to the simpler draw with no tolerance.
//
// Owned by the model renderer; borrows the material instance and the buffer
// from Begin to End. The caller guarantees what the draws do not test: every
// key frame passed is resident and carries the arrays the variant reads (the
// model file has checked every index against its arrays at load).

#include "engine/3d/MaterialInstance.h"
#include "engine/3d/MeshRenderData.h"
#include "engine/3d/MeshTriangle.h"
#include "engine/3d/ModelFile.h"
#include "engine/3d/ModelInstance.h"
#include "engine/3d/ModelSubMesh.h"
#include "engine/3d/NormalTable.h"
#include "engine/3d/RenderFunction.h"
#include "engine/3d/RenderStats3D.h"
#include "engine/3d/TileSubMesh.h"
#include "engine/3d/Vertex.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <GLES/gl.h>

#include <cstring>
#include <string>

namespace bv {

template <bool USE_NORMALS, bool USE_TEXTURE, bool USE_BLEND, bool USE_COLORS, bool USE_DECAL>
class GpuRenderFunction : public RenderFunction {
public:
    /// The renderer's table index: texture 1, blend 2, decal 4, normals 8, colours 16.
    static constexpr u32 kMask = (USE_TEXTURE ? 1u : 0u) | (USE_BLEND ? 2u : 0u) | (USE_DECAL ? 4u : 0u) |
                                 (USE_NORMALS ? 8u : 0u) | (USE_COLORS ? 16u : 0u);
    /// Record offsets and size.
    static constexpr u32 kNormalAt = 12;
    static constexpr u32 kTexCoordAt = kNormalAt + (USE_NORMALS ? 12u : 0u);
    static constexpr u32 kColourAt = kTexCoordAt + (USE_TEXTURE ? 8u : 0u);
    static constexpr u32 kStride = kColourAt + (USE_COLORS ? 4u : 0u);
    /// The layout flags of the world-tile sub-meshes this variant draws.
    static constexpr u32 kLayoutCode = (USE_NORMALS ? 1u : 0u) | (USE_TEXTURE ? 2u : 0u) | (USE_COLORS ? 4u : 0u);

    GpuRenderFunction() = default;

    void Begin(MaterialInstance* materialInstance, unsigned char* buffer, u32 size) override;
    void End() override;
    void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a) override;
    void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
              const MeshRenderData* b, Fixed t) override;
    void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
              const MeshRenderData* b, Fixed t, const MeshRenderData* c, const MeshRenderData* d, Fixed t2,
              Fixed w) override;
    void Draw(const WorldTileInstance* tile, const TileSubMesh* subMesh, const unsigned char* vertexData) override;
    std::string GetDescription() const override;
    u32 GetMask() const override { return kMask; }

    /// Two frames: positions blended, colours copied from a.
    void Draw_Interpolation_Vertices(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                     const MeshRenderData* a, const MeshRenderData* b, Fixed t);
    /// Two frames: positions and colours blended.
    void Draw_Interpolation_Vertices_Colors(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a, const MeshRenderData* b, Fixed t);
    /// Four frames: positions blended, colours copied from c (all four share them).
    void Draw_Interpolation_Vertices(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                     const MeshRenderData* a, const MeshRenderData* b, Fixed t,
                                     const MeshRenderData* c, const MeshRenderData* d, Fixed t2, Fixed w);
    /// Four frames: positions and colours blended, colours in two stages.
    void Draw_Interpolation_Vertices_Colors(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a, const MeshRenderData* b, Fixed t,
                                            const MeshRenderData* c, const MeshRenderData* d, Fixed t2,
                                            Fixed w);

    const MaterialInstance* GetMaterialInstance() const { return m_pMaterialInstance; }
    const unsigned char* GetBufferStart() const { return m_pBufferStart; }
    const unsigned char* GetBufferPos() const { return m_pBufferPos; }
    u32 GetBufferSize() const { return m_iBufferSize; }
    u32 GetMaxTriangles() const { return m_iMaxTriangles; }
    u32 GetNumTriangles() const { return m_iNumTriangles; }
    u32 GetVertexStride() const { return m_iVertexStride; }
    u32 GetTriangleSize() const { return m_iTriangleSize; }

private:
    static constexpr s32 kOne = 0x10000;
    static constexpr s32 kHalf = 0x8000;

    static s32 Mul(s32 a, s32 b) { return Fixed::Mul(a, b); }
    static s32 Add(s32 a, s32 b) { return s32(u32(a) + u32(b)); }
    /// bias + q × scale; q has no fraction, so the 16.16 product is the plain
    /// product, wrapping in 32 bits.
    static s32 Dequantise(u8 q, s32 bias, s32 scale) { return s32(u32(bias) + u32(q) * u32(scale)); }
    /// One frame's quantisation, per axis.
    struct Quantisation {
        s32 bias[3];
        s32 scale[3];
        explicit Quantisation(const MeshRenderData& f)
            : bias{f.bias.x.raw, f.bias.y.raw, f.bias.z.raw}, scale{f.scale.x.raw, f.scale.y.raw, f.scale.z.raw}
        {
        }
        s32 Position(const Vertex& q, int axis) const
        {
            return Dequantise(axis == 0 ? q.x : axis == 1 ? q.y : q.z, bias[axis], scale[axis]);
        }
    };
    /// Two bytes blended at t: the low 8 bits of the shifted sum.
    static u8 BlendByte(u8 x, u8 y, s32 t, s32 oneMinusT)
    {
        return u8(Add(Mul(s32(x) << 16, t), Mul(s32(y) << 16, oneMinusT)) >> 16);
    }
    static void Put(unsigned char* p, s32 v) { std::memcpy(p, &v, 4); }

    void SetVertexPointers(const unsigned char* base);
    void Flush();
    /// The matrix bracket, the triangle loop and the flush rule shared by
    /// every model draw; corner(p, vertex, texCoord) writes one record at p.
    template <typename Corner>
    void Expand(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshTriangle* triangles,
                const Corner& corner);
    /// The two bodies of each blend, differing only in colour(p, vertex, ...).
    template <typename Colour>
    void TwoFrameBody(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
                      const MeshRenderData* b, Fixed t, const Colour& colour);
    template <typename Colour>
    void FourFrameBody(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
                       const MeshRenderData* b, Fixed t, const MeshRenderData* c, const MeshRenderData* d,
                       Fixed t2, Fixed w, const Colour& colour);

    MaterialInstance* m_pMaterialInstance = nullptr;
    unsigned char* m_pBufferStart = nullptr;
    unsigned char* m_pBufferPos = nullptr;
    u32 m_iBufferSize = 0;
    u32 m_iMaxTriangles = 0;
    u32 m_iNumTriangles = 0;
    u32 m_iVertexStride = kStride;
    u32 m_iTriangleSize = 3 * kStride;
};

/// The variant whose GetMask is M.
template <u32 M>
using RenderFunctionForMask = GpuRenderFunction<(M & 8u) != 0, (M & 1u) != 0, (M & 2u) != 0, (M & 16u) != 0,
                                                (M & 4u) != 0>;

// ---------------------------------------------------------------------------

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::SetVertexPointers(const unsigned char* base)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, GLsizei(m_iVertexStride), base);
    if constexpr (N)
        glNormalPointer(GL_FIXED, GLsizei(m_iVertexStride), base + kNormalAt);
    if constexpr (T)
        glTexCoordPointer(2, GL_FIXED, GLsizei(m_iVertexStride), base + kTexCoordAt);
    if constexpr (C)
        glColorPointer(4, GL_UNSIGNED_BYTE, GLsizei(m_iVertexStride), base + kColourAt);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Begin(MaterialInstance* materialInstance, unsigned char* buffer, u32 size)
{
    SetVertexPointers(buffer);
    m_pBufferPos = buffer;
    m_pMaterialInstance = materialInstance;
    m_pBufferStart = buffer;
    m_iBufferSize = size;
    m_iMaxTriangles = size / m_iTriangleSize;
    m_iNumTriangles = 0;
    glEnableClientState(GL_VERTEX_ARRAY);
    if constexpr (N)
        glEnableClientState(GL_NORMAL_ARRAY);
    else
        glDisableClientState(GL_NORMAL_ARRAY);
    if constexpr (T) {
        const Material& m = *materialInstance->GetMaterial();
        materialInstance->GetTexture().Bind();
        // Multiplied onto the texture matrix End left at the identity.
        glMatrixMode(GL_TEXTURE);
        glTranslatex(m.textureOffset[0].raw, m.textureOffset[1].raw, 0);
        glRotatex(m.textureRotation.raw, 0, 0, kOne);
        glScalex(m.textureScale[0].raw, m.textureScale[1].raw, kOne);
        glMatrixMode(GL_MODELVIEW);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m.wrapS != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m.wrapT != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if constexpr (C)
        glEnableClientState(GL_COLOR_ARRAY);
    else
        glDisableClientState(GL_COLOR_ARRAY);
    if constexpr (B) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    // Units of 0.01 (raw 655) pull decals in front of the surface they lie on.
    glPolygonOffsetx(kOne, D ? 655 : 0);
    materialInstance->Apply();
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::End()
{
    if constexpr (N)
        glDisableClientState(GL_NORMAL_ARRAY);
    if constexpr (C)
        glDisableClientState(GL_COLOR_ARRAY);
    if constexpr (T) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    if constexpr (D)
        glPolygonOffsetx(kOne, 0);
    m_pBufferPos = nullptr;
    m_pMaterialInstance = nullptr;
    m_pBufferStart = nullptr;
    m_iBufferSize = 0;
}

template <bool N, bool T, bool B, bool C, bool D>
std::string GpuRenderFunction<N, T, B, C, D>::GetDescription() const
{
    std::string s;
    if (N)
        s += "USE_NORMALS ";
    if (T)
        s += "USE_TEXTURE ";
    if (B)
        s += "USE_BLEND ";
    if (C)
        s += "USE_COLORS ";
    if (D)
        s += "USE_DECAL ";
    return s;
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Flush()
{
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(3 * m_iNumTriangles));
    m_pBufferPos = m_pBufferStart;
    m_iNumTriangles = 0;
    ++stat_num_mesh_model_draw_calls;
}

template <bool N, bool T, bool B, bool C, bool D>
template <typename Corner>
void GpuRenderFunction<N, T, B, C, D>::Expand(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                              const MeshTriangle* triangles, const Corner& corner)
{
    glPushMatrix();
    glMultMatrixx(reinterpret_cast<const GLfixed*>(instance->GetWorldMatrix().m));
    // A buffer without room for one triangle would never reach the flush
    // count and be written past its end: nothing is expanded into it.
    const u32 count = m_iMaxTriangles != 0 ? subMesh->triangleCount : 0;
    for (u32 i = 0; i < count; ++i) {
        const MeshTriangle& tri = triangles[i];
        for (int k = 0; k < 3; ++k) {
            corner(m_pBufferPos, tri.vertex[k], tri.texCoord[k]);
            m_pBufferPos += kStride;
        }
        if (++m_iNumTriangles == m_iMaxTriangles)
            Flush();
    }
    if (m_iNumTriangles != 0)
        Flush();
    glPopMatrix();
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a)
{
    const ModelFile& file = *instance->GetModelFile();
    const MeshTriangle* triangles = file.GetTriangles(*subMesh);
    const Vertex* vertices = file.FixupPointer<Vertex>(a->vertices);
    const Vector2* texCoords = T ? file.FixupPointer<Vector2>(a->texCoords) : nullptr;
    const u8* colours = C ? file.FixupPointer<u8>(a->colours) : nullptr;
    const Quantisation fa(*a);
    Expand(instance, subMesh, triangles, [&](unsigned char* p, u32 v, u32 u) {
        const Vertex& q = vertices[v];
        for (int axis = 0; axis < 3; ++axis)
            Put(p + 4 * axis, fa.Position(q, axis));
        if constexpr (N)
            std::memcpy(p + kNormalAt, &NormalFromIndex(q.normal), 12);
        if constexpr (T)
            std::memcpy(p + kTexCoordAt, &texCoords[u], 8);
        if constexpr (C)
            std::memcpy(p + kColourAt, colours + 4 * v, 4);
    });
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a, const MeshRenderData* b, Fixed t)
{
    if (t.raw == kOne) {
        Draw(instance, subMesh, a);
        return;
    }
    if (t.raw == 0) {
        Draw(instance, subMesh, b);
        return;
    }
    if constexpr (C) {
        // Stored words are compared: a marked offset never equals a plain one.
        if (a->colours != b->colours) {
            Draw_Interpolation_Vertices_Colors(instance, subMesh, a, b, t);
            return;
        }
    }
    Draw_Interpolation_Vertices(instance, subMesh, a, b, t);
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a, const MeshRenderData* b, Fixed t,
                                            const MeshRenderData* c, const MeshRenderData* d, Fixed t2, Fixed w)
{
    if (w.raw == 0) {
        Draw(instance, subMesh, c, d, t2);
        return;
    }
    if (w.raw == kOne) {
        Draw(instance, subMesh, a, b, t);
        return;
    }
    if constexpr (C) {
        // Copying needs one colour array for all four; pairs sharing theirs are not enough.
        if (!(a->colours == b->colours && c->colours == d->colours && a->colours == c->colours)) {
            Draw_Interpolation_Vertices_Colors(instance, subMesh, a, b, t, c, d, t2, w);
            return;
        }
    }
    Draw_Interpolation_Vertices(instance, subMesh, a, b, t, c, d, t2, w);
}

template <bool N, bool T, bool B, bool C, bool D>
template <typename Colour>
void GpuRenderFunction<N, T, B, C, D>::TwoFrameBody(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                                    const MeshRenderData* a, const MeshRenderData* b, Fixed t,
                                                    const Colour& colour)
{
    const ModelFile& file = *instance->GetModelFile();
    const MeshTriangle* triangles = file.GetTriangles(*subMesh);
    const Vertex* va = file.FixupPointer<Vertex>(a->vertices);
    const Vertex* vb = file.FixupPointer<Vertex>(b->vertices);
    const Vector2* texCoords = T ? file.FixupPointer<Vector2>(a->texCoords) : nullptr;
    const s32 ta = t.raw;
    const s32 tb = s32(u32(kOne) - u32(t.raw));
    // Normals are never blended: the nearer frame's, a's on the tie.
    const Vertex* vn = ta >= kHalf ? va : vb;
    const Quantisation fa(*a);
    const Quantisation fb(*b);
    Expand(instance, subMesh, triangles, [&](unsigned char* p, u32 v, u32 u) {
        const Vertex& qa = va[v];
        const Vertex& qb = vb[v];
        for (int axis = 0; axis < 3; ++axis)
            Put(p + 4 * axis, Add(Mul(fa.Position(qa, axis), ta), Mul(fb.Position(qb, axis), tb)));
        if constexpr (N)
            std::memcpy(p + kNormalAt, &NormalFromIndex(vn[v].normal), 12);
        if constexpr (T)
            std::memcpy(p + kTexCoordAt, &texCoords[u], 8);
        if constexpr (C)
            colour(p + kColourAt, v, ta, tb);
    });
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices(const ModelInstance* instance,
                                                                   const ModelSubMesh* subMesh,
                                                                   const MeshRenderData* a,
                                                                   const MeshRenderData* b, Fixed t)
{
    const u8* ca = C ? instance->GetModelFile()->FixupPointer<u8>(a->colours) : nullptr;
    TwoFrameBody(instance, subMesh, a, b, t,
                 [ca](unsigned char* p, u32 v, s32, s32) { std::memcpy(p, ca + 4 * v, 4); });
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices_Colors(const ModelInstance* instance,
                                                                          const ModelSubMesh* subMesh,
                                                                          const MeshRenderData* a,
                                                                          const MeshRenderData* b, Fixed t)
{
    const ModelFile& file = *instance->GetModelFile();
    const u8* ca = file.FixupPointer<u8>(a->colours);
    const u8* cb = file.FixupPointer<u8>(b->colours);
    TwoFrameBody(instance, subMesh, a, b, t, [ca, cb](unsigned char* p, u32 v, s32 ta, s32 tb) {
        for (u32 k = 0; k < 4; ++k)
            p[k] = BlendByte(ca[4 * v + k], cb[4 * v + k], ta, tb);
    });
}

template <bool N, bool T, bool B, bool C, bool D>
template <typename Colour>
void GpuRenderFunction<N, T, B, C, D>::FourFrameBody(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                                     const MeshRenderData* a, const MeshRenderData* b, Fixed t,
                                                     const MeshRenderData* c, const MeshRenderData* d, Fixed t2,
                                                     Fixed w, const Colour& colour)
{
    const ModelFile& file = *instance->GetModelFile();
    const Vertex* va = file.FixupPointer<Vertex>(a->vertices);
    const Vertex* vb = file.FixupPointer<Vertex>(b->vertices);
    const Vertex* vc = file.FixupPointer<Vertex>(c->vertices);
    const Vertex* vd = file.FixupPointer<Vertex>(d->vertices);
    const MeshTriangle* triangles = file.GetTriangles(*subMesh);
    const Vector2* texCoords = T ? file.FixupPointer<Vector2>(a->texCoords) : nullptr;
    // One weight per frame, each truncated on its own and never renormalised.
    const s32 wa = Mul(t.raw, w.raw);
    const s32 wb = Mul(s32(u32(kOne) - u32(t.raw)), w.raw);
    const s32 wc = Mul(t2.raw, s32(u32(kOne) - u32(w.raw)));
    const s32 wd = Mul(s32(u32(kOne) - u32(t2.raw)), s32(u32(kOne) - u32(w.raw)));
    // The nearer frame of the heavier sequence; the first wins ties.
    const Vertex* vn = w.raw >= kHalf ? (t.raw >= kHalf ? va : vb) : (t2.raw >= kHalf ? vc : vd);
    const Quantisation fa(*a);
    const Quantisation fb(*b);
    const Quantisation fc(*c);
    const Quantisation fd(*d);
    Expand(instance, subMesh, triangles, [&](unsigned char* p, u32 v, u32 u) {
        const Vertex& qa = va[v];
        const Vertex& qb = vb[v];
        const Vertex& qc = vc[v];
        const Vertex& qd = vd[v];
        for (int axis = 0; axis < 3; ++axis)
            Put(p + 4 * axis, Add(Add(Mul(fa.Position(qa, axis), wa), Mul(fb.Position(qb, axis), wb)),
                                  Add(Mul(fc.Position(qc, axis), wc), Mul(fd.Position(qd, axis), wd))));
        if constexpr (N)
            std::memcpy(p + kNormalAt, &NormalFromIndex(vn[v].normal), 12);
        if constexpr (T)
            std::memcpy(p + kTexCoordAt, &texCoords[u], 8);
        if constexpr (C)
            colour(p + kColourAt, v);
    });
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices(const ModelInstance* instance,
                                                                   const ModelSubMesh* subMesh,
                                                                   const MeshRenderData* a,
                                                                   const MeshRenderData* b, Fixed t,
                                                                   const MeshRenderData* c,
                                                                   const MeshRenderData* d, Fixed t2, Fixed w)
{
    // Runs only when all four frames share one colour array: c's is every frame's.
    const u8* cc = C ? instance->GetModelFile()->FixupPointer<u8>(c->colours) : nullptr;
    FourFrameBody(instance, subMesh, a, b, t, c, d, t2, w,
                  [cc](unsigned char* p, u32 v) { std::memcpy(p, cc + 4 * v, 4); });
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw_Interpolation_Vertices_Colors(
    const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a, const MeshRenderData* b,
    Fixed t, const MeshRenderData* c, const MeshRenderData* d, Fixed t2, Fixed w)
{
    const ModelFile& file = *instance->GetModelFile();
    const u8* ca = file.FixupPointer<u8>(a->colours);
    const u8* cb = file.FixupPointer<u8>(b->colours);
    const u8* cc = file.FixupPointer<u8>(c->colours);
    const u8* cd = file.FixupPointer<u8>(d->colours);
    const s32 tb = s32(u32(kOne) - u32(t.raw));
    const s32 td = s32(u32(kOne) - u32(t2.raw));
    const s32 wcd = s32(u32(kOne) - u32(w.raw));
    // Two stages: each sequence's pair as the two-frame blend gives it, then
    // the two by w, each truncated, so four equal channels come out unchanged.
    FourFrameBody(instance, subMesh, a, b, t, c, d, t2, w, [=](unsigned char* p, u32 v) {
        for (u32 k = 0; k < 4; ++k) {
            const u8 first = BlendByte(ca[4 * v + k], cb[4 * v + k], t.raw, tb);
            const u8 second = BlendByte(cc[4 * v + k], cd[4 * v + k], t2.raw, td);
            p[k] = BlendByte(first, second, w.raw, wcd);
        }
    });
}

template <bool N, bool T, bool B, bool C, bool D>
void GpuRenderFunction<N, T, B, C, D>::Draw(const WorldTileInstance*, const TileSubMesh* subMesh,
                                            const unsigned char* vertexData)
{
    // Only data stored in this variant's own record layout is drawn.
    if ((subMesh->layoutFlags & 7u) != kLayoutCode)
        return;
    SetVertexPointers(vertexData);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(3 * subMesh->triangleCount));
    ++stat_num_world_tile_draw_calls;
    SetVertexPointers(m_pBufferStart);
}

}  // namespace bv
