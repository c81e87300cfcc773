// Ogg Vorbis clips from arbitrary bytes through the audio stand-in: the input
// is written as a clip, started once by its name under the resource path and
// looping by its full path, and the lock-step mixer decodes both for a
// while, with the voices paused, resumed, panned and turned down on the way
// and stopped at the end. A clip the stand-in refuses gives no voice.

#include "device/CAudioMPI.h"
#include "device/DeviceControl.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// libvorbisfile 1.3.7 leaks 8 bytes when it refuses some damaged streams,
// even when the caller only opens and clears: not ours to fix.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::Reset(device::ClockMode::Virtual);
    device::TeeDebugOutput(false);
    device::SetAudioClock(device::AudioClock::LockStep);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Quorvale::Oskil;
    static bvfuzz::FuzzInputFile input("oggfuzz", "clip.ogg");
    const std::string& path = input.Write(data, size);
    {
        CAudioMPI audio;
        audio.SetAudioResourcePath(input.Folder());
        const tAudioID once = audio.StartAudio("clip.ogg", 100, 1, 0, nullptr, 1, 0);
        const tAudioID looped = audio.StartAudio(path, 60, 2, -40, nullptr, 2, kAudioOptionsLooped);
        // Both starts read the same bytes: both are taken or both refused.
        if ((once == kNoAudioID) != (looped == kNoAudioID))
            std::abort();
        for (uint32_t step = 0; step < 12; ++step) {
            device::AdvanceAudio(35);
            if (step == 3)
                audio.PauseAudio(looped);
            if (step == 5)
                audio.ResumeAudio(looped);
            audio.SetAudioPan(once, tAudioPan(int(step) * 20 - 100));
            audio.SetAudioVolume(looped, tAudioVolume(100 - step * 8));
        }
        audio.StopAllAudio();
        if (audio.IsAudioPlaying())
            std::abort();
    }
    device::ClearAudioCalls();
    return 0;
}
