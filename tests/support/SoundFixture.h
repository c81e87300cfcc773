#pragma once
// A device with a title folder, the path registry, the settings registry
// holding the sound settings (the title's values: duck 15, step 5, music 60)
// and an initialised sound player over a lock-step audio stand-in. Frame()
// runs one game frame of sound: the mixer advances, then the player and the
// sound manager (when one exists) update. Clips are written into the title's
// "Audio" folder with WriteWav / CopyClip.

#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bvtest {

class SoundTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// 16-bit mono PCM at 16 kHz: Audio/<name>.wav.
    void WriteWav(const std::string& name, const std::vector<int16_t>& samples);
    /// A clip of n samples of one value.
    void WriteWav(const std::string& name, uint32_t samples, int16_t value = 1000);
    /// Copies the file at path into the title's Audio folder as the name given.
    void CopyClip(const std::string& path, const std::string& as);
    /// The title's folder + "/" + relative.
    std::string Title(const std::string& relative) const { return tree_->Title(relative); }

    /// Advances the mix by ms, then updates the player and the manager.
    void Frame(uint32_t ms = 33);

    /// Made after the device reset, which would clear its folders.
    std::unique_ptr<DeviceTree> tree_;
};

}  // namespace bvtest
