/*
 * Drives the platform audio service for the sound player. Every play call starts a voice with this
 * object as its event listener and with done-message flags. The platform's audio thread then calls
 * Notify, which queues the voice id under the mutex, and the game thread collects the ids with
 * TakeFinishedIds. Initialize must set the default listener and the resource path before the first
 * play. Shutdown stops everything, runs Update(0) and only then clears the default listener. The
 * other members pass an id or a value on to the audio service; the setters return the value read
 * back after setting it.
 */
#include "engine/platform/SoundPlayer_pf.h"

#include "engine/foundation/PathRegistry.h"
#include "engine/sound/SoundPlayer.h"

#include "device/CAudioMPI.h"
#include "device/CSystemData.h"

#include <filesystem>
#include <system_error>

namespace bv {

using namespace Quorvale::Oskil;

// One event type, the all-audio one, matching the count 1 passed to IEventListener.
const tEventType SoundPlayer_pf::kSoundTypes[1] = {kAllAudioEvents};

namespace {

// Start flags: payload, then options.
const tAudioPayload kLoopPayload = 0x40000000u;
// Both flag sets ask for a done message after the voice completes, which is what Notify queues;
// looping adds the loop option and the loop payload.
const tAudioOptionsFlags kLoopFlags = kAudioOptionsDoneMsgAfterComplete | kAudioOptionsLooped;
const tAudioOptionsFlags kOnceFlags = kAudioOptionsDoneMsgAfterComplete;

}  // namespace

SoundPlayer_pf::SoundPlayer_pf() : IEventListener(kSoundTypes, 1), m_audio(new CAudioMPI(nullptr))
{
    // The attribute object only serves InitMutex and is destroyed straight after it.
    pthread_mutexattr_t attributes;
    m_kernel.InitMutexAttributeObject(attributes);
    m_kernel.InitMutex(m_mutex, attributes);
    pthread_mutexattr_destroy(&attributes);
}

SoundPlayer_pf::~SoundPlayer_pf()
{
    // The audio service goes first: once it is destroyed, Notify is neither
    // running nor called again, so the mutex can go.
    m_audio.reset();
    m_kernel.DeInitMutex(m_mutex);
}

tEventStatus SoundPlayer_pf::Notify(const IEventMessage& msg)
{
    // Locked because TakeFinishedIds swaps the vector out on the game thread.
    m_kernel.LockMutex(m_mutex);
    // Every audio event ends its voice.
    if (const CAudioEventMessage* audio = dynamic_cast<const CAudioEventMessage*>(&msg))
        m_finishedIds.push_back(audio->GetAudioID());
    m_kernel.UnlockMutex(m_mutex);
    return kEventStatusOK;
}

void SoundPlayer_pf::DetachFromAudio()
{
    // A service object that goes tells no listener given through it any more,
    // under the service's lock; its successor starts with none.
    m_audio.reset(new CAudioMPI(nullptr));
}

void SoundPlayer_pf::TakeFinishedIds(std::vector<u32>& out)
{
    // Emptied before the swap, so the member takes over an empty vector that keeps out's old
    // capacity.
    out.clear();
    m_kernel.LockMutex(m_mutex);
    out.swap(m_finishedIds);
    m_kernel.UnlockMutex(m_mutex);
}

void SoundPlayer::Initialize(const std::string& folder)
{
    m_audioFolder = folder;
    m_audio->SetDefaultListener(this);
    // A folder of "sfx", for example, gives the title path followed by "/sfx".
    m_audio->SetAudioResourcePath(CSystemData::Instance()->GetCurrentTitlePath() + "/" + folder);
}

void SoundPlayer::Shutdown()
{
    StopAll();
    Update(0);
    m_audio->SetDefaultListener(nullptr);
}

u32 SoundPlayer::PlayStreaming(const std::string& name, EventListener<SoundPlayer>* listener, u32 volume,
                               u32 priority, s32 pan, bool loop)
{
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    const std::string extension = registry != nullptr ? registry->m_streamingSoundExtension : ".ogg";
    // The extension is appended only when it appears nowhere in the name, so "theme" becomes
    // "theme.ogg" with the default extension. Without a registry, or when the audio folders lack
    // the file, the service's own FindAudio search is tried with the .ogg name.
    const std::string file = name.find(extension) == std::string::npos ? name + extension : name;
    std::string path;
    if (registry == nullptr || !PathRegistry::FindFile(registry->m_audioPaths, file, path)) {
        const std::string shared = name.find(".ogg") == std::string::npos ? name + ".ogg" : name;
        path = CSystemData::Instance()->FindAudio(shared).raw();
    }
    // No file was found anywhere, so no voice is started and 0 is returned.
    if (path.empty())
        return 0;
    // Found from the working folder; the service would take a relative path
    // as under its resource path and look in the wrong place.
    if (path[0] != '/') {
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(path, error);
        // If absolute fails, the relative path is passed on unchanged.
        if (!error)
            path = whole.string();
    }
    const u32 id = m_audio->StartAudio(path, tAudioVolume(volume), tAudioPriority(priority), tAudioPan(pan), this,
                                      loop ? kLoopPayload : 0, loop ? kLoopFlags : kOnceFlags);
    return Register(id, listener);
}

u32 SoundPlayer::PlayMemory(void* samples, u32 byteCount, EventListener<SoundPlayer>* listener, u32 volume,
                            u32 priority, s32 pan, bool loop)
{
    // Every memory clip goes to the platform as 16 kHz, whatever its file said.
    tAudioHeader header;
    header.offsetToData = 0;
    header.type = 0;
    header.sampleRate = 16000;
    header.dataSize = byteCount;
    const u32 id = m_audio->StartAudio(header, samples, nullptr, tAudioVolume(volume), tAudioPriority(priority),
                                      tAudioPan(pan), this, loop ? kLoopPayload : 0, loop ? kLoopFlags : kOnceFlags);
    return Register(id, listener);
}

// The listener goes before the voice is stopped, and the held buffer only after the stop.
void SoundPlayer::Stop(u32 id)
{
    RemoveSoundListener(id);
    m_audio->StopAudio(id, false);
    // The voice reads its samples no more.
    ReleaseHeldBuffer(id);
}

void SoundPlayer::StopAll()
{
    // Unlike Stop, this removes no listener and releases no held buffer.
    m_audio->StopAllAudio();
}

void SoundPlayer::Pause(u32 id)
{
    m_audio->PauseAudio(id);
}

void SoundPlayer::Resume(u32 id)
{
    m_audio->ResumeAudio(id);
}

void SoundPlayer::Pause()
{
    m_audio->PauseAllAudio();
}

void SoundPlayer::Resume()
{
    m_audio->ResumeAllAudio();
}

u32 SoundPlayer::Volume(u32 id)
{
    return m_audio->GetAudioVolume(id);
}

u32 SoundPlayer::Volume(u32 id, u8 v)
{
    m_audio->SetAudioVolume(id, v);
    return m_audio->GetAudioVolume(id);
}

u32 SoundPlayer::Volume()
{
    return m_audio->GetMasterVolume();
}

u32 SoundPlayer::Volume(u8 v)
{
    m_audio->SetMasterVolume(v);
    return m_audio->GetMasterVolume();
}

s32 SoundPlayer::Pan(u32 id)
{
    return m_audio->GetAudioPan(id);
}

s32 SoundPlayer::Pan(u32 id, s8 p)
{
    m_audio->SetAudioPan(id, p);
    return m_audio->GetAudioPan(id);
}

u32 SoundPlayer::Priority(u32 id)
{
    return m_audio->GetAudioPriority(id);
}

u32 SoundPlayer::Priority(u32 id, s8 p)
{
    m_audio->SetAudioPriority(id, tAudioPriority(p));
    return m_audio->GetAudioPriority(id);
}

u32 SoundPlayer::GetTime(u32 id)
{
    return m_audio->GetAudioTime(id);
}

bool SoundPlayer::IsPlaying(u32 id)
{
    return m_audio->IsAudioPlaying(id);
}

bool SoundPlayer::IsPlaying()
{
    return m_audio->IsAudioPlaying();
}

}  // namespace bv
