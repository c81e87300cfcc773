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

/// Every accessor of the current frame: a 4 x 4 grid of hit tests across the
/// current bounds and a little past them, each point, rectangle and callback
/// series of sequence s (by name, and by record for the current frame; a hit
/// test inside each rectangle), and each layer's switches. frame is the frame
/// number asked by name (it may be one past the sequence). Returns a sum that
/// keeps the reads alive.
inline uint32_t Probe(bv::TileAnimData& data, bv::TileAnimation& anim, uint32_t s, int frame, uint32_t hash)
{
    uint32_t sum = 0;
    const bv::Rectangle bounds = anim.GetRect(bv::AnimInfo::kBounds, -1, hash);
    const bv::Fixed width = bounds.right - bounds.left;
    const bv::Fixed height = bounds.bottom - bounds.top;
    for (int i = -1; i <= 5; i += 2)
        for (int j = -1; j <= 5; j += 2) {
            const bv::Vector2 p(bounds.left + width * bv::Fixed(i) / bv::Fixed(4),
                                bounds.top + height * bv::Fixed(j) / bv::Fixed(4));
            sum += uint32_t(anim.HitTest(p)) + uint32_t(anim.HitTestBounds(p)) + uint32_t(anim.IsPointInFrameTiles(&p));
        }
    sum += uint32_t(anim.IsOnScreen(bv::Rectangle(bv::Fixed(0), bv::Fixed(0), bv::Fixed(320), bv::Fixed(240))));
    sum += uint32_t(anim.GetCellBoundingRect().right.raw);

    const bv::AnimFile::SequenceEntry* entry = data.GetSequenceEntry(s);
    const bv::AnimFile::SequenceData* sequence = data.GetSequenceData(s);
    if (entry != nullptr && sequence != nullptr) {
        sum += uint32_t(anim.HasSequence(hash));
        const uint8_t* points = reinterpret_cast<const uint8_t*>(sequence->points);
        for (uint32_t i = 0; i < entry->pointSeriesCount && points != nullptr; ++i) {
            const uint32_t name = bv::AnimFile::Load32(points + i * bv::AnimFile::PointSeriesSize(entry->frameCount));
            sum += uint32_t(anim.HasPoint(name, frame, hash)) + uint32_t(anim.HasPointSeries(name, hash));
            sum += uint32_t(anim.GetPoint(name, frame, hash).x.raw);
            if (const bv::PointSeries* series = anim.GetPointSeries(name, hash))
                sum += uint32_t(anim.GetPoint(series, -1).y.raw) + uint32_t(anim.GetAnimationPoint(series, -1).x.raw);
        }
        const uint8_t* rects = reinterpret_cast<const uint8_t*>(sequence->rects);
        for (uint32_t i = 0; i < entry->rectSeriesCount && rects != nullptr; ++i) {
            const uint32_t name = bv::AnimFile::Load32(rects + i * bv::AnimFile::RectSeriesSize(entry->frameCount));
            sum += uint32_t(anim.HasRect(name, frame, hash)) + uint32_t(anim.HasRectSeries(name, hash));
            sum += uint32_t(anim.GetRect(name, frame, hash).left.raw) +
                   uint32_t(anim.GetLocalRect(name, frame, hash).bottom.raw);
            // A hit test by the series' name at the middle of its current rectangle.
            const bv::Rectangle r = anim.GetRect(name, -1, hash);
            const bv::Vector2 middle(r.left + (r.right - r.left) / bv::Fixed(2), r.top + (r.bottom - r.top) / bv::Fixed(2));
            sum += uint32_t(anim.HitTestBounds(middle, name));
        }
        for (uint32_t i = 0; i < entry->callbackSeriesCount; ++i) {
            const uint32_t name = data.GetCallbackName(s, i);
            sum += data.GetCallbackValue(s, i, uint32_t(frame)) + anim.GetCallback(name);
            anim.ClearPendingCallback(name);
        }
    }
    for (uint16_t l = 0; l <= data.GetNumLayers() && l < 8; ++l) {
        const bv::AnimFile::LayerEntry* layer = data.GetLayerEntry(l);
        const uint32_t key = layer != nullptr ? layer->key : 1u;
        sum += uint32_t(anim.AnimationHasLayer(key)) + uint32_t(anim.GetLayerEnabled(key));
        anim.SetLayerEnabled(key, frame % 2 == 0);
        anim.SetLayerDepth(key, bv::Fixed(frame));
        anim.SetLayerAlpha(key, bv::Fixed(0.5));
        sum += uint32_t(anim.GetLayerDepth(key).raw) + uint32_t(anim.GetLayerAlpha(key).raw);
    }
    return sum;
}

/// Plays every sequence of the data (at most 8), forward and backward, and
/// for each of its frames (at most 16) updates, draws (flipped on some),
/// hit-tests and reads every series and layer.
inline void Exercise(bv::TileAnimData& data)
{
    bv::AnimationEngine engine;
    bv::TileAnimation anim(&data);
    engine.AddAnimation(&anim);
    anim.SetPosition(bv::Vector3(bv::Fixed(40), bv::Fixed(40), bv::Fixed(1)));
    volatile uint32_t sink = 0;
    const uint32_t sequences = data.GetNumSequences() < 8 ? data.GetNumSequences() : 8;
    for (uint32_t s = 0; s <= sequences; ++s) {
        const bv::AnimFile::SequenceEntry* entry = data.GetSequenceEntry(s);
        const uint32_t hash = entry != nullptr ? entry->nameHash : 1u;
        for (int32_t start : {0, -1}) {
            anim.Play(hash, start);
            anim.SetAnchor(bv::HashString("Origin"));
            const uint32_t frames = anim.GetTotalFrames() < 16 ? anim.GetTotalFrames() : 16;
            for (uint32_t f = 0; f <= frames; ++f) {
                anim.SetHFlip(f % 2 == 1);
                anim.SetVFlip(f % 3 == 2);
                engine.Update(100);
                engine.Draw();
                anim.Draw();
                sink = sink + Probe(data, anim, s, int(f), hash);
            }
        }
    }
    (void)sink;
    anim.UnloadOffscreenResources();
    engine.RemoveAnimation(&anim);
}

}  // namespace animfuzz
