#pragma once
// The audio service's one process-wide mixer, behind every CAudioMPI object:
// voices, the mixer thread, the clock modes, the output sinks and the call
// log. Internal to the stand-in; CAudioMPI.cpp and the control functions of
// DeviceControl.h are its only callers.

#include "device/CAudioMPI.h"
#include "device/DeviceControl.h"

#include <string>

namespace device {

class AudioMixer {
public:
    /// Starts the mixer thread on first use; it runs until the process ends.
    static AudioMixer& Instance();
    /// Null until Instance() was first called.
    static AudioMixer* Existing();

    struct Start {
        /// The CAudioMPI object that started the voice.
        const void* owner;
        const Quorvale::Oskil::IEventListener* listener;
        uint8_t volume;
        uint8_t priority;
        int8_t pan;
        uint32_t payload;
        uint32_t flags;
    };
    /// Each returns the new voice or kNoAudioID. The log records the call.
    uint32_t StartFile(const std::string& path, const Start& start);
    uint32_t StartMemory(const Quorvale::Oskil::tAudioHeader& header, const void* samples, bool hasFill,
                         const Start& start);

    void Stop(uint32_t id, bool suppressMessage);
    void StopAll();
    void Pause(uint32_t id, bool pause);
    void PauseAll(bool pause);

    enum class Field : uint8_t { Volume, Pan, Priority };
    /// 0 for a voice that is not playing.
    int32_t Get(uint32_t id, Field field) const;
    void Set(uint32_t id, Field field, int32_t value);
    bool IsPlaying(uint32_t id) const;
    bool IsAnyPlaying() const;
    uint32_t TimeMs(uint32_t id) const;
    uint8_t MasterVolume() const;
    void SetMasterVolume(uint8_t volume);

    void SetDefaultListener(const Quorvale::Oskil::IEventListener* listener, const void* owner);
    /// No listener given through owner (default or per voice) is told any
    /// more; its voices play on. Returns when no message is being posted.
    void ForgetOwner(const void* owner);
    const Quorvale::Oskil::IEventListener* DefaultListener() const;
    void SetResourcePath(const std::string& path);
    std::string ResourcePath() const;

    // DeviceControl.h
    void Reset(AudioClock clock);
    void SetClock(AudioClock clock);
    AudioClock Clock() const;
    void Advance(uint32_t ms);
    uint32_t ReadOutput(int16_t* out, uint32_t frames);
    void SetVoiceLimit(uint32_t voices);
    uint32_t VoiceCount() const;
    void KeepOutput(bool keep);
    std::vector<int16_t> TakeOutput();
    bool StartCapture(const std::string& path);
    void StopCapture();
    std::vector<AudioCall> Calls() const;
    void ClearCalls();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

private:
    AudioMixer();
    ~AudioMixer();
    struct State;
    State* state_;
};

}  // namespace device
