#pragma once
// Makes one placeholder clip: a voice clip is its words (default: its name)
// spoken by espeak-ng, music and effects are short tones synthesised by sox;
// streamed clips are encoded as Ogg Vorbis by sox, in-memory clips as 16-bit
// PCM WAV through the shared WAV writer. sox runs in repeatable mode (-R), so
// the same clip gives the same bytes. Results are cached by a key of the
// clip's manifest entry: a second run copies the cached bytes instead of
// running the tools again.

#include "tools/content/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvcontent {

class ClipMaker {
public:
    typedef std::vector<uint8_t> Bytes;
    static constexpr uint32_t kRate = 22050;     ///< Ogg Vorbis clips
    static constexpr uint32_t kWavRate = 16000;  ///< WAV clips: the memory sounds' own rate

    /// cacheDir: where made clips are kept (created if needed; empty: no cache).
    explicit ClipMaker(std::string cacheDir) : cacheDir_(std::move(cacheDir)) {}

    /// The clip's file bytes. fromCache tells whether the tools ran. False
    /// with a message when a tool is missing or fails.
    bool Make(const ClipSpec& clip, Bytes& out, bool& fromCache, std::string& error) const;

    /// The cache key of a clip: its name, kind and manifest entry, and the
    /// version of the recipe below.
    static std::string Key(const ClipSpec& clip);

private:
    bool Synthesise(const ClipSpec& clip, const std::string& work, Bytes& out, std::string& error) const;

    std::string cacheDir_;
};

}  // namespace bvcontent
