#pragma once
// What the tile-animation harnesses share: a scratch folder for the two
// files, a GL context on llvmpipe (uploads and draws are real), and one
// walk over everything an animation offers.

#include "device/OskilOpenGLConfig.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace animfuzz {

/// The scratch folder with the control file "input.anim" and the texture
/// file "input.tex" beside it; made by the first call, which names the
/// folder (Initialize makes it), and removed at exit.
inline bvfuzz::FuzzInputFile& Input(const char* tag = "animfuzz")
{
    static bvfuzz::FuzzInputFile input(tag, "input.anim");
    return input;
}

/// The name the data is loaded by: the two files' path without extension.
inline const std::string& Name()
{
    static const std::string name = Input().Folder() + "/input";
    return name;
}

inline void WriteControl(const uint8_t* data, size_t size) { Input().Write(data, size); }
inline void WriteTexture(const uint8_t* data, size_t size) { Input().WriteSibling("input.tex", data, size); }

/// Quiet output, the scratch folder and a current GL context.
inline void Initialize(const char* tag)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    (void)Input(tag);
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
