/*
 * Lists every constructed texture in the static m_list until it is destroyed. On each Update it
 * estimates storage as the width and height rounded up to powers of two, times a per-format byte
 * count. It folds the change into the global texture statistics before the platform upload. The
 * debug listing reads the name, size and this estimate from each listed texture.
 */
#include "engine/graphics/GLTexture.h"

#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/RenderStats.h"

#include <algorithm>
#include <cstring>

namespace bv {

std::vector<GLTexture*> GLTexture::m_list;
u32 GLTexture::m_iBoundTexture = 0;

GLTexture::GLTexture(TextureFormat::eTextureFormat format) : m_width(0), m_height(0), m_byteSize(0)
{
    m_glFormat = GLFormatOf(format);
    SetName("<null>");
    m_list.push_back(this);
}

GLTexture::~GLTexture()
{
    Free();
    // Exactly one entry: a texture rebuilt at the same address is listed once
    // per live object.
    std::vector<GLTexture*>::iterator it = std::find(m_list.begin(), m_list.end(), this);
    if (it != m_list.end())
        m_list.erase(it);
}

void GLTexture::Initialize(TextureFormat::eTextureFormat format) { m_glFormat = GLFormatOf(format); }

void GLTexture::SetName(const char* name)
{
    std::strncpy(m_name, name != nullptr ? name : "", kNameCapacity - 1);
    m_name[kNameCapacity - 1] = '\0';
}

u32 GLTexture::RoundUpToPowerOfTwo(u16 size)
{
    const u32 v = size;
    // Zero also passes this test, since 0 & 0xFFFFFFFF is 0, so a size of 0 returns 0.
    if ((v & (v - 1)) == 0)
        return v;
    // A size that is not a power of two and has bit 15 set, such as 40000, counts as 0.
    if ((v & 0x8000u) != 0)
        return 0;
    u32 highest = 0x4000u;
    // Here v is nonzero and at most 0x7FFF, so the scan always stops at its highest set bit. For
    // 320 it stops at 256 and returns 512.
    while ((v & highest) == 0)
        highest >>= 1;
    return highest << 1;
}

u32 GLTexture::BytesPerPixel(PixelFormat::ePixelFormat format)
{
    switch (u32(format)) {
    case 0:
        return 4;
    case 4:
        return 1;
    default:
        // 1, 2, 3, 5 to 8 and everything above.
        return 2;
    }
}

void GLTexture::Update(u16 width, u16 height, PixelFormat::ePixelFormat format, const void* pixels)
{
    Allocate();
    m_width = width;
    m_height = height;

    const u32 oldSize = m_byteSize;
    const u32 newSize = RoundUpToPowerOfTwo(width) * RoundUpToPowerOfTwo(height) * BytesPerPixel(format);
    // Subtracting the old estimate makes a re-upload replace its own count. A 100 x 60 eByte
    // upload counts 128 x 64 x 1 = 8192 bytes. A later 256 x 256 eRGBA4444 upload removes those
    // 8192 and adds 131072.
    stat_total_used_texture_memory = stat_total_used_texture_memory - oldSize + newSize;
    if (stat_total_used_texture_memory > stat_max_used_texture_memory)
        stat_max_used_texture_memory = stat_total_used_texture_memory;
    // The texture count changes only when the estimate moves between zero and nonzero, so repeated
    // uploads still count one texture.
    if (oldSize == 0 && newSize != 0)
        ++stat_num_textures;
    else if (oldSize != 0 && newSize == 0)
        --stat_num_textures;
    m_byteSize = newSize;

    UploadImage(format, pixels);
}

void GLTexture::DebugPrintTextures()
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    const Vector3 white(Fixed(1), Fixed(1), Fixed(1));
    // Bytes are divided by 1048576 to give MB, so 8192 bytes prints as 0.01 MB.
    for (const GLTexture* t : m_list)
        overlay->AddString(false, white, "T:%s [%ux%u] %4.2f MB", t->m_name, unsigned(t->m_width),
                           unsigned(t->m_height), double(t->m_byteSize) / 1048576.0);
}

void GLTexture::DumpTextures()
{
    for (const GLTexture* t : m_list)
        (void)t;
}

}  // namespace bv
