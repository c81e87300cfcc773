// make_monkey_script: writes the monkey's input script for a seed.
//
//   make_monkey_script --seed N --frames N [--stream N] [--out FILE]
//   make_monkey_script --seed N --kind
//
// Without --out the script goes to standard output. --kind prints the
// activity the seed is aimed at and "stays" or "roams" (whether it stays
// there), and writes no script.

#include "tools/monkey/MonkeyScript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ParseU32(const char* text, uint32_t& out)
{
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 0);
    if (text[0] == '\0' || text[0] == '-' || errno != 0 || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    out = uint32_t(v);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    uint32_t seed = 0, frames = 0, stream = 0;
    bool haveSeed = false, kind = false;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--kind") {
            kind = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && a == "--seed")
            ok = haveSeed = ParseU32(value, seed);
        else if (ok && a == "--frames")
            ok = ParseU32(value, frames);
        else if (ok && a == "--stream")
            ok = ParseU32(value, stream);
        else if (ok && a == "--out")
            out = value;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: make_monkey_script --seed N (--frames N [--stream N] [--out FILE] | --kind)\n");
            return 2;
        }
        ++i;
    }
    if (haveSeed && kind) {
        std::printf("%u %s\n", bvmonkey::MonkeyScript::ActivityOf(seed),
                    bvmonkey::MonkeyScript::Stays(seed) ? "stays" : "roams");
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!haveSeed || frames == 0) {
        std::fprintf(stderr, "make_monkey_script: --seed and --frames are needed\n");
        return 2;
    }
    bvmonkey::MonkeyScript script(seed, stream);
    const std::string text = script.Write(frames);
    FILE* f = out.empty() ? stdout : std::fopen(out.c_str(), "w");
    if (f == nullptr) {
        std::fprintf(stderr, "make_monkey_script: cannot write %s\n", out.c_str());
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = f == stdout ? std::fflush(f) == 0 : std::fclose(f) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "make_monkey_script: cannot write %s\n", out.empty() ? "the script" : out.c_str());
        return 1;
    }
    return 0;
}
