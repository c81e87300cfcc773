/*
 * Turns one manifest clip into file bytes. Make first looks for the clip's Key in the cache
 * folder. On a miss, Synthesise runs espeak-ng and sox inside a scratch folder, reads back what
 * sox wrote and, for WAV clips, wraps the raw samples through the WAV writer. The result is then
 * stored atomically under the same key, so later runs skip the tools.
 */
#include "tools/content/ClipMaker.h"

#include "engine/foundation/HashString.h"
#include "tools/content/FileUtil.h"
#include "tools/formats/WavWriter.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace bvcontent {

namespace {

// Raised whenever the recipe changes, so cached clips are made again.
const char kRecipe[] = "clip-recipe-1";

// Three decimals for sox time arguments: 1.5 becomes "1.500".
std::string Seconds(double s)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", s);
    return buffer;
}

// Words espeak-ng reads well: the name with its separators as spaces.
std::string Words(const ClipSpec& clip)
{
    // Any character other than a letter, a digit, a space or ' , . ? ! becomes a space:
    // "tap_the-star" reads "tap the star".
    std::string text = clip.text.empty() ? clip.name : clip.text;
    std::string out;
    for (char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                          c == '\'' || c == ',' || c == '.' || c == '?' || c == '!';
        out += keep ? c : ' ';
    }
    return out;
}

}  // namespace

std::string ClipMaker::Key(const ClipSpec& clip)
{
    // A WAV's rate is part of its recipe; the Ogg clips' keys stay as they were.
    const std::string text = std::string(kRecipe) + "|" + clip.name + "|" + clip.json +
                             (clip.wav ? "|" + std::to_string(kWavRate) : std::string());
    // 64-bit FNV-1a over "recipe|name|json", plus "|16000" only for WAV clips, printed as 16 hex
    // digits; any change to the entry or the recipe string gives a new key.
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

bool ClipMaker::Make(const ClipSpec& clip, Bytes& out, bool& fromCache, std::string& error) const
{
    fromCache = false;
    const std::string cached = cacheDir_.empty() ? std::string() : cacheDir_ + "/" + Key(clip) + (clip.wav ? ".wav" : ".ogg");
    // An empty cached file counts as missing, so the clip is made again.
    if (!cached.empty() && ReadFile(cached, out) && !out.empty()) {
        fromCache = true;
        return true;
    }
    std::error_code ignored;
    // The scratch folder carries the process id, so two runs sharing a cache do not write into the
    // same folder; it is removed whether or not synthesis worked.
    const std::string work = (cacheDir_.empty() ? fs::temp_directory_path(ignored).string() : cacheDir_) + "/work-" +
                             Key(clip) + "-" + std::to_string(::getpid());
    fs::create_directories(work, ignored);
    const bool ok = Synthesise(clip, work, out, error);
    fs::remove_all(work, ignored);
    // A failed cache write sets the message but still returns true, so the caller uses the clip
    // and does not report it.
    if (ok && !cached.empty() && !WriteFileAtomic(cached, out))
        error = "cannot write the cache file " + cached;  // the clip itself is fine
    return ok;
}

bool ClipMaker::Synthesise(const ClipSpec& clip, const std::string& work, Bytes& out, std::string& error) const
{
    const std::string rate = std::to_string(clip.wav ? kWavRate : kRate);
    const std::string encoded = work + (clip.wav ? "/clip.raw" : "/clip.ogg");
    // sox output: Ogg Vorbis, or raw 16-bit samples for the WAV writer.
    std::vector<std::string> outArgs = {"-r", rate, "-c", "1"};
    // WAV clips come out of sox as headerless signed 16-bit samples, which are wrapped below.
    if (clip.wav)
        outArgs.insert(outArgs.end(), {"-b", "16", "-e", "signed-integer", "-t", "raw"});
    else
        outArgs.insert(outArgs.end(), {"-t", "ogg"});
    outArgs.push_back(encoded);

    std::vector<std::string> sox = {"sox", "-R", "-q"};
    const uint32_t h = bv::HashString(clip.name.c_str());
    if (clip.kind == ClipSpec::kVoice) {
        const std::string speech = work + "/speech.wav";
        if (!RunTool({"espeak-ng", "-v", "en", "-s", "150", "-w", speech, Words(clip)}, error))
            return false;
        sox.push_back(speech);
        sox.insert(sox.end(), outArgs.begin(), outArgs.end());
        // pad adds length seconds of silence at the end and trim then cuts to exactly length, so
        // short speech is padded out and long speech is cut: length 2 gives pad 0 2.000 trim 0
        // 2.000.
        if (clip.length > 0)
            sox.insert(sox.end(), {"pad", "0", Seconds(clip.length), "trim", "0", Seconds(clip.length)});
    } else {
        // Tones without a length last one second.
        const double length = clip.length > 0 ? clip.length : 1.0;
        sox.insert(sox.end(), {"-n"});
        sox.insert(sox.end(), outArgs.begin(), outArgs.end());
        if (clip.kind == ClipSpec::kMusic) {
            // A slow two-note swell: music, recognisably not speech.
            const int base = 220 + int(h % 220);
            sox.insert(sox.end(), {"synth", Seconds(length), "sine", std::to_string(base) + "-" +
                                  std::to_string(base * 3 / 2), "tremolo", "3", "40", "fade", "0.05",
                                  Seconds(length), Seconds(length * 0.2), "vol", "0.4"});
        } else {
            // Effects are square tones of 500..1399 Hz that fade out over their second half.
            const int pitch = 500 + int(h % 900);
            sox.insert(sox.end(), {"synth", Seconds(length), "square", std::to_string(pitch), "fade", "0",
                                  Seconds(length), Seconds(length * 0.5), "vol", "0.3"});
        }
    }
    if (!RunTool(sox, error))
        return false;
    Bytes bytes;
    // A sox run that leaves no output file still counts as a failure.
    if (!ReadFile(encoded, bytes)) {
        error = "sox wrote nothing for " + clip.name;
        return false;
    }
    if (!clip.wav) {
        out.swap(bytes);
        return true;
    }
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8));
    out = bvformat::WavWriter::Pcm16(1, kWavRate, samples);
    return true;
}

}  // namespace bvcontent
