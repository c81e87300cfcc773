#pragma once
// The clips a script made the audio stand-in start, by name, in order. Each
// clip a test installs is the 200 ms test tone copied into the title's Audio
// folder, so waiting items take a handful of frames.

#include "device/DeviceControl.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace bvtest {

/// Installs the 200 ms tone under each name (".ogg" added).
inline void InstallToneClips(const DeviceTree& tree, const std::vector<std::string>& names)
{
    const std::string tone = TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg");
    for (const std::string& n : names)
        TempDir::WriteFile(tree.Title("Audio/" + n + ".ogg"), tone);
}

/// The clip names of the StartFile calls since the last ClearAudioCalls.
inline std::vector<std::string> StartedClips()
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

class ClipsHeardTest : public SoundTest {
protected:
    void Clips(const std::vector<std::string>& names) { InstallToneClips(*tree_, names); }
    static std::vector<std::string> Started() { return StartedClips(); }
};

}  // namespace bvtest
