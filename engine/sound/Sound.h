#pragma once
// One clip that game code configures and plays, directly or through the sound
// manager, in a voice of the sound player. Owned by whoever created it; the
// sound manager deletes the copies it makes itself when they leave their
// category. Announces to its listeners {type, 0}: 1 started, 2 stopped,
// 3 start failed, 4 finished.
// WARNING: a listener may delete the sound inside an announcement of stopped,
// start failed or finished; the sound touches none of its fields afterwards.
//
// A bound sound registers for its voice's completion and stops its voice when
// destroyed; an unbound one is never told its voice ended and leaves the voice
// playing when destroyed. Game thread only. With no sound player every start
// gives no voice.

#include "engine/foundation/EventListener.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/Types.h"

#include <string>

namespace bv {

class SoundPlayer;

class Sound : public EventSource<Sound>, public EventListener<SoundPlayer> {
public:
    /// Announcement types.
    enum : u32 { kStarted = 1, kStopped = 2, kStartFailed = 3, kFinished = 4 };

    /// The player's completion message (type 0).
    void OnEventOccurred(SoundPlayer* player, const EventData* data) override;
    ~Sound() override;
    /// A new idle sound of the same kind and settings; the caller owns it.
    virtual Sound* Copy() = 0;
    /// Stops a playing voice first. True when a voice was started.
    virtual bool Play() = 0;
    virtual std::string GetName();
    /// The ducking ramp, once per frame; the delta is not used.
    virtual void Update(u32 frameDelta);
    virtual void Stop();
    /// Nested: every Pause needs its Resume.
    virtual void Pause();
    /// True only when the last outstanding pause was undone.
    virtual bool Resume();
    /// Stored modulo 256 and passed to the current voice.
    virtual void SetVolume(u32 volume);
    virtual void SetPriority(u32 priority);
    virtual void SetPan(s32 pan);
    virtual void SetIsDucked(bool ducked);
    virtual void SetLoop(bool loop);
    virtual void SetBind(bool bind);
    virtual void SetType(u32 type);
    virtual u32 GetVolume();
    virtual u32 GetPriority();
    virtual s32 GetPan();
    virtual bool GetIsDucked();
    virtual u32 GetId();
    virtual bool GetLoop();
    virtual bool GetBind();
    virtual u32 GetType();
    virtual bool IsPlaying();
    virtual bool IsPaused();
    /// Milliseconds the current voice has played.
    virtual u32 GetElapsedTime();

protected:
    explicit Sound(bool bind);
    /// Copies the settings; the copy is idle with no listeners.
    Sound(const Sound& other);
    Sound& operator=(const Sound&) = delete;

    /// Announces a {type, 0} event.
    void Announce(u32 type);
    /// Stores the id a start gave and announces started or start failed.
    bool Started(u32 id);
    /// What destruction does to the voice: a bound sound stops it, an unbound
    /// one stops listening for it.
    void ReleaseVoice();

    bool m_bBind;
    bool m_bPlaying;
    bool m_bPaused;
    bool m_bLoop;
    bool m_bDucked;
    u32 m_volume;
    u32 m_id;
    u32 m_priority;
    s32 m_pauseCount;
    s32 m_pan;
    u32 m_type;
    std::string m_name;
};

}  // namespace bv
