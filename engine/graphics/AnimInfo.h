#pragma once
// The interface to a tile animation's named data: points, rectangles,
// callbacks and layers, as rigs, characters and scene code read them.
// bv::TileAnimation implements it. Names are bv::HashString values; a
// sequence hash of kCurrentSequence means the current sequence, and a
// negative frame means the current frame.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimFile.h"

namespace bv {

class TileAnimData;

class AnimInfo {
public:
    /// HashString("CurrentSequence"): stands for the current sequence.
    static constexpr u32 kCurrentSequence = 0xB88B88E1u;
    /// HashString("_bounds"): the rectangle series of an animation's bounds.
    static constexpr u32 kBounds = 0x8150602Fu;
    static_assert(HashString("CurrentSequence") == kCurrentSequence, "name hash");
    static_assert(HashString("_bounds") == kBounds, "name hash");

    virtual ~AnimInfo() {}

    virtual void SetAlpha(Fixed alpha) = 0;
    virtual u32 GetCallback(u32 nameHash) const = 0;
    virtual void ClearPendingCallback(u32 nameHash) = 0;
    virtual void SetAnchorHash(u32 nameHash) = 0;
    virtual bool HasPoint(u32 name, int frame, u32 sequence) const = 0;
    virtual bool HasPointSeries(u32 name, u32 sequence) const = 0;
    virtual const PointSeries* GetPointSeries(u32 name, u32 sequence) const = 0;
    virtual Vector3 GetPoint(u32 name, int frame, u32 sequence) const = 0;
    virtual Vector3 GetPoint(const PointSeries* series, int frame) const = 0;
    virtual bool HasSequence(u32 sequence) const = 0;
    virtual bool HasRect(u32 name, int frame, u32 sequence) const = 0;
    virtual bool HasRectSeries(u32 name, u32 sequence) const = 0;
    virtual Rectangle GetRect(u32 name, int frame, u32 sequence) const = 0;
    virtual Rectangle GetRect(const RectSeries* series, int frame) const = 0;
    virtual bool AnimationHasLayer(u32 key) const = 0;
    virtual void SetLayerEnabled(u32 key, bool enabled) = 0;
    virtual bool GetLayerEnabled(u32 key) const = 0;
    virtual void SetLayerDepth(u32 key, Fixed depth) = 0;
    virtual Fixed GetLayerDepth(u32 key) const = 0;
    virtual void EnableZFlip(u32 key, bool on) = 0;
    virtual bool IsZFlipEnabled(u32 key) const = 0;
    virtual void SetRelativeLayering(bool on) = 0;
    virtual bool GetRelativeLayering() const = 0;
    virtual TileAnimData* GetTileAnimData() const = 0;
};

}  // namespace bv
