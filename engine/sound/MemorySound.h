#pragma once
// A clip whose samples sit in memory in a SoundBuffer shared with every other
// sound of that clip: a resident sound of a sound group when one has the
// name, else read from name + ".wav" in the audio folders. The samples go to
// the platform as 16 kHz mono 16-bit, whatever the file declared.

#include "engine/sound/Sound.h"

#include <string>

namespace bv {

class SoundBuffer;

class MemorySound : public Sound {
public:
    explicit MemorySound(bool bind);
    MemorySound(const std::string& name, bool bind);
    /// Shares the other sound's buffer.
    MemorySound(const MemorySound& other);
    /// Releases its buffer reference after dealing with the voice; a voice
    /// left playing keeps the samples alive through the sound player.
    ~MemorySound() override;

    Sound* Copy() override;
    bool Play() override;
    /// Stops the sound and gives it the new clip's buffer, or none.
    virtual void Load(const std::string& name);

    /// Null when the sound has no samples.
    SoundBuffer* GetBuffer() const { return m_pBuffer; }

private:
    void ReleaseBuffer();

    SoundBuffer* m_pBuffer;
};

}  // namespace bv
