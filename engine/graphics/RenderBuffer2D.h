#pragma once
// The sprite batch: textured, coloured triangles collected in a fixed buffer
// inside the owner and drawn with one GL call per run that shares a texture.
// Each animation engine owns one; tile animations write six vertices (two
// triangles) per tile and the engine flushes after the last animation. No
// allocation, ever. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

#include <cstring>

namespace bv {

class GLTexture;

class RenderBuffer2D {
public:
    /// One vertex as handed to GL with a stride of 24 bytes.
    struct Vertex {
        Fixed x;
        Fixed y;
        Fixed z;
        /// Texture coordinates.
        Fixed u;
        Fixed v;
        u8 r;
        u8 g;
        u8 b;
        u8 a;
    };
    static_assert(sizeof(Vertex) == 24, "the vertex layout GL reads");

    static constexpr u32 kStorageBytes = 8192;
    /// 113 whole triangles (8,136 bytes), not the 341 vertices the storage
    /// would fit: a batch filled with whole triangles always flushes between
    /// triangles.
    static constexpr u32 kMaxVertices = 339;
    static_assert(kMaxVertices % 3 == 0 && kMaxVertices * sizeof(Vertex) <= kStorageBytes, "whole triangles");

    RenderBuffer2D() : m_count(0), m_pTexture(nullptr) {}

    /// A different texture flushes what was drawn with the old one first;
    /// the same texture changes nothing.
    void SetTexture(GLTexture* texture)
    {
        if (texture == m_pTexture)
            return;
        Flush();
        m_pTexture = texture;
    }

    /// Flushes first when the batch already holds kMaxVertices.
    /// WARNING: that flush leaves the batch's arrays, texturing and blending
    /// on for the next one (switching them off and on between two draws of
    /// one run costs more than the draw); they are switched off by the next
    /// Flush of any batch. Writers make no GL calls of their own between
    /// AddVertex calls without calling Flush first.
    void AddVertex(const Vertex& vertex)
    {
        if (m_count == kMaxVertices)
            Draw();
        std::memcpy(m_storage + size_t(m_count) * sizeof(Vertex), &vertex, sizeof(Vertex));
        ++m_count;
    }

    /// Draws and empties the batch; an empty batch makes no GL call (unless
    /// a full batch left the GL state on: then it switches it off). Leaves
    /// texturing, blending and the client arrays off and the colour white.
    void Flush();

    /// A new GL context has every array and capability off: the screen
    /// manager calls this when it creates the display, so no batch takes the
    /// old context's state for the new one's.
    static void ForgetGLState() { s_bStateOn = false; }

    u32 GetVertexCount() const { return m_count; }
    GLTexture* GetTexture() const { return m_pTexture; }

private:
    /// Draws and empties the batch, leaving the GL state of the draw on.
    void Draw();

    /// A batch's draw left the arrays, texturing and blending on (shared:
    /// every batch sets the same state).
    static bool s_bStateOn;

    alignas(4) u8 m_storage[kStorageBytes];
    /// Vertices written: the next one goes at m_count * 24.
    u32 m_count;
    /// Kept across flushes until SetTexture changes it.
    GLTexture* m_pTexture;
};

}  // namespace bv
