/*
 * A memory sound holds a counted reference to a SoundBuffer. Load either shares the buffer of a
 * sound group's resident sound with that name or reads a new buffer from the audio folders. A copy
 * adds a reference, and ReleaseBuffer drops one, deleting the buffer when the count reaches zero.
 * Play gives the samples to the sound player and has the player hold the buffer under the voice
 * id, so the samples outlive this sound while the voice plays.
 */
#include "engine/sound/MemorySound.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"

namespace bv {

MemorySound::MemorySound(bool bind) : Sound(bind), m_pBuffer(nullptr) {}

MemorySound::MemorySound(const std::string& name, bool bind) : Sound(bind), m_pBuffer(nullptr)
{
    Load(name);
}

MemorySound::MemorySound(const MemorySound& other) : Sound(other), m_pBuffer(other.m_pBuffer)
{
    if (m_pBuffer != nullptr)
        m_pBuffer->AddRef();
}

MemorySound::~MemorySound()
{
    ReleaseVoice();
    ReleaseBuffer();
}

void MemorySound::ReleaseBuffer()
{
    if (m_pBuffer == nullptr)
        return;
    m_pBuffer->Release();
    if (m_pBuffer->GetRefCount() == 0)
        delete m_pBuffer;
    m_pBuffer = nullptr;
}

Sound* MemorySound::Copy()
{
    return new MemorySound(*this);
}

bool MemorySound::Play()
{
    // A sound has one voice at a time: playing it again stops the old voice first.
    if (m_bPlaying)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    // Without a buffer, samples or a player, Started(0) reports that no voice started.
    if (m_pBuffer == nullptr || m_pBuffer->GetSamples() == nullptr || player == nullptr)
        return Started(0);
    const u32 id = player->PlayMemory(m_pBuffer->GetSamples(), m_pBuffer->GetByteCount(), m_bBind ? this : nullptr,
                                      m_volume, m_priority, m_pan, m_bLoop);
    player->HoldBuffer(id, m_pBuffer);
    return Started(id);
}

void MemorySound::Load(const std::string& name)
{
    Stop();
    m_name = name;
    ReleaseBuffer();
    if (MemorySound* resident = SoundGroup::FindSound(name)) {
        m_pBuffer = resident->GetBuffer();
        if (m_pBuffer != nullptr)
            m_pBuffer->AddRef();
        return;
    }
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr)
        return;
    // The extension is appended only when it appears nowhere in the name.
    const std::string& extension = registry->m_memorySoundExtension;
    const std::string file = name.find(extension) == std::string::npos ? name + extension : name;
    std::string path;
    if (!PathRegistry::FindFile(registry->m_audioPaths, file, path)) {
        AutomationPrintf("SOUND: [%s] not found in the audio folders", file.c_str());
        return;
    }
    m_pBuffer = new SoundBuffer(path);
    // A mismatched rate or format is only reported; the buffer is kept.
    if (m_pBuffer->GetSamples() != nullptr &&
        (m_pBuffer->GetSampleRate() != 16000 || m_pBuffer->GetFormatCode() != SoundBuffer::kSixteenBit))
        AutomationPrintf("SOUND: [%s] %u Hz, format %u: played as 16000 Hz mono 16-bit", path.c_str(),
                         unsigned(m_pBuffer->GetSampleRate()), unsigned(m_pBuffer->GetFormatCode()));
}

}  // namespace bv
