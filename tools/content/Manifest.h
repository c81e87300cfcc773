#pragma once
// The placeholder-content manifest (content/manifest.json): every asset the
// built code loads, by the exact name the code uses. Read with nlohmann::json;
// a malformed manifest gives false and one message per fault.
//
//   {
//     "animations": { "<name>": {
//         "layers": [{"name": "Main", "depth": 0}],        optional (depth hints, 16.16 as a number)
//         "storage": "resident" | "streamed",               optional (default: resident unless large)
//         "sequences": { "<name>": {
//             "frames": 4, "size": [w, h], "offset": [x, y],
//             "points": {"<name>": [x, y]}, "rects": {"<name>": [l, t, r, b]},
//             "callbacks": {"<series name>" or "0x<hash>": {"<frame>": "<clip name>" or value}},
//             "defaults": true,                             false: no Origin / Hotspot0 / _bounds
//             "blank": [0] } } } },                          frames drawn fully transparent
//     "clips":    { "<name>": {"kind": "voice" | "effect" | "music", "length": seconds,
//                              "format": "ogg" | "wav", "text": "spoken words"} },
//     "fonts":    [ {"name": "Debug", "size": 7} ],
//     "textures": { "<name>": {"size": [w, h]} },
//     "models":   { "<name>": {"quad": [w, h], "material": "<name>", "sequences": {"<name>": frames}} }
//   }
//
// Every sequence gets, unless "defaults" is false, the point "Origin" at its
// offset and the rectangles "Hotspot0" and "_bounds" covering its tiles on
// every frame; the manifest's own points and rectangles of those names
// replace them.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bvcontent {

struct SequenceSpec {
    std::string name;
    uint32_t frames = 1;
    int width = 32;
    int height = 32;
    int offsetX = 0;
    int offsetY = 0;
    bool defaults = true;
    std::set<uint32_t> blank;  ///< frames drawn empty (a notice at rest, say)
    std::map<std::string, std::vector<int>> points;  ///< x, y
    std::map<std::string, std::vector<int>> rects;   ///< left, top, right, bottom
    struct Callback {
        std::string series;       ///< the name, or empty when only the hash is known
        uint32_t seriesHash = 0;
        std::map<uint32_t, uint32_t> values;  ///< frame -> value (hash of a name)
        std::map<uint32_t, std::string> names;  ///< frame -> the name given, for the check
    };
    std::vector<Callback> callbacks;
};

struct LayerSpec {
    std::string name;
    int32_t depth = 0;  ///< 16.16
};

struct AnimationSpec {
    std::string name;
    std::vector<LayerSpec> layers;
    std::string storage;  ///< "", "resident" or "streamed"
    std::vector<SequenceSpec> sequences;
    std::string json;  ///< the entry as written, for the cache key
};

struct ClipSpec {
    enum Kind { kVoice, kEffect, kMusic };
    std::string name;
    Kind kind = kEffect;
    double length = 0;  ///< seconds; 0: the natural length (voice) or 1 s
    bool wav = false;   ///< in-memory WAV instead of streamed Ogg
    std::string text;   ///< voice: the words spoken (default: the name)
    std::string json;
};

struct FontSpec {
    std::string name;
    uint32_t size = 0;
};

struct TextureSpec {
    std::string name;
    int width = 0;
    int height = 0;
};

struct ModelSpec {
    std::string name;
    int width = 2;
    int height = 2;
    std::string material;
    std::vector<std::pair<std::string, uint32_t>> sequences;  ///< name, frames
};

class Manifest {
public:
    /// Parses the text; false (with the messages in Errors()) when it is not
    /// a manifest.
    bool Parse(const std::string& text);
    bool Load(const std::string& path);
    const std::vector<std::string>& Errors() const { return errors_; }

    std::vector<AnimationSpec> animations;
    std::vector<ClipSpec> clips;
    std::vector<FontSpec> fonts;
    std::vector<TextureSpec> textures;
    std::vector<ModelSpec> models;

    const AnimationSpec* FindAnimation(const std::string& name) const;
    const ClipSpec* FindClip(const std::string& name) const;
    const ModelSpec* FindModel(const std::string& name) const;
    bool HasFont(const std::string& name, uint32_t size) const;
    bool HasTexture(const std::string& name) const;

    /// Point and rectangle series a sequence ends up with (defaults included).
    static std::vector<std::string> PointNames(const SequenceSpec& s);
    static std::vector<std::string> RectNames(const SequenceSpec& s);

    /// Folder (relative to the title folder) and file name of a clip.
    static std::string ClipPath(const ClipSpec& clip);

private:
    std::vector<std::string> errors_;
};

}  // namespace bvcontent
