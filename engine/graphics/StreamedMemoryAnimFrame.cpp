#include "engine/graphics/StreamedMemoryAnimFrame.h"

#include "engine/foundation/AutomationPrintf.h"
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
        AutomationPrintf("ANIM: [%s] frame block of %u bytes above the bound", m_pData->GetName().c_str(),
                         unsigned(e->storedSize));
        return false;
    }
    if (u64(e->offset) + e->storedSize > m_pData->GetTextureImageSize()) {
        AutomationPrintf("ANIM: [%s] frame block past end of texture file", m_pData->GetName().c_str());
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
    if (!Inflate(m_pFrameBuffer, m_frameBufferCapacity, image + e->offset, e->storedSize, got)) {
        AutomationPrintf("ANIM: [%s] frame block does not inflate", m_pData->GetName().c_str());
        return false;
    }
    m_pLoadedBlock = m_pFrameBuffer;
    m_inflatedSize = got;
    return true;
}

}  // namespace bv
