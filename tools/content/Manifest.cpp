/*
 * Parses the manifest JSON into the spec lists with nlohmann::json. Each field's type and range is
 * checked, and each fault adds one message to errors_ instead of stopping, so one run reports
 * every problem. Parse resets the manifest, reads animations, clips, fonts, textures and models in
 * that order, and last rejects fonts listed twice. A value that fails its check is replaced by a
 * fallback so reading can go on. The lookups, PointNames, RectNames and ClipPath then serve the
 * generator from the parsed lists.
 */
#include "tools/content/Manifest.h"

#include "engine/foundation/HashString.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace bvcontent {

namespace {

using nlohmann::json;

// Collects one message per fault and keeps reading, so one run names them all.
struct Reader {
    std::vector<std::string>& errors;

    void Fail(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

    bool Object(const json& j, const std::string& where)
    {
        if (j.is_object())
            return true;
        Fail(where, "expected an object");
        return false;
    }
    // On a wrong type or a value outside lo..hi, the fault is recorded and lo is returned, so the
    // caller still stores a value in range; for example, 0 frames with lo 1 gives 1.
    int Int(const json& j, const std::string& where, int lo, int hi)
    {
        if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi) {
            Fail(where, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return lo;
        }
        return int(j.get<int64_t>());
    }
    // Always returns exactly n numbers: n zeros when the value is not an array of n, and lo in
    // place of each bad element, so callers may read v[0] and v[1] without checking.
    std::vector<int> Ints(const json& j, const std::string& where, size_t n, int lo, int hi)
    {
        std::vector<int> out;
        if (!j.is_array() || j.size() != n) {
            Fail(where, "expected " + std::to_string(n) + " numbers");
            return std::vector<int>(n, 0);
        }
        for (size_t i = 0; i < n; ++i)
            out.push_back(Int(j[i], where, lo, hi));
        return out;
    }
    std::string String(const json& j, const std::string& where)
    {
        if (!j.is_string() || j.get<std::string>().empty()) {
            Fail(where, "expected a name");
            return std::string();
        }
        return j.get<std::string>();
    }
    // Reports each key not in known; it is called only on values already checked as objects.
    void Keys(const json& j, const std::string& where, std::initializer_list<const char*> known)
    {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || it.key() == k;
            if (!ok)
                Fail(where, "unknown key \"" + it.key() + "\"");
        }
    }
};

// 16-bit coordinates of the file records.
constexpr int kCoord = 32767;

// Fills a SequenceSpec, keeping its defaults for absent keys; a non-object entry gives a sequence
// of that name with all defaults.
SequenceSpec ReadSequence(Reader& r, const std::string& name, const json& j, const std::string& where)
{
    SequenceSpec s;
    s.name = name;
    if (!r.Object(j, where))
        return s;
    r.Keys(j, where, {"frames", "size", "offset", "points", "rects", "callbacks", "defaults", "blank"});
    // frames is read before blank and callbacks, whatever the key order in the text, because both
    // check their frame numbers against it.
    if (j.contains("frames"))
        s.frames = uint32_t(r.Int(j["frames"], where + ".frames", 1, 65535));
    if (j.contains("size")) {
        const std::vector<int> v = r.Ints(j["size"], where + ".size", 2, 1, 2048);
        s.width = v[0];
        s.height = v[1];
    }
    if (j.contains("offset")) {
        const std::vector<int> v = r.Ints(j["offset"], where + ".offset", 2, -kCoord, kCoord);
        s.offsetX = v[0];
        s.offsetY = v[1];
    }
    if (j.contains("defaults")) {
        if (j["defaults"].is_boolean())
            s.defaults = j["defaults"].get<bool>();
        else
            r.Fail(where + ".defaults", "expected true or false");
    }
    if (j.contains("blank")) {
        if (!j["blank"].is_array())
            r.Fail(where + ".blank", "expected a list of frames");
        else
            for (const json& f : j["blank"]) {
                // 65534 is the last frame of the longest allowed sequence (65535 frames); the
                // check below narrows the range to this sequence, so with 4 frames a blank frame
                // of 4 fails and 3 is kept.
                const int frame = r.Int(f, where + ".blank", 0, 65534);
                if (uint32_t(frame) >= s.frames)
                    r.Fail(where + ".blank", "frame " + std::to_string(frame) + " is not a frame of the sequence");
                else
                    s.blank.insert(uint32_t(frame));
            }
    }
    // A point needs two coordinates and a rectangle four; one named Origin, Hotspot0 or _bounds
    // takes the place of that default in PointNames and RectNames.
    if (j.contains("points") && r.Object(j["points"], where + ".points"))
        for (auto it = j["points"].begin(); it != j["points"].end(); ++it)
            s.points[it.key()] = r.Ints(it.value(), where + ".points." + it.key(), 2, -kCoord, kCoord);
    if (j.contains("rects") && r.Object(j["rects"], where + ".rects"))
        for (auto it = j["rects"].begin(); it != j["rects"].end(); ++it)
            s.rects[it.key()] = r.Ints(it.value(), where + ".rects." + it.key(), 4, -kCoord, kCoord);
    if (j.contains("callbacks") && r.Object(j["callbacks"], where + ".callbacks"))
        for (auto it = j["callbacks"].begin(); it != j["callbacks"].end(); ++it) {
            const std::string w = where + ".callbacks." + it.key();
            SequenceSpec::Callback c;
            // A series known to the code only by its hash is written "0x...".
            if (it.key().rfind("0x", 0) == 0) {
                char* end = nullptr;
                // For "0x1A2B", strtoull parses "1A2B" as hex; "0x" alone, trailing non-hex text
                // such as "0x12g", or a value above 32 bits is a fault.
                const unsigned long long hash = std::strtoull(it.key().c_str() + 2, &end, 16);
                if (it.key().size() == 2 || *end != '\0' || hash > 0xFFFFFFFFull)
                    r.Fail(w, "expected a 32-bit hash after 0x");
                c.seriesHash = uint32_t(hash);
            } else {
                c.series = it.key();
                // Either way, seriesHash is set: a named series gets it from bv::HashString.
                c.seriesHash = bv::HashString(c.series.c_str());
            }
            if (!r.Object(it.value(), w))
                continue;
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                // strtoul runs before the digit check, but its result counts only once the key is
                // all digits and below the frame count: "02" is frame 2, while "-1" or "" fails.
                const uint32_t frame = uint32_t(std::strtoul(f.key().c_str(), nullptr, 10));
                if (f.key().empty() || f.key().find_first_not_of("0123456789") != std::string::npos ||
                    frame >= s.frames) {
                    r.Fail(w, "frame \"" + f.key() + "\" is not a frame of the sequence");
                    continue;
                }
                // A string is kept as text, for the check, and as its hash; an unsigned number is
                // the value itself, and a negative or fractional number is rejected.
                if (f.value().is_string()) {
                    c.names[frame] = f.value().get<std::string>();
                    c.values[frame] = bv::HashString(c.names[frame].c_str());
                } else if (f.value().is_number_unsigned()) {
                    c.values[frame] = f.value().get<uint32_t>();
                } else {
                    r.Fail(w + "." + f.key(), "expected a name or a value");
                }
            }
            s.callbacks.push_back(c);
        }
    return s;
}

}  // namespace

bool Manifest::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors_.assign(1, path + ": cannot be read");
        return false;
    }
    return Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Parse starts from an empty Manifest, so a second call keeps no lists or messages from the first.
// A JSON syntax error is the one fault that stops the reading at once.
bool Manifest::Parse(const std::string& text)
{
    *this = Manifest();
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        errors_.push_back(std::string("not JSON: ") + e.what());
        return false;
    }
    Reader r{errors_};
    if (!r.Object(root, "manifest"))
        return false;
    r.Keys(root, "manifest", {"animations", "clips", "fonts", "textures", "models", "comment"});

    if (root.contains("animations") && r.Object(root["animations"], "animations"))
        for (auto it = root["animations"].begin(); it != root["animations"].end(); ++it) {
            const std::string where = "animations." + it.key();
            AnimationSpec a;
            a.name = it.key();
            // Dumped before the object check, so even a malformed entry gets its json text.
            a.json = it.value().dump();
            if (!r.Object(it.value(), where))
                continue;
            const json& j = it.value();
            r.Keys(j, where, {"layers", "storage", "sequences"});
            if (j.contains("layers")) {
                if (!j["layers"].is_array() || j["layers"].empty() || j["layers"].size() > 255)
                    r.Fail(where + ".layers", "expected a list of 1 to 255 layers");
                else
                    for (const json& l : j["layers"]) {
                        LayerSpec layer;
                        if (!r.Object(l, where + ".layers"))
                            continue;
                        layer.name = r.String(l.value("name", json()), where + ".layers.name");
                        if (l.contains("depth")) {
                            // The depth is stored as 16.16 fixed point: 1.5 becomes 98304 (1.5 ×
                            // 65536). The bound below 32767 keeps the largest result, 32767 ×
                            // 65536 = 2147418112, inside int32_t.
                            if (l["depth"].is_number() && std::fabs(l["depth"].get<double>()) < 32767.0)
                                layer.depth = int32_t(std::lround(l["depth"].get<double>() * 65536.0));
                            else
                                r.Fail(where + ".layers.depth", "expected a number below 32767");
                        }
                        a.layers.push_back(layer);
                    }
            }
            if (j.contains("storage")) {
                // A non-string storage becomes "?", so it fails the same check with the same
                // message; an absent one stays empty.
                a.storage = j["storage"].is_string() ? j["storage"].get<std::string>() : "?";
                if (a.storage != "resident" && a.storage != "streamed")
                    r.Fail(where + ".storage", "expected \"resident\" or \"streamed\"");
            }
            // Sequences follow nlohmann::json's key order, which for its default object type is
            // sorted by name.
            if (!j.contains("sequences") || !j["sequences"].is_object() || j["sequences"].empty())
                r.Fail(where, "needs at least one sequence");
            else
                for (auto s = j["sequences"].begin(); s != j["sequences"].end(); ++s)
                    a.sequences.push_back(ReadSequence(r, s.key(), s.value(), where + "." + s.key()));
            animations.push_back(a);
        }

    if (root.contains("clips") && r.Object(root["clips"], "clips"))
        for (auto it = root["clips"].begin(); it != root["clips"].end(); ++it) {
            const std::string where = "clips." + it.key();
            ClipSpec c;
            c.name = it.key();
            c.json = it.value().dump();
            if (!r.Object(it.value(), where))
                continue;
            const json& j = it.value();
            r.Keys(j, where, {"kind", "length", "format", "text"});
            // kind has no default: a missing or unknown kind is a fault and leaves kEffect.
            const std::string kind = j.value("kind", std::string());
            if (kind == "voice")
                c.kind = ClipSpec::kVoice;
            else if (kind == "effect")
                c.kind = ClipSpec::kEffect;
            else if (kind == "music")
                c.kind = ClipSpec::kMusic;
            else
                r.Fail(where + ".kind", "expected \"voice\", \"effect\" or \"music\"");
            // Without length the clip keeps 0; a given length must lie in (0, 600] seconds, so 0
            // or 601 fails.
            if (j.contains("length")) {
                if (j["length"].is_number() && j["length"].get<double>() > 0 && j["length"].get<double>() <= 600)
                    c.length = j["length"].get<double>();
                else
                    r.Fail(where + ".length", "expected seconds above 0, at most 600");
            }
            // format defaults to "ogg"; an unknown format is a fault and leaves wav false.
            const std::string format = j.value("format", std::string("ogg"));
            if (format != "ogg" && format != "wav")
                r.Fail(where + ".format", "expected \"ogg\" or \"wav\"");
            c.wav = format == "wav";
            c.text = j.value("text", std::string());
            clips.push_back(c);
        }

    // Unlike the other kinds, fonts are a list, so one name may appear with several sizes; the
    // same name and size twice is caught at the end.
    if (root.contains("fonts")) {
        if (!root["fonts"].is_array())
            r.Fail("fonts", "expected a list");
        else
            for (const json& f : root["fonts"]) {
                FontSpec font;
                if (!r.Object(f, "fonts"))
                    continue;
                r.Keys(f, "fonts", {"name", "size"});
                font.name = r.String(f.value("name", json()), "fonts.name");
                // size is required, from 5 to 200; the message names the font, with an empty name
                // when the name failed.
                font.size = uint32_t(r.Int(f.value("size", json()), "fonts." + font.name + ".size", 5, 200));
                fonts.push_back(font);
            }
    }

    if (root.contains("textures") && r.Object(root["textures"], "textures"))
        for (auto it = root["textures"].begin(); it != root["textures"].end(); ++it) {
            TextureSpec t;
            t.name = it.key();
            const std::string where = "textures." + it.key();
            if (!r.Object(it.value(), where))
                continue;
            r.Keys(it.value(), where, {"size"});
            // A texture must give its size; without one, Ints records a fault and both sides
            // become 0.
            const std::vector<int> v = r.Ints(it.value().value("size", json()), where + ".size", 2, 1, 2048);
            t.width = v[0];
            t.height = v[1];
            textures.push_back(t);
        }

    if (root.contains("models") && r.Object(root["models"], "models"))
        for (auto it = root["models"].begin(); it != root["models"].end(); ++it) {
            ModelSpec m;
            m.name = it.key();
            const std::string where = "models." + it.key();
            if (!r.Object(it.value(), where))
                continue;
            const json& j = it.value();
            r.Keys(j, where, {"quad", "material", "sequences"});
            // quad is required, each side from 1 to 4096; so is material, and each sequence's
            // value is its frame count, from 1 to 255.
            const std::vector<int> v = r.Ints(j.value("quad", json()), where + ".quad", 2, 1, 4096);
            m.width = v[0];
            m.height = v[1];
            m.material = r.String(j.value("material", json()), where + ".material");
            if (!j.contains("sequences") || !j["sequences"].is_object() || j["sequences"].empty())
                r.Fail(where, "needs at least one sequence");
            else
                for (auto s = j["sequences"].begin(); s != j["sequences"].end(); ++s)
                    m.sequences.emplace_back(s.key(),
                                             uint32_t(r.Int(s.value(), where + ".sequences." + s.key(), 1, 255)));
            models.push_back(m);
        }

    // Names are unique within a kind: the loaders find files by name alone.
    std::set<std::string> fontNames;
    // Only fonts need this check, because the other kinds are keys of a JSON object, which holds
    // each key once. Name and size are joined as in the file name, so Debug at 7 gives "Debug_7".
    for (const FontSpec& f : fonts)
        if (!fontNames.insert(f.name + "_" + std::to_string(f.size)).second)
            r.Fail("fonts", f.name + " size " + std::to_string(f.size) + " is listed twice");
    return errors_.empty();
}

// Each lookup is a linear scan returning the first match; the pointer points into the list and
// stays valid until that list changes.
const AnimationSpec* Manifest::FindAnimation(const std::string& name) const
{
    for (const AnimationSpec& a : animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

const ClipSpec* Manifest::FindClip(const std::string& name) const
{
    for (const ClipSpec& c : clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

const ModelSpec* Manifest::FindModel(const std::string& name) const
{
    for (const ModelSpec& m : models)
        if (m.name == name)
            return &m;
    return nullptr;
}

bool Manifest::HasFont(const std::string& name, uint32_t size) const
{
    for (const FontSpec& f : fonts)
        if (f.name == name && f.size == size)
            return true;
    return false;
}

bool Manifest::HasTexture(const std::string& name) const
{
    for (const TextureSpec& t : textures)
        if (t.name == name)
            return true;
    return false;
}

// Origin comes first unless defaults is off or the sequence names its own Origin, which then takes
// its place in sorted map order; for example, points {Tip} give Origin, Tip.
std::vector<std::string> Manifest::PointNames(const SequenceSpec& s)
{
    std::vector<std::string> names;
    if (s.defaults && s.points.count("Origin") == 0)
        names.push_back("Origin");
    for (const auto& p : s.points)
        names.push_back(p.first);
    return names;
}

// The defaults Hotspot0 then _bounds come first, each left out when the sequence defines it or
// turns defaults off; the manifest's rectangles follow in sorted order.
std::vector<std::string> Manifest::RectNames(const SequenceSpec& s)
{
    std::vector<std::string> names;
    if (s.defaults)
        for (const char* d : {"Hotspot0", "_bounds"})
            if (s.rects.count(d) == 0)
                names.push_back(d);
    for (const auto& r : s.rects)
        names.push_back(r.first);
    return names;
}

std::string Manifest::ClipPath(const ClipSpec& clip)
{
    // The player adds the extension only to a name that does not hold it
    // ("SFX_Shimmer.ogg" is the file's whole name).
    const std::string extension = clip.wav ? ".wav" : ".ogg";
    // The extension may stand anywhere in the name: "Boom" becomes "Boom.ogg", while
    // "SFX_Shimmer.ogg" is kept as is.
    const std::string file = clip.name.find(extension) == std::string::npos ? clip.name + extension : clip.name;
    // A WAV clip goes to Audio/Memory whatever its kind; Ogg clips are placed by kind, with
    // effects taking the default branch.
    if (clip.wav)
        return "Audio/Memory/" + file;
    switch (clip.kind) {
    case ClipSpec::kVoice:
        return "Audio/Dialogue/" + file;
    case ClipSpec::kMusic:
        return "Audio/Music/" + file;
    default:
        return "Audio/SFX/" + file;
    }
}

}  // namespace bvcontent
