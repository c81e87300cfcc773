#pragma once
// What the tile-animation harnesses share: a scratch folder for the two
// files, a GL context on llvmpipe (uploads and draws are real), and one
// walk over everything an animation offers.

#include "device/DeviceControl.h"
#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace animfuzz {

/// The data is looked up by this name in the working folder.
static const char* const kName = "input";

inline std::string& Folder()
{
    static std::string folder;
    return folder;
}

inline std::string Path(const char* extension) { return std::string(kName) + extension; }

inline void WriteFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

/// Quiet output, a scratch working folder and a current GL context.
inline void Initialize(const char* tag)
{
    device::TeeDebugOutput(false);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    const char* base = std::getenv("TMPDIR");
    Folder() = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/" + tag + "-XXXXXX";
    if (::mkdtemp(&Folder()[0]) == nullptr || ::chdir(Folder().c_str()) != 0)
        std::abort();
    static Quorvale::Oskil::OskilOpenGLConfig* gl = new Quorvale::Oskil::OskilOpenGLConfig(2, 14);
    (void)gl;
}

/// Plays every sequence of the data (at most 8), forward and backward, and
/// for each of its frames (at most 16) updates, draws, hit-tests and reads
/// the named series.
inline void Exercise(bv::TileAnimData& data)
{
    bv::AnimationEngine engine;
    bv::TileAnimation anim(&data);
    engine.AddAnimation(&anim);
    anim.SetPosition(bv::Fixed(40), bv::Fixed(40), bv::Fixed(1));
    const uint32_t sequences = data.GetNumSequences() < 8 ? data.GetNumSequences() : 8;
    for (uint32_t s = 0; s <= sequences; ++s) {
        const bv::AnimFile::SequenceEntry* entry = data.GetSequenceEntry(s);
        const uint32_t hash = entry != nullptr ? entry->nameHash : 1u;
        for (int32_t start : {0, -1}) {
            anim.Play(hash, start);
            anim.SetAnchor(bv::HashString("Origin"));
            const uint32_t frames = anim.GetTotalFrames() < 16 ? anim.GetTotalFrames() : 16;
            for (uint32_t f = 0; f <= frames; ++f) {
                engine.Update(100);
                engine.Draw();
                anim.Draw();
                (void)anim.HitTest(bv::Vector2(bv::Fixed(44), bv::Fixed(44)));
                (void)anim.GetCellBoundingRect();
                (void)anim.GetCallback(bv::HashString("Step"));
                if (entry != nullptr) {
                    for (uint32_t i = 0; i < entry->callbackSeriesCount; ++i)
                        (void)data.GetCallbackValue(s, i, f);
                    (void)anim.GetPoint(bv::HashString("Origin"), int(f), hash);
                    (void)anim.GetRect(bv::AnimInfo::kBounds, int(f), hash);
                }
            }
        }
    }
    anim.UnloadOffscreenResources();
    engine.RemoveAnimation(&anim);
}

}  // namespace animfuzz
