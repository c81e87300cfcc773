#pragma once
// The clips a script made the audio stand-in start, by name, in order, and
// whether any two overlapped. Each named clip is the 200 ms test tone copied
// into the title's Audio folder, so waiting items take a handful of frames.

#include "device/DeviceControl.h"
#include "tests/support/SoundFixture.h"

#include <string>
#include <vector>

namespace bvtest {

class ClipsHeardTest : public SoundTest {
protected:
    /// Installs the 200 ms tone under each name (".ogg" added).
    void Clips(const std::vector<std::string>& names)
    {
        for (const std::string& n : names)
            CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg", n + ".ogg");
    }

    /// The clip names of the StartFile calls since the last ClearAudioCalls.
    static std::vector<std::string> Started()
    {
        std::vector<std::string> names;
        for (const device::AudioCall& c : device::AudioCalls()) {
            if (c.kind != device::AudioCall::StartFile)
                continue;
            std::string n = c.path.substr(c.path.find_last_of('/') + 1);
            names.push_back(n.substr(0, n.rfind(".ogg")));
        }
        return names;
    }
};

}  // namespace bvtest
