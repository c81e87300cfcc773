#include "engine/sound/SoundPlayer.h"

#include "engine/foundation/EventData.h"
#include "engine/sound/SoundBuffer.h"

namespace bv {

SoundPlayer* SoundPlayer::m_pSoundPlayer = nullptr;

void SoundPlayer::Create(int voices, bool flag)
{
    Destroy();
    m_pSoundPlayer = new SoundPlayer(voices, flag);
}

void SoundPlayer::Destroy()
{
    // The audio thread may be in the player's Notify right now: it is cut off
    // before the destructors start taking apart the object it calls.
    if (m_pSoundPlayer != nullptr)
        m_pSoundPlayer->DetachFromAudio();
    delete m_pSoundPlayer;
    m_pSoundPlayer = nullptr;
}

SoundPlayer::SoundPlayer(int, bool)
{
    // The queue and its copy never need to grow in a normal frame.
    m_finishedIds.reserve(64);
    m_delivering.reserve(64);
}

SoundPlayer::~SoundPlayer()
{
    while (!m_heldBuffers.empty()) {
        const u32 id = m_heldBuffers.begin()->first;
        m_listeners.erase(id);
        Stop(id);
    }
}

u32 SoundPlayer::Register(u32 id, EventListener<SoundPlayer>* listener)
{
    if (id == 0xFFFFFFFFu)
        id = 0;
    if (listener != nullptr && id != 0)
        m_listeners[id] = listener;
    return id;
}

void SoundPlayer::HoldBuffer(u32 id, SoundBuffer* buffer)
{
    if (id == 0 || buffer == nullptr)
        return;
    buffer->AddRef();
    ReleaseHeldBuffer(id);
    m_heldBuffers[id] = buffer;
}

void SoundPlayer::ReleaseHeldBuffer(u32 id)
{
    std::map<u32, SoundBuffer*>::iterator it = m_heldBuffers.find(id);
    if (it == m_heldBuffers.end())
        return;
    SoundBuffer* buffer = it->second;
    m_heldBuffers.erase(it);
    buffer->Release();
    if (buffer->GetRefCount() == 0)
        delete buffer;
}

void SoundPlayer::Update(u32)
{
    TakeFinishedIds(m_delivering);
    const EventData finished = {0, 0};
    for (u32 id : m_delivering) {
        ReleaseHeldBuffer(id);
        // Looked up just before the call: an earlier listener may have
        // stopped this voice or deleted the sound registered for it.
        std::map<u32, EventListener<SoundPlayer>*>::iterator it = m_listeners.find(id);
        if (it == m_listeners.end())
            continue;
        EventListener<SoundPlayer>* listener = it->second;
        m_listeners.erase(it);
        listener->OnEventOccurred(this, &finished);
    }
    m_delivering.clear();
}

void SoundPlayer::RemoveSoundListener(EventListener<SoundPlayer>*, u32 id)
{
    RemoveSoundListener(id);
}

void SoundPlayer::RemoveSoundListener(u32 id)
{
    m_listeners.erase(id);
}

}  // namespace bv
