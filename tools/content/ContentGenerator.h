#pragma once
// Writes the placeholder title folder from a manifest, in the layout the
// path registry searches: AnimData/<name>.anim + .tex, Fonts/<name>_<size>
// .fdata + .ftex, Models/<name>.mmd, Textures/<name>.tex, and the clips in
// Audio/Dialogue, Audio/Music, Audio/SFX (Ogg) and Audio/Memory (WAV).
//
// Pictures are flat colours chosen per asset and sequence, labelled with the
// asset and sequence names and the frame number in the built-in tiny font.
// Every file goes through the one writer of its format (tools/formats), so
// what is generated is exactly what the tests' builders write.
//
// Output is deterministic: the same manifest gives the same bytes. A file
// whose bytes are unchanged is not rewritten; clips come from the cache when
// their manifest entry is unchanged; files of the folder that the manifest no
// longer names are removed (only in a folder this generator made, marked by
// the file ".placeholder-content").

#include "tools/content/Manifest.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace bvcontent {

class ContentGenerator {
public:
    typedef std::vector<uint8_t> Bytes;

    struct Options {
        std::string outDir;
        std::string cacheDir;  ///< empty: clips are made every time
        unsigned jobs = 1;
        std::ostream* progress = nullptr;  ///< one line per asset; null: quiet
    };
    struct Report {
        size_t written = 0;
        size_t unchanged = 0;
        size_t removed = 0;
        size_t clipsMade = 0;
        size_t clipsCached = 0;
        std::vector<std::string> errors;
    };

    /// The marker file naming a folder as generated.
    static constexpr const char* kMarker = ".placeholder-content";

    ContentGenerator(const Manifest& manifest, Options options) : manifest_(manifest), options_(std::move(options)) {}

    /// Writes the folder; false when an asset could not be made or written
    /// (the rest is still written; the report names every failure).
    bool Run(Report& report);

    /// The files of one asset, by path relative to the title folder.
    struct File {
        std::string path;
        Bytes bytes;
    };
    static std::vector<File> BuildAnimation(const AnimationSpec& desc);
    static std::vector<File> BuildFont(const FontSpec& desc);
    static std::vector<File> BuildTexture(const TextureSpec& desc);
    static std::vector<File> BuildModel(const ModelSpec& desc);

private:
    const Manifest& manifest_;
    Options options_;
};

}  // namespace bvcontent
