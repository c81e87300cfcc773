#pragma once
// The platform's audio service: voices started from an Ogg Vorbis file or from
// 16-bit samples in memory, mixed by the service's own thread with a volume,
// pan and priority each, under a master volume. When a voice ends (played
// out, stopped, or taken for a voice of higher priority at the voice limit)
// the mixer thread posts a CAudioEventMessage to the voice's listener, or to
// the default listener when the voice has none, after releasing its own lock.
// Every object reaches the one process-wide mixer; the clock, the output and a
// log of calls are steered through device/DeviceControl.h.
//
// Volumes are 0..100 (larger values play as 100), pan -100 (left) .. 100
// (right), priorities 0..255 (larger is more important). Ids start at 1,
// grow and are never reused; kNoAudioID means no voice.

#include "device/CAudioEventMessage.h"
#include "device/IEventListener.h"

#include <glibmm/ustring.h>

#include <cstdint>

namespace Quorvale {
namespace Oskil {

typedef int32_t tErrType;
typedef uint8_t tAudioVolume;
typedef uint8_t tAudioPriority;
typedef int8_t tAudioPan;
typedef uint32_t tAudioPayload;
typedef uint32_t tAudioOptionsFlags;

constexpr tAudioID kNoAudioID = 0xFFFFFFFFu;

enum : tAudioOptionsFlags {
    /// Post a message when the voice ends.
    kAudioOptionsDoneMsgAfterComplete = 1u,
    /// Play from the start again at the end, until stopped.
    kAudioOptionsLooped = 2u,
};

/// Describes in-memory samples. Only 16-bit mono little-endian samples exist
/// (type 0); the rate is the samples' own.
struct tAudioHeader {
    uint32_t offsetToData;
    uint16_t type;
    uint16_t sampleRate;
    uint32_t dataSize;
};
static_assert(sizeof(tAudioHeader) == 12, "header layout");

/// Would refill a streaming in-memory voice; the service takes none.
typedef uint32_t (*tGetStereoAudioStreamFcn)(uint32_t frames, int16_t* out, void* context);

class CAudioMPI {
public:
    /// listener becomes the default listener unless it is null.
    explicit CAudioMPI(const IEventListener* listener = nullptr);
    /// From here on no listener given through this object (the default one it
    /// set, or a voice's) is told anything; the voices play on.
    ~CAudioMPI();
    CAudioMPI(const CAudioMPI&) = delete;
    CAudioMPI& operator=(const CAudioMPI&) = delete;

    /// When it returns, no message is being or will be posted to the listener
    /// it replaces, also for voices that named that listener at their start.
    void SetDefaultListener(const IEventListener* listener);
    const IEventListener* GetDefaultListener() const;
    /// The folder relative file names are looked up in.
    void SetAudioResourcePath(const Glib::ustring& path);
    Glib::ustring GetAudioResourcePath() const;

    /// Starts an Ogg Vorbis file (relative paths under the resource path). The
    /// file is opened before this returns: kNoAudioID when it cannot be read,
    /// or when every voice is taken by voices of higher priority.
    tAudioID StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                        const IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags);
    /// Starts a voice on samples that stay the caller's: they are read, never
    /// copied, until the voice ends. A fill callback is refused.
    tAudioID StartAudio(const tAudioHeader& header, const void* samples, tGetStereoAudioStreamFcn fill,
                        tAudioVolume volume, tAudioPriority priority, tAudioPan pan, const IEventListener* listener,
                        tAudioPayload payload, tAudioOptionsFlags flags);

    /// Ends the voice; its message (unless suppressed) is posted before this
    /// returns, and its samples are no longer read.
    void StopAudio(tAudioID id, bool suppressDoneMsg);
    void StopAllAudio();
    void PauseAudio(tAudioID id);
    void ResumeAudio(tAudioID id);
    void PauseAllAudio();
    void ResumeAllAudio();
    bool IsAudioPlaying(tAudioID id) const;
    bool IsAudioPlaying() const;

    // Per-voice getters answer 0 for a voice that is not playing.
    tAudioVolume GetAudioVolume(tAudioID id) const;
    void SetAudioVolume(tAudioID id, tAudioVolume volume);
    tAudioPan GetAudioPan(tAudioID id) const;
    void SetAudioPan(tAudioID id, tAudioPan pan);
    tAudioPriority GetAudioPriority(tAudioID id) const;
    void SetAudioPriority(tAudioID id, tAudioPriority priority);
    /// Milliseconds of the voice mixed so far (pauses not counted).
    uint32_t GetAudioTime(tAudioID id) const;

    tAudioVolume GetMasterVolume() const;
    void SetMasterVolume(tAudioVolume volume);
};

}  // namespace Oskil
}  // namespace Quorvale
