#pragma once
// The engine's one contact with the platform audio service. Turns a clip name
// or in-memory samples into a platform voice, forwards per-voice controls by
// id, and hands the platform's end-of-voice messages (queued by the platform
// half on the audio thread) to the game thread in Update, once per frame
// before the scenes and the sound manager. Created at title start, shut down
// and destroyed at exit. Voice ids: 0 means no voice.
//
// A voice on in-memory samples keeps its sample buffer (HoldBuffer) until the
// voice is stopped or its end message arrives, so no voice reads freed samples.

#include "engine/foundation/EventListener.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"
#include "engine/platform/SoundPlayer_pf.h"

#include <map>
#include <string>
#include <vector>

namespace bv {

class SoundBuffer;

class SoundPlayer : public SoundPlayer_pf, public EventSource<SoundPlayer>, public NoCopy {
public:
    /// Replaces any existing player (as Destroy does); the arguments are not used.
    static void Create(int voices, bool flag);
    /// Cuts the player off from the audio thread, then deletes it: voices may
    /// still be playing and ending.
    static void Destroy();
    /// Null when there is no player.
    static SoundPlayer* m_pSoundPlayer;

    SoundPlayer(int voices, bool flag);
    /// Stops the voices whose buffers it holds and releases them.
    ~SoundPlayer() override;

    /// Becomes the audio service's default listener; clips are looked up
    /// under the running title's folder + "/" + folder.
    void Initialize(const std::string& folder);
    /// Delivers each queued completion to the listener registered for its id,
    /// outside the lock. The argument is not used.
    void Update(u32 frameDelta);
    /// Stops every voice, delivers what is queued, stops listening.
    void Shutdown();

    /// name (+ ".ogg" unless it contains it) from the audio folders, else the
    /// platform's shared sounds. Returns the voice id, 0 for none. listener
    /// (may be null, not owned) is told of the voice's end.
    u32 PlayStreaming(const std::string& name, EventListener<SoundPlayer>* listener, u32 volume, u32 priority,
                      s32 pan, bool loop);
    /// 16-bit samples handed over as 16 kHz mono; they stay the caller's and
    /// must outlive the voice (see HoldBuffer).
    u32 PlayMemory(void* samples, u32 byteCount, EventListener<SoundPlayer>* listener, u32 volume, u32 priority,
                   s32 pan, bool loop);
    /// Takes a reference on buffer for the voice id (not 0) until the voice
    /// is stopped or ends.
    void HoldBuffer(u32 id, SoundBuffer* buffer);

    /// Forgets the id's listener, then stops the voice.
    void Stop(u32 id);
    /// Listeners are told when the completions arrive.
    void StopAll();
    void Pause(u32 id);
    void Resume(u32 id);
    void Pause();
    void Resume();
    u32 Volume(u32 id);
    u32 Volume(u32 id, u8 v);
    u32 Volume();
    u32 Volume(u8 v);
    s32 Pan(u32 id);
    s32 Pan(u32 id, s8 p);
    u32 Priority(u32 id);
    u32 Priority(u32 id, s8 p);
    /// Milliseconds the voice has played.
    u32 GetTime(u32 id);
    bool IsPlaying(u32 id);
    bool IsPlaying();

    /// Erases the id's entry; the listener is not compared.
    void RemoveSoundListener(EventListener<SoundPlayer>* listener, u32 id);
    void RemoveSoundListener(u32 id);

private:
    // Stores listener under id when both are given; -1 becomes 0.
    u32 Register(u32 id, EventListener<SoundPlayer>* listener);
    void ReleaseHeldBuffer(u32 id);

    std::map<u32, EventListener<SoundPlayer>*> m_listeners;
    /// Buffers held for memory voices, by voice id.
    std::map<u32, SoundBuffer*> m_heldBuffers;
    /// Update's copy of the queue; kept to reuse its storage.
    std::vector<u32> m_delivering;
};

}  // namespace bv
