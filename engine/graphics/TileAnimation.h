#pragma once
// The sprite every scene shows: one instance of a bv::TileAnimData with its
// own position and depth, sequence and frame, speed, direction, looping,
// flips, scale, rotations, colour, per-layer switches and anchor. An
// animation engine updates it each frame and draws it in depth order
// (DrawBuffered, the hot path, writes its tiles into the engine's batch).
// Owned by whoever creates it; the data is borrowed and must outlive it; it
// owns its frame holder. Remove it from every engine before deleting it.
//
// Playback: Play selects a sequence by name hash (kCurrentSequence: the
// current one; an unknown hash plays sequence 0 after a diagnostic line)
// and a start frame (negative: counted from the end, played backwards).
// Update advances at most one frame per call once the accumulated time
// reaches the frame time; a non-looping sequence past its end is ended.
// A sequence without frames plays as one frame that has ended. Hold stops
// the frame (speed 0; callbacks read 0) until the next Play.
//
// Geometry: animation space is the pixel space of the files; the anchor
// point (a named point series) of the current frame sits on the position,
// and flips, scale and rotations turn about it.
//
// Things callers rely on:
//   - HitTest works only on an animation drawn at least once (it walks the
//     tiles of the frame drawn last) that has a `_bounds` rectangle; without
//     one only the point (0, 0) passes the bounds check.
//   - bv::AnimationEngine::FindAnimation ignores visibility.
//   - Until the first Play the current sequence is index 0, frame 0, so a
//     never-played animation reads its points from sequence 0.
//   - Data that gave no frame holder (a refused file, an unknown storage
//     kind) can be played but draws nothing and misses every hit test.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Animation.h"

#include <memory>

namespace bv {

class RenderBuffer2D;
class TileAnimData;
class TileAnimFrame;

class TileAnimation : public Animation, public AnimInfo {
public:
    /// Per-layer switches, one per layer of the data, in layer-table order.
    struct LayerState {
        u32 key;
        Fixed depth;
        Fixed alpha;
        bool enabled;
    };

    /// The frame rate of instances constructed later; 12.0 at start.
    static Fixed DefaultFPS;
    /// Debug drawing switches; nothing in the system sets them. Names and
    /// bounds go to the debug overlay, when there is one, only while the
    /// platform reports developer cheats enabled.
    static bool sm_debugRenderNames;
    static bool sm_debugRenderCellBorders;

    /// Nothing played yet: sequence index 0, frame 0.
    explicit TileAnimation(TileAnimData* data);
    ~TileAnimation() override;

    // bv::Animation.
    /// dt in whole milliseconds, clamped to 32767.
    void Update(u32 dt) override;
    void Draw() override;
    void DrawBuffered(RenderBuffer2D& buffer) override;
    void UnloadOffscreenResources() override;
    /// The current `_bounds` rectangle overlaps screen (edges inclusive).
    bool IsOnScreen(const Rectangle& screen) const override;
    /// IsPointInFrameTiles(&p).
    bool HitTest(const Vector2& p) const override;
    /// p lies in the current `_bounds` rectangle (edges inclusive); false
    /// over refused (empty) data.
    bool HitTestBounds(const Vector2& p) const override;

    virtual void SetPosition(const Vector3& position);
    virtual void SetDepth(Fixed depth);
    virtual bool IsAnimEnded() const { return m_bEnded; }
    /// Immediate drawing for the 3D tile animation: no Z rotation, Y before X.
    virtual void DrawBillboarded();
    /// GetRect of the bounds series on the current frame, or (x, y, x + 1, y + 1).
    virtual Rectangle GetCellBoundingRect() const;
    virtual bool IsPointInFrameTiles(const Vector2* p) const;
    virtual void SetHFlip(bool flip);
    virtual void SetVFlip(bool flip);
    virtual bool GetHFlip() const { return m_hFlip == -1; }
    virtual bool GetVFlip() const { return m_vFlip == -1; }
    virtual void SetPlaybackForward(bool forward) { m_bPlaybackForward = forward; }
    virtual bool IsPlaybackForward() const { return m_bPlaybackForward; }
    virtual u16 GetCurrentFrame() const { return m_currentFrame; }
    /// Frame count of the current sequence.
    virtual u16 GetTotalFrames();
    /// Not checked: callers pass a frame below the frame count.
    virtual void SetCurrentFrame(u16 frame);
    virtual void SetScale(Fixed scale);
    virtual void SetHScale(Fixed scale) { m_hScale = scale; }
    virtual void SetVScale(Fixed scale) { m_vScale = scale; }
    virtual Fixed GetHScale() const { return m_hScale; }
    virtual Fixed GetVScale() const { return m_vScale; }
    /// Selects a sequence from its start; speed, direction and the current
    /// sequence hash stay.
    virtual void PlayAnimSequence(u32 sequenceHash);
    virtual void RestartAnimation() { SetCurrentFrame(0); }
    /// Degrees.
    virtual void SetXRotation(Fixed degrees) { m_xRotation = degrees; }
    virtual void SetYRotation(Fixed degrees) { m_yRotation = degrees; }
    virtual void SetZRotation(Fixed degrees) { m_zRotation = degrees; }
    virtual Fixed GetXRotation() { return m_xRotation; }
    virtual Fixed GetYRotation() { return m_yRotation; }
    virtual Fixed GetZRotation() { return m_zRotation; }
    virtual AnimInfo* GetAnimInfo() { return this; }

    // bv::AnimInfo.
    void SetAlpha(Fixed alpha) override { m_alpha = alpha; }
    /// 0 while held or when no entry of the callback buffer has the name.
    u32 GetCallback(u32 nameHash) const override;
    void ClearPendingCallback(u32 nameHash) override;
    void SetAnchorHash(u32 nameHash) override { m_anchorHash = nameHash; }
    bool HasPoint(u32 name, int frame, u32 sequence) const override;
    bool HasPointSeries(u32 name, u32 sequence) const override;
    const PointSeries* GetPointSeries(u32 name, u32 sequence) const override;
    /// World space, at the animation's depth; (0, 0, 0) for an absent point.
    Vector3 GetPoint(u32 name, int frame, u32 sequence) const override;
    Vector3 GetPoint(const PointSeries* series, int frame) const override;
    /// Animation space (x, y, 0); (0, 0, 0) for an absent point.
    virtual Vector3 GetAnimationPoint(const PointSeries* series, int frame) const;
    bool HasSequence(u32 sequence) const override;
    /// The series exists and its left and right differ on the frame.
    bool HasRect(u32 name, int frame, u32 sequence) const override;
    bool HasRectSeries(u32 name, u32 sequence) const override;
    /// World-space bounding box; (0, 0, 0, 0) for an absent rectangle.
    Rectangle GetRect(u32 name, int frame, u32 sequence) const override;
    Rectangle GetRect(const RectSeries* series, int frame) const override;
    /// Animation space; (0, 0, 0, 0) for an absent rectangle.
    virtual Rectangle GetLocalRect(u32 name, int frame, u32 sequence) const;
    virtual Rectangle GetLocalRect(const RectSeries* series, int frame) const;
    bool AnimationHasLayer(u32 key) const override;
    void SetLayerEnabled(u32 key, bool enabled) override;
    /// False when there is no such layer.
    bool GetLayerEnabled(u32 key) const override;
    void SetLayerDepth(u32 key, Fixed depth) override;
    /// 0x7fffffff when there is no such layer.
    Fixed GetLayerDepth(u32 key) const override;
    virtual void SetLayerAlpha(u32 key, Fixed alpha);
    /// 0x7fffffff when there is no such layer.
    virtual Fixed GetLayerAlpha(u32 key) const;
    /// Does nothing.
    void EnableZFlip(u32, bool) override {}
    bool IsZFlipEnabled(u32) const override { return false; }
    TileAnimData* GetTileAnimData() const override { return m_pData; }
    virtual u16 GetCurrentSequenceIndex() const { return m_currentSequenceIndex; }
    virtual void SetModulationColor(const Vector3& colour) { m_modulationColor = colour; }
    virtual Vector3 GetModulationColor() const { return m_modulationColor; }
    /// Fades the modulation colour from one colour to another over ms,
    /// starting with the next Update (which still shows from).
    virtual void ModulateColor(const Vector3& from, const Vector3& to, u32 ms);
    void SetRelativeLayering(bool on) override { m_bRelativeLayering = on; }
    bool GetRelativeLayering() const override { return m_bRelativeLayering; }

    // Rates.
    static void SetDefaultFramesPerSecond(Fixed fps) { DefaultFPS = fps; }
    /// Frame time = 1000 / fps ms; fps <= 0 never advances.
    void SetFramesPerSecond(Fixed fps);
    /// Sets the speed and the speed Play restores; 0 holds.
    void SetPlaybackSpeed(Fixed speed);
    Fixed GetPlaybackSpeed() const { return m_playbackSpeed; }
    Fixed GetFrameTime() const { return m_frameTime; }

    // Playback.
    /// A negative start frame counts from the end and plays backwards.
    void Play(u32 sequenceHash, s32 startFrame);
    void Play(u32 sequenceHash, s32 startFrame, bool hFlip, bool vFlip);
    void Play(u32 sequenceHash) { Play(sequenceHash, 0); }
    /// Play, then speed 0 (the saved speed stays for the next Play).
    void Hold(u32 sequenceHash, s32 frame, bool hFlip, bool vFlip);
    void Hold(bool hFlip, bool vFlip);
    void Hold(u32 sequenceHash) { Hold(sequenceHash, 0, GetHFlip(), GetVFlip()); }
    void SetLoop(bool loop) { m_bLoop = loop; }
    bool GetLoop() const { return m_bLoop; }
    u32 GetCurrentSequenceHash() const { return m_currentSequenceHash; }

    // Colour.
    Fixed GetAlpha() const { return m_alpha; }

    // Position.
    void SetPosition(Fixed x, Fixed y) { SetPosition(Vector3(x, y, m_position.z)); }
    void SetPosition(const Vector2& p) { SetPosition(Vector3(p.x, p.y, m_position.z)); }
    void SetPosition(Fixed x, Fixed y, Fixed z) { SetPosition(Vector3(x, y, z)); }
    const Vector3& GetWorldPosition() const { return m_worldPosition; }
    /// At most 63 characters.
    void SetDebugName(const char* name);
    const char* GetDebugName() const { return m_debugName; }

    // Anchor.
    /// Anchors on the named point series of the current sequence, or, when
    /// it has none, disables the anchor and clears the anchor hash.
    void SetAnchor(u32 nameHash);
    /// On only while the anchor hash is non-zero.
    void SetAnchorEnabled(bool on);
    bool IsAnchorEnabled() const { return m_bAnchorEnabled; }
    u32 GetAnchorHash() const { return m_anchorHash; }
    void UpdateWorldPosition();
    /// Animation space to world space; frame < 0: the current frame (it picks
    /// the anchor point).
    Vector3 VectorAnimationSpaceToWorld(const Vector3& v, int frame) const;
    Vector3 VectorWorldSpaceToAnimation(const Vector3& v, int frame) const;

    // Tests.
    bool HitTestBounds(const Vector2& p, u32 rectName) const;
    /// The current `_bounds` rectangles overlap.
    bool IntersectsTileAnim(const TileAnimation& other) const;
    bool IntersectsTileAnim(const TileAnimation& other, u32 rectName) const;
    /// The overlap of the two `_bounds` rectangles; (0, 0, 0, 0) and false
    /// when they do not intersect.
    bool GetOverlap(const TileAnimation& other, Rectangle& out) const;

    /// The frame holder; null for data that gives none.
    TileAnimFrame* GetFrameHolder() const { return m_pFrameHolder.get(); }
    /// Applies UV insets when drawing (true at construction).
    bool m_bUVInset;
    /// Queues debug bounds when drawing; nothing sets it.
    bool m_bDebugBounds;

private:
    /// VectorAnimationSpaceToWorld with its per-call part (flips, anchor
    /// point, sines and cosines, scales) worked out once for several points.
    /// Sine and cosine of an angle; off (skipped) when the angle is 0.
    struct Turn {
        bool on;
        Fixed s;
        Fixed c;
        Turn();
        explicit Turn(Fixed degrees);
    };
    static void Rotate(Vector3& r, const Turn& y, const Turn& x, const Turn& z);
    struct ToWorld {
        Fixed hf, vf, ax, ay;
        Turn turnY, turnX, turnZ;
        Fixed hScale, vScale;
        Vector3 world;
        Vector3 Apply(const Vector3& v) const;
    };
    ToWorld PrepareToWorld(int frame) const;
    /// The current sequence's `_bounds` series, or null.
    const RectSeries* CurrentBounds() const;
    /// The sequence index a hash stands for (kCurrentSequence: the current one).
    u32 SequenceIndexOf(u32 sequenceHash) const;
    /// Frame count of a sequence (0 when it has none or does not exist).
    u16 FrameCountOf(u32 sequenceIndex) const;
    const RectSeries* GetRectSeries(u32 name, u32 sequence) const;
    /// Whether the series record has frame f inside the control image.
    bool SeriesHasFrame(const void* series, u64 bytesPerFrame, u32 f) const;
    /// The point or rectangle of a frame in animation space; false for a null
    /// series, a frame past the image or an absent entry.
    bool ReadPointAt(const PointSeries* series, int frame, Vector3& out) const;
    bool ReadRectAt(const RectSeries* series, int frame, Rectangle& out) const;
    u32 FrameOf(int frame) const { return frame < 0 ? m_currentFrame : u32(frame); }
    void RefillCallbacks();
    const LayerState* FindLayer(u32 key) const;
    LayerState* FindLayer(u32 key);
    /// Steps 1 and 2 of both draws: loads the frame; false when nothing is to
    /// be drawn.
    bool PrepareDraw();
    /// PrepareDraw, the debug items when asked for, then the cursor on the
    /// first layer; false when there is nothing to draw (a frame without
    /// layers clears the cursor).
    bool LoadForDraw(bool debugItems);
    /// Name, bounds, position and world position on the debug overlay, as
    /// the switches ask.
    void QueueDebugItems();
    /// The platform's developer-cheats flag, asked afresh on every call.
    static bool AreDeveloperCheatsEnabled();
    /// LoadForDraw, then push, translate and scale for the immediate draws.
    bool BeginImmediateDraw(bool debugItems);
    void InnerDrawBuffered(RenderBuffer2D& buffer);
    void InnerDraw();
    /// The immediate draws after their rotations: anchor translate, InnerDraw, pop.
    void FinishImmediateDraw();

    TileAnimData* m_pData;
    std::unique_ptr<u32[]> m_callbackNames;
    std::unique_ptr<u32[]> m_callbackValues;
    u16 m_currentFrame;
    /// Milliseconds accumulated toward the next frame.
    Fixed m_frameClock;
    Fixed m_playbackSpeed;
    Fixed m_savedPlaybackSpeed;
    Fixed m_framesPerSecond;
    /// Milliseconds per frame.
    Fixed m_frameTime;
    bool m_bEnded;
    bool m_bRelativeLayering;
    bool m_bPlaybackForward;
    std::unique_ptr<LayerState[]> m_layerStates;
    Fixed m_xRotation;
    Fixed m_yRotation;
    Fixed m_zRotation;
    Fixed m_hScale;
    Fixed m_vScale;
    s8 m_hFlip;
    s8 m_vFlip;
    std::unique_ptr<TileAnimFrame> m_pFrameHolder;
    const RectSeries* m_pBoundsSeries;
    u16 m_currentSequenceIndex;
    Fixed m_alpha;
    Vector3 m_modulationColor;
    Vector3 m_fadeStartColor;
    Vector3 m_fadeTargetColor;
    u32 m_fadeElapsed;
    u32 m_fadeDuration;
    char m_debugName[64];
    Vector3 m_worldPosition;
    bool m_bAnchorEnabled;
    bool m_bLoop;
    u32 m_currentSequenceHash;
    u32 m_anchorHash;
    const PointSeries* m_pAnchorSeries;
};

}  // namespace bv
