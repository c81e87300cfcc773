/*
 * Implements the voice bookkeeping shared by every kind of sound. A subclass starts a voice in the
 * player and hands its id to Started, which records it and announces started or start failed. The
 * player's type-0 completion message, Stop and destruction each clear the id and the playing
 * state; completion and Stop also announce, so a listener such as a category can drop or delete
 * the sound. Pause and Resume keep a nesting count, so only the first pause and the last resume
 * reach the player. Setters store their value and pass it to the current voice through the global
 * sound player when one exists.
 */
#include "engine/sound/Sound.h"

#include "engine/foundation/Settings.h"
#include "engine/sound/SoundPlayer.h"

#include <algorithm>

namespace bv {

Sound::Sound(bool bind)
    : m_bBind(bind), m_bPlaying(false), m_bPaused(false), m_bLoop(false), m_bDucked(false), m_volume(100), m_id(0),
      m_priority(100), m_pauseCount(0), m_pan(0), m_type(0), m_name("<unnamed>")
{
}

// The bases are default-constructed, so the copy has no listeners; its id, playing state and pause
// count start fresh, while the other settings are taken over.
Sound::Sound(const Sound& other)
    : EventSource<Sound>(), EventListener<SoundPlayer>(), m_bBind(other.m_bBind), m_bPlaying(false),
      m_bPaused(false), m_bLoop(other.m_bLoop), m_bDucked(other.m_bDucked), m_volume(other.m_volume), m_id(0),
      m_priority(other.m_priority), m_pauseCount(0), m_pan(other.m_pan), m_type(other.m_type),
      m_name(other.m_name)
{
}

Sound::~Sound()
{
    // This runs in the base destructor, so the Stop it reaches is Sound::Stop, never a subclass
    // override.
    ReleaseVoice();
}

void Sound::ReleaseVoice()
{
    if (m_bBind) {
        Stop();
    } else if (m_id != 0) {
        // An unbound sound only stops listening for its voice's completion; the voice keeps
        // playing.
        if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
            player->RemoveSoundListener(m_id);
        m_id = 0;
    }
}

void Sound::Announce(u32 type)
{
    const EventData data = {type, 0};
    SendEvent(this, data);
}

bool Sound::Started(u32 id)
{
    // An id of 0 means the player gave no voice, and m_bPlaying follows it.
    m_id = id;
    m_bPlaying = id != 0;
    if (!m_bPlaying) {
        // The fields are set before announcing, because a listener may delete the sound inside the
        // announcement.
        Announce(kStartFailed);
        return false;
    }
    Announce(kStarted);
    return true;
}

void Sound::OnEventOccurred(SoundPlayer*, const EventData* data)
{
    if (data->type != 0)
        return;
    // The state is reset before the finished announcement, because a listener may delete the sound
    // inside it.
    m_bPlaying = false;
    m_bPaused = false;
    m_pauseCount = 0;
    m_id = 0;
    Announce(kFinished);
}

std::string Sound::GetName()
{
    return m_name;
}

void Sound::Update(u32)
{
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    const Settings* settings = Settings::s_pSettings;
    // Without the registry there are no ramp settings: the voice is left alone.
    if (!m_bPlaying || player == nullptr || settings == nullptr)
        return;
    const u32 duck = settings->GetU32Value("Sound Duck Amount");
    const u32 step = settings->GetU32Value("Sound Duck Step");
    const u32 music = settings->GetU32Value("Background Music Level");
    const u32 current = player->Volume(m_id);
    if (m_bDucked) {
        // A ducked sound steps down until current + min(duck, volume) <= volume. For example,
        // volume 100, duck 40, step 10 and current 100 go 90, 80, 70, 60, then hold. When duck >=
        // volume, it ramps to 0.
        if (current + std::min(duck, m_volume) > m_volume)
            player->Volume(m_id, u8(current > step ? current - step : 0));
    } else if (current < m_volume) {
        // Capped at the music level, not at the sound's own volume.
        player->Volume(m_id, u8(std::min(current + step, music)));
    }
}

void Sound::Stop()
{
    // Not playing: nothing is sent and nothing is announced, so a second Stop is silent.
    if (!m_bPlaying)
        return;
    m_bPlaying = false;
    m_bPaused = false;
    m_pauseCount = 0;
    if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
        player->Stop(m_id);
    m_id = 0;
    // This is the last step, because a listener may delete the sound inside the announcement.
    Announce(kStopped);
}

void Sound::Pause()
{
    if (!m_bPlaying)
        return;
    // Every Pause counts, but only the first one reaches the player.
    ++m_pauseCount;
    if (!m_bPaused) {
        m_bPaused = true;
        if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
            player->Pause(m_id);
    }
}

bool Sound::Resume()
{
    if (!m_bPaused || !m_bPlaying)
        return false;
    // After two pauses, the first Resume leaves a count of 1 and returns false; the second brings
    // it to 0 and resumes the voice.
    --m_pauseCount;
    if (m_pauseCount != 0)
        return false;
    m_bPaused = false;
    if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
        player->Resume(m_id);
    return true;
}

void Sound::SetVolume(u32 volume)
{
    // For example, 300 is stored as 44. The value is sent even when there is no voice (id 0).
    m_volume = volume % 256;
    if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
        player->Volume(m_id, u8(m_volume));
}

void Sound::SetPriority(u32 priority)
{
    m_priority = priority;
    // The player gets the value narrowed to s8; the stored value keeps the full u32.
    if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
        player->Priority(m_id, s8(priority));
}

void Sound::SetPan(s32 pan)
{
    m_pan = pan;
    if (SoundPlayer* player = SoundPlayer::m_pSoundPlayer)
        player->Pan(m_id, s8(pan));
}

void Sound::SetIsDucked(bool ducked) { m_bDucked = ducked; }
void Sound::SetLoop(bool loop) { m_bLoop = loop; }
void Sound::SetBind(bool bind) { m_bBind = bind; }
void Sound::SetType(u32 type) { m_type = type; }
u32 Sound::GetVolume() { return m_volume; }
u32 Sound::GetPriority() { return m_priority; }
s32 Sound::GetPan() { return m_pan; }
bool Sound::GetIsDucked() { return m_bDucked; }
u32 Sound::GetId() { return m_id; }
bool Sound::GetLoop() { return m_bLoop; }
bool Sound::GetBind() { return m_bBind; }
u32 Sound::GetType() { return m_type; }
bool Sound::IsPlaying() { return m_bPlaying; }
bool Sound::IsPaused() { return m_bPaused; }

u32 Sound::GetElapsedTime()
{
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    // Returns 0 without a sound player.
    return player != nullptr ? player->GetTime(m_id) : 0;
}

}  // namespace bv
