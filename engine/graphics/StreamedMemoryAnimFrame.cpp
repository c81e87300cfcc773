/*
 * Loads one frame's block for streamed data whose texture file sits in memory. The block's size is
 * checked against the header's bound and the image end. A raw block is then pointed at where it
 * lies, and a zlib block is inflated into the holder's frame buffer.
 */
#include "engine/graphics/StreamedMemoryAnimFrame.h"

#include "engine/graphics/TileAnimData.h"

namespace bv {

bool StreamedMemoryAnimFrame::LoadToBuffer(u16 sequence, u16 frame)
{
    const AnimFile::FrameEntry* e = m_pData->GetFrameEntry(sequence, frame);
    const u8* image = m_pData->GetTextureImage();
    const AnimFile::Header& h = m_pData->GetHeader();
    if (e == nullptr || image == nullptr)
        return false;
    if (e->storedSize > h.maxStoredFrameSize) {
        m_pData->RefuseFrame(e, sequence, frame, "block above the header's bound");
        return false;
    }
    // u64 so offset plus stored size cannot wrap before the comparison.
    if (u64(e->offset) + e->storedSize > m_pData->GetTextureImageSize()) {
        m_pData->RefuseFrame(e, sequence, frame, "block past end of file");
        return false;
    }
    if (!TileAnimData::IsZlibFormat(h.pixelFormat)) {
        m_pLoadedBlock = image + e->offset;
        m_inflatedSize = e->storedSize;
        return true;
    }
    if (m_pFrameBuffer == nullptr)
        return false;
    u32 got = 0;
    // A non-null string from Inflate names the fault for the report.
    if (const char* fault = Inflate(m_pFrameBuffer, m_frameBufferCapacity, image + e->offset, e->storedSize, got)) {
        m_pData->RefuseFrame(e, sequence, frame, fault);
        return false;
    }
    m_pLoadedBlock = m_pFrameBuffer;
    m_inflatedSize = got;
    return true;
}

}  // namespace bv
