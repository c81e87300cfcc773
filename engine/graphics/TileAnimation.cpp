/*
 * Plays and draws one instance of a shared TileAnimData. Play picks a sequence and start frame.
 * Update advances at most one frame per call from elapsed milliseconds, runs a linear colour fade,
 * and refreshes the callback slots and the anchored world position. Per-layer enable, depth and
 * alpha live in this instance, keyed by the data's layer keys. Points, rectangles and hit tests
 * map between animation and world space through flip, anchor, rotation and scale. Drawing loads
 * the frame into the frame holder, resets its cursor, walks its layers and tiles, and emits two
 * triangles per tile, either into a RenderBuffer2D or through fixed-point GL client arrays.
 */
#include "engine/graphics/TileAnimation.h"

#include "engine/foundation/ElapsedTime.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"

#include <GLES/gl.h>

#include <cstring>

namespace bv {

// The rate every new instance starts with; the constructor turns it into m_frameTime.
Fixed TileAnimation::DefaultFPS = Fixed(12);
bool TileAnimation::sm_debugRenderNames = false;
bool TileAnimation::sm_debugRenderCellBorders = false;

namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOne);
// Returned by the layer getters for a key no layer has; this is the largest raw value.
constexpr Fixed kNoLayer = Fixed::FromRaw(0x7FFFFFFF);
// Tiles per immediate draw call: the static arrays hold six vertices each.
constexpr u32 kImmediateTiles = 2048;

// Colours and alphas are clamped to 0..1 before they are turned into bytes or GL values.
Fixed Clamp01(Fixed v) { return v < Fixed() ? Fixed() : (v > kOne ? kOne : v); }

// Integer part of clamp(v) x 255.0.
u8 ColourByte(Fixed v) { return u8((Clamp01(v) * Fixed(255)).ToInt()); }

}  // namespace

// An inactive turn with sin 0 and cos 1 leaves vectors unchanged even if applied.
TileAnimation::Turn::Turn() : on(false), s(), c(kOne) {}

// Sine and cosine are computed once, and only for a non-zero angle; a zero angle stays off, so
// Rotate skips it.
TileAnimation::Turn::Turn(Fixed degrees) : on(degrees.raw != 0), s(), c(kOne)
{
    if (on) {
        s = bv::sin(degrees);
        c = bv::cos(degrees);
    }
}

// The rotations of the animation-to-world transform: about Y, then X, then Z
// (the Z turn given with its angle already negated).
void TileAnimation::Rotate(Vector3& r, const Turn& y, const Turn& x, const Turn& z)
{
    // At 90 degrees about Y (s 1, c 0), (1, 0, 0) becomes (0, 0, -1).
    if (y.on) {
        const Fixed nx = y.c * r.x + y.s * r.z;
        r.z = y.c * r.z - y.s * r.x;
        r.x = nx;
    }
    if (x.on) {
        const Fixed ny = x.c * r.y - x.s * r.z;
        r.z = x.c * r.z + x.s * r.y;
        r.y = ny;
    }
    if (z.on) {
        const Fixed nx = z.c * r.x - z.s * r.y;
        r.y = z.c * r.y + z.s * r.x;
        r.x = nx;
    }
}

// m_pFrameHolder may be null (a refused control file or another storage kind), so the draw and
// hit-test paths check it.
TileAnimation::TileAnimation(TileAnimData* data)
    : m_bUVInset(true),
      m_bDebugBounds(false),
      m_pData(data),
      m_currentFrame(0),
      m_frameClock(),
      m_playbackSpeed(),
      m_savedPlaybackSpeed(),
      m_framesPerSecond(),
      m_frameTime(),
      m_bEnded(false),
      m_bRelativeLayering(true),
      m_bPlaybackForward(true),
      m_xRotation(),
      m_yRotation(),
      m_zRotation(),
      m_hScale(kOne),
      m_vScale(kOne),
      m_hFlip(1),
      m_vFlip(1),
      m_pFrameHolder(data->GetNewFrameHolder()),
      m_pBoundsSeries(nullptr),
      m_currentSequenceIndex(0),
      m_alpha(kOne),
      m_modulationColor(kOne, kOne, kOne),
      m_fadeStartColor(),
      m_fadeTargetColor(),
      m_fadeElapsed(0),
      m_fadeDuration(0),
      m_worldPosition(),
      m_bAnchorEnabled(false),
      m_bLoop(false),
      m_currentSequenceHash(0),
      m_anchorHash(0),
      m_pAnchorSeries(nullptr)
{
    // The playback speed is stored twice so that Play can restore it after Hold has zeroed it.
    SetFramesPerSecond(DefaultFPS);
    SetPlaybackSpeed(kOne);
    // The slots are sized to the largest callback series count of any sequence, so any sequence
    // fits; () zero-fills them.
    const u16 capacity = data->GetCallbackCapacity();
    if (capacity != 0) {
        m_callbackNames.reset(new u32[capacity]());
        m_callbackValues.reset(new u32[capacity]());
    }
    // Each of the data's layers gets enabled state, alpha 1 and the file's default depth, taken as
    // raw 16.16.
    const u16 layers = data->GetNumLayers();
    if (layers != 0) {
        m_layerStates.reset(new LayerState[layers]);
        for (u16 i = 0; i < layers; ++i) {
            const AnimFile::LayerEntry* e = data->GetLayerEntry(i);
            m_layerStates[i] = LayerState{e->key, Fixed::FromRaw(e->defaultDepth), kOne, true};
        }
    }
    SetDebugName(data->GetName().c_str());
}

TileAnimation::~TileAnimation() = default;

void TileAnimation::SetDebugName(const char* name)
{
    // Long names are cut to the buffer size minus one and always terminated; a null name becomes
    // empty.
    std::strncpy(m_debugName, name != nullptr ? name : "", sizeof(m_debugName) - 1);
    m_debugName[sizeof(m_debugName) - 1] = '\0';
}

// ---- Rates and playback -------------------------------------------------

void TileAnimation::SetFramesPerSecond(Fixed fps)
{
    m_framesPerSecond = fps;
    // Frame time in milliseconds is 1000 / fps, so 12 fps gives about 83.3 ms. Zero or negative
    // fps gives the largest raw value as the frame time.
    m_frameTime = fps.raw <= 0 ? Fixed::FromRaw(0x7FFFFFFF) : Fixed(1000) / fps;
}

void TileAnimation::SetPlaybackSpeed(Fixed speed)
{
    m_playbackSpeed = speed;
    m_savedPlaybackSpeed = speed;
}

u32 TileAnimation::SequenceIndexOf(u32 sequenceHash) const
{
    // An unknown hash resolves to index 0 through GetSequenceIndexByName, so an unknown name plays
    // sequence 0.
    return sequenceHash == kCurrentSequence ? m_currentSequenceIndex : m_pData->GetSequenceIndexByName(sequenceHash);
}

u16 TileAnimation::FrameCountOf(u32 sequenceIndex) const { return m_pData->GetSequenceFrameCount(sequenceIndex); }

u16 TileAnimation::GetTotalFrames() { return FrameCountOf(m_currentSequenceIndex); }

void TileAnimation::Play(u32 sequenceHash, s32 startFrame)
{
    m_currentSequenceHash = sequenceHash;
    // 64-bit arithmetic keeps the modulo of a negative start frame free of overflow.
    const s64 frames = FrameCountOf(SequenceIndexOf(sequenceHash));
    s64 start = 0;
    if (startFrame >= 0) {
        // With 5 frames, a start of 7 becomes frame 2.
        start = frames == 0 ? 0 : s64(startFrame) % frames;
        SetPlaybackForward(true);
    } else {
        // -1 is the last frame, -F the first.
        start = frames == 0 ? 0 : (frames - (-s64(startFrame)) % frames) % frames;
        // A negative start also plays backwards: with 5 frames, -1 gives (5 - 1) % 5 = 4 and -7
        // gives 5 - 2 = 3.
        SetPlaybackForward(false);
    }
    if (m_bAnchorEnabled)
        m_pAnchorSeries = GetPointSeries(m_anchorHash, sequenceHash);
    // Restores the speed that Hold may have zeroed before any callback refill runs;
    // RefillCallbacks does nothing at speed 0.
    m_playbackSpeed = m_savedPlaybackSpeed;
    // PlayAnimSequence resets the frame to 0, so SetCurrentFrame must follow it to set the start
    // frame.
    PlayAnimSequence(sequenceHash);
    SetCurrentFrame(u16(start));
    // A sequence without frames is one frame that has already ended.
    if (frames == 0)
        m_bEnded = true;
}

void TileAnimation::Play(u32 sequenceHash, s32 startFrame, bool hFlip, bool vFlip)
{
    Play(sequenceHash, startFrame);
    SetHFlip(hFlip);
    SetVFlip(vFlip);
}

void TileAnimation::Hold(u32 sequenceHash, s32 frame, bool hFlip, bool vFlip)
{
    Play(sequenceHash, frame, hFlip, vFlip);
    // The speed is zeroed after Play has already filled the callback slots. The clock then stops
    // growing, and GetCallback reports 0 while held.
    m_playbackSpeed = Fixed();
}

// Re-holds the current sequence and frame with new flips.
void TileAnimation::Hold(bool hFlip, bool vFlip) { Hold(m_currentSequenceHash, s32(GetCurrentFrame()), hFlip, vFlip); }

void TileAnimation::PlayAnimSequence(u32 sequenceHash)
{
    m_currentFrame = 0;
    // The sequence index is stored as u16.
    m_currentSequenceIndex = u16(SequenceIndexOf(sequenceHash));
    // Each sequence has its own bounds and anchor series, so both are looked up again for the
    // index just set.
    m_pBoundsSeries = HasRectSeries(kBounds, kCurrentSequence) ? GetRectSeries(kBounds, kCurrentSequence) : nullptr;
    m_pAnchorSeries = m_anchorHash != 0 ? GetPointSeries(m_anchorHash, kCurrentSequence) : nullptr;
    m_bEnded = false;
    // A zeroed clock gives the new sequence's first frame a full frame time.
    m_frameClock = Fixed();
    RefillCallbacks();
}

void TileAnimation::SetCurrentFrame(u16 frame)
{
    m_bEnded = false;
    m_currentFrame = frame;
    RefillCallbacks();
}

void TileAnimation::Update(u32 dt)
{
    dt = ClampElapsedMs(dt);
    // The clock counts milliseconds times speed, so speed 0.5 takes twice as long per frame and
    // speed 0 freezes the animation.
    m_frameClock += Fixed(dt) * m_playbackSpeed;
    if (m_frameClock >= m_frameTime) {
        const s32 frames = FrameCountOf(m_currentSequenceIndex);
        const s32 current = m_currentFrame;
        if (frames == 0) {
            m_bEnded = true;
        } else if (m_bPlaybackForward) {
            // Forward play stops on the last frame and marks ended unless looping, when it wraps
            // to frame 0; backward play mirrors this at frame 0.
            if (current < frames - 1) {
                m_currentFrame = u16(current + 1);
                RefillCallbacks();
            } else if (m_bLoop) {
                m_currentFrame = 0;
                RefillCallbacks();
            } else {
                m_bEnded = true;
            }
        } else {
            if (current > 0) {
                m_currentFrame = u16(current - 1);
                RefillCallbacks();
            } else if (m_bLoop) {
                m_currentFrame = u16(frames - 1);
                RefillCallbacks();
            } else {
                m_bEnded = true;
            }
        }
        // At most one frame per update: time beyond the remainder is dropped.
        m_frameClock = m_frameTime.raw > 0 ? Fixed::FromRaw(m_frameClock.raw % m_frameTime.raw) : Fixed();
        // The anchor point can differ from frame to frame, so the world position is recomputed
        // after each step.
        UpdateWorldPosition();
    }

    if (m_fadeDuration != 0) {
        // elapsed / duration as 16.16, in 64 bits: the same bits as the
        // fixed-point division below 32768 ms, and no wrap above it.
        const u64 t = (u64(m_fadeElapsed) << 16) / m_fadeDuration;
        // At or past 1.0 the fade ends exactly on the target colour and stops running.
        if (t >= u64(Fixed::kOne)) {
            m_modulationColor = m_fadeTargetColor;
            m_fadeDuration = 0;
        } else {
            const Fixed f = Fixed::FromRaw(s32(t));
            // Linear mix: 250 ms of 1000 gives f 0.25, a colour of 0.75 start plus 0.25 target.
            // Elapsed time grows after the mix, so the first update shows the start colour.
            m_modulationColor = m_fadeStartColor * (kOne - f) + m_fadeTargetColor * f;
            m_fadeElapsed += dt;
        }
    }
}

// Copies the current frame's callback values into the slots. Slots past the sequence's series
// count are zeroed, so names from an earlier sequence do not linger.
void TileAnimation::RefillCallbacks()
{
    const u16 capacity = m_pData->GetCallbackCapacity();
    // A held animation (speed 0) keeps its slots unchanged.
    if (m_playbackSpeed.raw == 0 || m_callbackNames == nullptr || capacity == 0)
        return;
    const AnimFile::SequenceEntry* s = m_pData->GetSequenceEntry(m_currentSequenceIndex);
    const u32 count = s != nullptr ? s->callbackSeriesCount : 0u;
    for (u32 i = 0; i < capacity; ++i) {
        if (i < count) {
            m_callbackNames[i] = m_pData->GetCallbackName(m_currentSequenceIndex, i);
            m_callbackValues[i] = m_pData->GetCallbackValue(m_currentSequenceIndex, i, m_currentFrame);
        } else {
            m_callbackNames[i] = 0;
            m_callbackValues[i] = 0;
        }
    }
}

// Returns the value of the first slot with that name, or 0 when held, without slots or with no
// match; a stored value of 0 looks the same as none.
u32 TileAnimation::GetCallback(u32 nameHash) const
{
    if (m_playbackSpeed.raw == 0 || m_callbackNames == nullptr)
        return 0;
    for (u32 i = 0; i < m_pData->GetCallbackCapacity(); ++i)
        if (m_callbackNames[i] == nameHash)
            return m_callbackValues[i];
    return 0;
}

// Zeroes every slot with that name, so a caller can consume a callback until the next frame change
// refills it.
void TileAnimation::ClearPendingCallback(u32 nameHash)
{
    if (m_callbackNames == nullptr)
        return;
    for (u32 i = 0; i < m_pData->GetCallbackCapacity(); ++i)
        if (m_callbackNames[i] == nameHash) {
            m_callbackNames[i] = 0;
            m_callbackValues[i] = 0;
        }
}

// The fade runs from Update; a duration of 0 leaves the colour unchanged, because Update only
// fades while the duration is non-zero.
void TileAnimation::ModulateColor(const Vector3& from, const Vector3& to, u32 ms)
{
    m_fadeStartColor = from;
    m_fadeTargetColor = to;
    m_fadeDuration = ms;
    m_fadeElapsed = 0;
}

// ---- Layers -------------------------------------------------------------

const TileAnimation::LayerState* TileAnimation::FindLayer(u32 key) const
{
    // A linear search over the data's layer count; with no layers the array is null and the loop
    // does not run.
    for (u16 i = 0; i < m_pData->GetNumLayers(); ++i)
        if (m_layerStates[i].key == key)
            return &m_layerStates[i];
    return nullptr;
}

TileAnimation::LayerState* TileAnimation::FindLayer(u32 key)
{
    // The non-const lookup reuses the const one and casts the result back.
    return const_cast<LayerState*>(static_cast<const TileAnimation*>(this)->FindLayer(key));
}

// Asks the shared data rather than this instance's layer states; both hold the same keys.
bool TileAnimation::AnimationHasLayer(u32 key) const { return m_pData->GetLayerEntry(key) != nullptr; }

void TileAnimation::SetLayerEnabled(u32 key, bool enabled)
{
    // Setters ignore keys no layer has.
    if (LayerState* l = FindLayer(key))
        l->enabled = enabled;
}

bool TileAnimation::GetLayerEnabled(u32 key) const
{
    const LayerState* l = FindLayer(key);
    return l != nullptr && l->enabled;
}

void TileAnimation::SetLayerDepth(u32 key, Fixed depth)
{
    if (LayerState* l = FindLayer(key))
        l->depth = depth;
}

Fixed TileAnimation::GetLayerDepth(u32 key) const
{
    const LayerState* l = FindLayer(key);
    // An unknown key returns kNoLayer rather than a depth.
    return l != nullptr ? l->depth : kNoLayer;
}

void TileAnimation::SetLayerAlpha(u32 key, Fixed alpha)
{
    if (LayerState* l = FindLayer(key))
        l->alpha = alpha;
}

Fixed TileAnimation::GetLayerAlpha(u32 key) const
{
    const LayerState* l = FindLayer(key);
    return l != nullptr ? l->alpha : kNoLayer;
}

// ---- Transform state and anchor ----------------------------------------

void TileAnimation::SetPosition(const Vector3& position)
{
    m_position = position;
    // Every change to position, flip or anchor recomputes the world position.
    UpdateWorldPosition();
}

void TileAnimation::SetDepth(Fixed depth) { SetPosition(Vector3(m_position.x, m_position.y, depth)); }

void TileAnimation::SetHFlip(bool flip)
{
    // Flips are kept as a factor of +1 or -1 that the transforms multiply by.
    m_hFlip = flip ? -1 : 1;
    UpdateWorldPosition();
}

void TileAnimation::SetVFlip(bool flip)
{
    m_vFlip = flip ? -1 : 1;
    UpdateWorldPosition();
}

// Scale does not enter the world position, so it is not recomputed here.
void TileAnimation::SetScale(Fixed scale)
{
    m_hScale = scale;
    m_vScale = scale;
}

void TileAnimation::SetAnchor(u32 nameHash)
{
    const AnimInfo* info = GetAnimInfo();
    // The series is looked up in the current sequence. On success the hash is kept so
    // PlayAnimSequence finds the same name in later sequences; an unknown name turns anchoring
    // off.
    m_pAnchorSeries = info->GetPointSeries(nameHash, kCurrentSequence);
    if (m_pAnchorSeries != nullptr) {
        SetAnchorHash(nameHash);
        m_bAnchorEnabled = true;
    } else {
        m_bAnchorEnabled = false;
        SetAnchorHash(0);
    }
    UpdateWorldPosition();
}

void TileAnimation::SetAnchorEnabled(bool on)
{
    // Anchoring can be turned on again only if an anchor hash was set before.
    m_bAnchorEnabled = on && m_anchorHash != 0;
    UpdateWorldPosition();
}

void TileAnimation::UpdateWorldPosition()
{
    if (!m_bAnchorEnabled) {
        // Unanchored, the world position is the position itself.
        m_worldPosition = m_position;
        return;
    }
    // Without a series the point is (0, 0), so the world position equals the position.
    const Vector3 p = GetAnimationPoint(m_pAnchorSeries, -1);
    // Position (100, 50) with anchor (10, 20) gives (90, 30), or x 110 when flipped horizontally.
    m_worldPosition.x = m_hFlip == 1 ? m_position.x - p.x : m_position.x + p.x;
    m_worldPosition.y = m_vFlip == 1 ? m_position.y - p.y : m_position.y + p.y;
    m_worldPosition.z = m_position.z;
}

TileAnimation::ToWorld TileAnimation::PrepareToWorld(int frame) const
{
    // The flip factors, mirrored anchor, three turns (Z negated), scales and world position are
    // prepared once, so GetRect's four corners share one sine and cosine each.
    ToWorld t;
    t.hf = Fixed(s32(m_hFlip));
    t.vf = Fixed(s32(m_vFlip));
    const Vector3 a = GetAnimationPoint(m_pAnchorSeries, frame);
    t.ax = a.x * t.hf;
    t.ay = a.y * t.vf;
    t.turnY = Turn(m_yRotation);
    t.turnX = Turn(m_xRotation);
    t.turnZ = Turn(-m_zRotation);
    t.hScale = m_hScale;
    t.vScale = m_vScale;
    t.world = m_worldPosition;
    return t;
}

Vector3 TileAnimation::ToWorld::Apply(const Vector3& v) const
{
    // Mirror, move the anchor to the origin, rotate, scale, move back, add the world position. For
    // anchor (10, 20) and position (100, 50), the anchor point maps to x 10 - 10 + 10 + 90 = 100,
    // the position.
    Vector3 r(v.x * hf - ax, v.y * vf - ay, v.z);
    Rotate(r, turnY, turnX, turnZ);
    if (hScale != kOne)
        r.x *= hScale;
    if (vScale != kOne)
        r.y *= vScale;
    r.x += ax;
    r.y += ay;
    r += world;
    return r;
}

Vector3 TileAnimation::VectorAnimationSpaceToWorld(const Vector3& v, int frame) const
{
    return PrepareToWorld(frame).Apply(v);
}

Vector3 TileAnimation::VectorWorldSpaceToAnimation(const Vector3& v, int frame) const
{
    // Undoes ToWorld::Apply step by step in reverse order; hf and vf are their own inverses.
    const Fixed hf{s32(m_hFlip)};
    const Fixed vf{s32(m_vFlip)};
    Vector3 a = GetAnimationPoint(m_pAnchorSeries, frame);
    a.x *= hf;
    a.y *= vf;
    a.z = Fixed();
    Vector3 r = v - m_worldPosition;
    r -= a;
    // A zero scale collapses the axis to 0 instead of dividing by zero.
    if (m_hScale.raw == 0)
        r.x = Fixed();
    else if (m_hScale != kOne)
        r.x /= m_hScale;
    if (m_vScale.raw == 0)
        r.y = Fixed();
    else if (m_vScale != kOne)
        r.y /= m_vScale;
    // The inverse turns run Z, X, Y with angles opposite to the forward pass.
    const Turn z(m_zRotation);
    if (z.on) {
        const Fixed nx = z.c * r.x - z.s * r.y;
        r.y = z.c * r.y + z.s * r.x;
        r.x = nx;
    }
    const Turn x(-m_xRotation);
    if (x.on) {
        const Fixed ny = x.c * r.y - x.s * r.z;
        r.z = x.c * r.z + x.s * r.y;
        r.y = ny;
    }
    const Turn y(-m_yRotation);
    if (y.on) {
        const Fixed nx = y.c * r.x + y.s * r.z;
        r.z = y.c * r.z - y.s * r.x;
        r.x = nx;
    }
    r += a;
    r.x *= hf;
    r.y *= vf;
    return r;
}

// ---- Points and rectangles ----------------------------------------------

bool TileAnimation::SeriesHasFrame(const void* series, u64 bytesPerFrame, u32 f) const
{
    // A series has a 4-byte head, then bytesPerFrame per frame; point frame 3 occupies bytes 16 to
    // 19. Reads past the control image are refused.
    const u8* p = static_cast<const u8*>(series) + 4u + bytesPerFrame * f;
    return m_pData->InControlImage(p, bytesPerFrame);
}

const PointSeries* TileAnimation::GetPointSeries(u32 name, u32 sequence) const
{
    return m_pData->GetPointSeries(SequenceIndexOf(sequence), name);
}

bool TileAnimation::HasPointSeries(u32 name, u32 sequence) const { return GetPointSeries(name, sequence) != nullptr; }

bool TileAnimation::ReadPointAt(const PointSeries* series, int frame, Vector3& out) const
{
    const u32 f = FrameOf(frame);
    if (series == nullptr || !SeriesHasFrame(series, 4, f))
        return false;
    s16 x, y;
    AnimFile::ReadPoint(series, f, x, y);
    // A point whose x and y both hold the NIL entry counts as absent.
    if (x == AnimFile::NIL_POINT_ENTRY && y == AnimFile::NIL_POINT_ENTRY)
        return false;
    out = Vector3(Fixed(s32(x)), Fixed(s32(y)), Fixed());
    return true;
}

Vector3 TileAnimation::GetAnimationPoint(const PointSeries* series, int frame) const
{
    Vector3 p;
    return ReadPointAt(series, frame, p) ? p : Vector3();
}

bool TileAnimation::HasPoint(u32 name, int frame, u32 sequence) const
{
    Vector3 p;
    return ReadPointAt(GetPointSeries(name, sequence), frame, p);
}

Vector3 TileAnimation::GetPoint(const PointSeries* series, int frame) const
{
    Vector3 p;
    if (!ReadPointAt(series, frame, p))
        return Vector3();
    // The point gets the animation's depth before mapping. The transform is prepared for frame -1,
    // not for the frame read.
    p.z = m_position.z;
    return VectorAnimationSpaceToWorld(p, -1);
}

Vector3 TileAnimation::GetPoint(u32 name, int frame, u32 sequence) const
{
    return GetPoint(GetPointSeries(name, sequence), frame);
}

bool TileAnimation::HasSequence(u32 sequence) const { return m_pData->HasSequence(sequence); }

const RectSeries* TileAnimation::GetRectSeries(u32 name, u32 sequence) const
{
    return m_pData->GetRectSeries(SequenceIndexOf(sequence), name);
}

bool TileAnimation::HasRectSeries(u32 name, u32 sequence) const { return GetRectSeries(name, sequence) != nullptr; }

bool TileAnimation::HasRect(u32 name, int frame, u32 sequence) const
{
    const RectSeries* s = GetRectSeries(name, sequence);
    const u32 f = FrameOf(frame);
    if (s == nullptr || !SeriesHasFrame(s, 8, f))
        return false;
    s16 r[4];
    AnimFile::ReadRect(s, f, r);
    // Only a rectangle whose left differs from its right counts; an all-NIL rectangle, with four
    // equal values, fails as well.
    return r[0] != r[2];
}

bool TileAnimation::ReadRectAt(const RectSeries* series, int frame, Rectangle& out) const
{
    const u32 f = FrameOf(frame);
    if (series == nullptr || !SeriesHasFrame(series, 8, f))
        return false;
    s16 r[4];
    AnimFile::ReadRect(series, f, r);
    // All four values at NIL mean the rectangle is absent.
    if (r[0] == AnimFile::NIL_RECT_ENTRY && r[1] == AnimFile::NIL_RECT_ENTRY && r[2] == AnimFile::NIL_RECT_ENTRY &&
        r[3] == AnimFile::NIL_RECT_ENTRY)
        return false;
    out = Rectangle(Fixed(s32(r[0])), Fixed(s32(r[1])), Fixed(s32(r[2])), Fixed(s32(r[3])));
    return true;
}

Rectangle TileAnimation::GetLocalRect(const RectSeries* series, int frame) const
{
    Rectangle r;
    return ReadRectAt(series, frame, r) ? r : Rectangle();
}

Rectangle TileAnimation::GetLocalRect(u32 name, int frame, u32 sequence) const
{
    return GetLocalRect(GetRectSeries(name, sequence), frame);
}

Rectangle TileAnimation::GetRect(const RectSeries* series, int frame) const
{
    Rectangle local;
    if (!ReadRectAt(series, frame, local))
        return Rectangle();
    // All four corners are transformed because a rotation can move any of them outward; the result
    // is their axis-aligned box.
    const Vector3 corners[4] = {Vector3(local.left, local.top, Fixed()), Vector3(local.right, local.top, Fixed()),
                                Vector3(local.left, local.bottom, Fixed()), Vector3(local.right, local.bottom, Fixed())};
    // The minimums start at the largest raw value and the maximums at the smallest, so the first
    // corner replaces all four.
    Rectangle out(Fixed::FromRaw(0x7FFFFFFF), Fixed::FromRaw(0x7FFFFFFF), Fixed::FromRaw(INT32_MIN),
                  Fixed::FromRaw(INT32_MIN));
    const ToWorld toWorld = PrepareToWorld(frame);
    for (const Vector3& c : corners) {
        const Vector3 w = toWorld.Apply(c);
        out.left = Min(out.left, w.x);
        out.top = Min(out.top, w.y);
        out.right = Max(out.right, w.x);
        out.bottom = Max(out.bottom, w.y);
    }
    return out;
}

Rectangle TileAnimation::GetRect(u32 name, int frame, u32 sequence) const
{
    return GetRect(GetRectSeries(name, sequence), frame);
}

Rectangle TileAnimation::GetCellBoundingRect() const
{
    if (m_pBoundsSeries != nullptr)
        return GetRect(m_pBoundsSeries, -1);
    // Without a bounds series, the box is one unit square at the position.
    return Rectangle(m_position.x, m_position.y, m_position.x + kOne, m_position.y + kOne);
}

// ---- Tests --------------------------------------------------------------

namespace {

bool Contains(const Rectangle& r, const Vector2& p)
{
    // Edges are inclusive: a point on the border is inside.
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

bool Overlap(const Rectangle& a, const Rectangle& b)
{
    // Rectangles that only touch count as overlapping.
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

}  // namespace

const RectSeries* TileAnimation::CurrentBounds() const
{
    // Play keeps the current sequence's bounds series; before the first Play
    // it is looked up in sequence 0.
    return m_pBoundsSeries != nullptr ? m_pBoundsSeries : GetRectSeries(kBounds, kCurrentSequence);
}

bool TileAnimation::IsOnScreen(const Rectangle& screen) const { return Overlap(screen, GetRect(CurrentBounds(), -1)); }

// Refused data has no rectangles; the empty one it reads would still hold (0, 0).
bool TileAnimation::HitTestBounds(const Vector2& p) const
{
    return m_pData->GetNumSequences() != 0 && Contains(GetRect(CurrentBounds(), -1), p);
}

bool TileAnimation::HitTestBounds(const Vector2& p, u32 rectName) const
{
    return m_pData->GetNumSequences() != 0 && Contains(GetRect(rectName, -1, kCurrentSequence), p);
}

bool TileAnimation::HitTest(const Vector2& p) const { return IsPointInFrameTiles(&p); }

bool TileAnimation::IsPointInFrameTiles(const Vector2* p) const
{
    // The tiles tested are those of the frame the holder last loaded; without a loaded sequence
    // nothing is hit.
    TileAnimFrame* holder = m_pFrameHolder.get();
    if (holder == nullptr || holder->GetSequenceEntry() == nullptr)
        return false;
    // The bounds box rejects most points before the per-tile walk.
    if (!Contains(GetRect(CurrentBounds(), -1), *p))
        return false;
    // Tile positions are in animation pixels, so the point is mapped back, then truncated to
    // integers.
    const Vector3 q = VectorWorldSpaceToAnimation(Vector3(p->x, p->y, Fixed()), -1);
    const s32 qx = q.x.ToInt();
    const s32 qy = q.y.ToInt();
    const AnimFile::Header& h = m_pData->GetHeader();
    // Only the low byte of each header tile size is used.
    const s32 w = h.tileWidth & 0xFF;
    const s32 th = h.tileHeight & 0xFF;
    const s32 layers = holder->GetSequenceEntry()->layersPerFrame;
    // This moves the holder's shared cursor; the draw paths reset it again before they walk.
    holder->ResetCursor();
    for (; holder->GetCursorLayer() != nullptr && holder->GetCursorLayerIndex() < layers; holder->NextLayer()) {
        const u32 n = holder->GetCursorTileCount();
        for (u32 i = 0; i < n; ++i) {
            s16 tx, ty;
            holder->GetTilePosition(i, tx, ty);
            // The tests are inclusive, so a tile of width 8 at x 0 takes x 0 to 8, nine pixels.
            if (tx <= qx && qx <= tx + w && ty <= qy && qy <= ty + th)
                return true;
        }
    }
    return false;
}

bool TileAnimation::IntersectsTileAnim(const TileAnimation& other) const
{
    return IntersectsTileAnim(other, kBounds);
}

bool TileAnimation::IntersectsTileAnim(const TileAnimation& other, u32 rectName) const
{
    return Overlap(GetRect(rectName, -1, kCurrentSequence), other.GetRect(rectName, -1, kCurrentSequence));
}

bool TileAnimation::GetOverlap(const TileAnimation& other, Rectangle& out) const
{
    if (!IntersectsTileAnim(other)) {
        out = Rectangle();
        return false;
    }
    const Rectangle a = GetRect(kBounds, -1, kCurrentSequence);
    const Rectangle b = other.GetRect(kBounds, -1, kCurrentSequence);
    // The overlap is the intersection of the two bounds boxes.
    out = Rectangle(Max(a.left, b.left), Max(a.top, b.top), Min(a.right, b.right), Min(a.bottom, b.bottom));
    return true;
}

// ---- Drawing ------------------------------------------------------------

void TileAnimation::UnloadOffscreenResources()
{
    if (m_pFrameHolder != nullptr)
        m_pFrameHolder->UnloadOffscreenResources();
}

bool TileAnimation::PrepareDraw()
{
    // A failed LoadFrame (no holder, unusable frame) draws nothing.
    if (m_pFrameHolder == nullptr || !m_pFrameHolder->LoadFrame(m_currentSequenceIndex, m_currentFrame))
        return false;
    // A fully transparent instance loads its frame but reports nothing to draw.
    return m_alpha.raw > 0;
}

void TileAnimation::QueueDebugItems()
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    // The switches first: the hot path asks the platform nothing while they are off.
    if ((!sm_debugRenderNames && !m_bDebugBounds) || overlay == nullptr || !AreDeveloperCheatsEnabled())
        return;
    Camera* camera = Camera::s_pCurrentCamera;
    const Vector3 green(Fixed(), kOne, Fixed());
    if (sm_debugRenderNames)
        overlay->AddString(false, m_position, camera, green, "%s", m_debugName);
    if (m_bDebugBounds) {
        const Rectangle r = GetRect(kBounds, -1, kCurrentSequence);
        overlay->AddRect(false, Vector3(r.left, r.top, Fixed()), Vector3(r.right, r.bottom, Fixed()), camera, green,
                         2);
        overlay->AddPoint(false, Vector3(m_position.x, m_position.y, Fixed()), camera, Vector3(kOne, kOne, kOne),
                          5);
        overlay->AddPoint(false, Vector3(m_worldPosition.x, m_worldPosition.y, Fixed()), camera,
                          Vector3(kOne, kOne, Fixed()), 5);
    }
}

bool TileAnimation::LoadForDraw(bool debugItems)
{
    if (!PrepareDraw())
        return false;
    if (debugItems)
        QueueDebugItems();
    // A sequence without layers clears the cursor and draws nothing.
    if (m_pFrameHolder->GetSequenceEntry()->layersPerFrame == 0) {
        m_pFrameHolder->ClearCursor();
        return false;
    }
    m_pFrameHolder->ResetCursor();
    return true;
}

void TileAnimation::DrawBuffered(RenderBuffer2D& buffer)
{
    if (LoadForDraw(true))
        InnerDrawBuffered(buffer);
}

void TileAnimation::InnerDrawBuffered(RenderBuffer2D& buffer)
{
    TileAnimFrame& holder = *m_pFrameHolder;
    buffer.SetTexture(holder.GetTexture());

    const u8 red = ColourByte(m_modulationColor.x);
    const u8 green = ColourByte(m_modulationColor.y);
    const u8 blue = ColourByte(m_modulationColor.z);
    // With relative layering, layer depths are offsets from the instance's z; otherwise they are
    // absolute.
    const Fixed baseDepth = m_bRelativeLayering ? m_position.z : Fixed();
    const Vector3 a = GetAnimationPoint(m_pAnchorSeries, -1);
    const Turn turnX(m_xRotation);
    const Turn turnY(m_yRotation);
    const Turn turnZ(-m_zRotation);
    const bool rotated = turnX.on || turnY.on || turnZ.on;
    const bool scaleH = m_hScale != kOne;
    const bool scaleV = m_vScale != kOne;
    const bool flipH = m_hFlip == -1;
    const bool flipV = m_vFlip == -1;

    const AnimFile::Header& h = m_pData->GetHeader();
    const Fixed w(s32(h.tileWidth & 0xFF));
    const Fixed th(s32(h.tileHeight & 0xFF));
    const Fixed iu = m_pData->GetUVInsetU();
    const Fixed iv = m_pData->GetUVInsetV();
    // The data's inset always shifts the UVs; with m_bUVInset it also trims each edge. For inset i
    // and tile size tu, u runs from u + 2i to u + tu instead of from u + i to u + i + tu.
    const Fixed eu = m_bUVInset ? iu : Fixed();
    const Fixed ev = m_bUVInset ? iv : Fixed();
    const Fixed tu = holder.GetTileUSize();
    const Fixed tv = holder.GetTileVSize();
    const s32 layers = holder.GetSequenceEntry()->layersPerFrame;

    for (; holder.GetCursorLayer() != nullptr && holder.GetCursorLayerIndex() < layers; holder.NextLayer()) {
        const LayerState* layer = FindLayer(holder.GetCursorLayerKey());
        // Unknown, disabled or fully transparent layers are skipped.
        if (layer == nullptr || !layer->enabled || layer->alpha.raw <= 0)
            continue;
        // The layer alpha is multiplied by the instance alpha: 0.5 x 0.5 = 0.25 gives byte 63.
        const u8 alpha = ColourByte(layer->alpha * m_alpha);
        const Fixed depth = layer->depth;
        const u32 tiles = holder.GetCursorTileCount();
        for (u32 i = 0; i < tiles; ++i) {
            s16 sx, sy;
            holder.GetTilePosition(i, sx, sy);
            Fixed u, v;
            holder.GetTileCoordinates(i, u, v);
            const Fixed tx{s32(sx)}, ty{s32(sy)};
            Vector3 corner[4];
            if (!rotated) {
                // Axis-aligned: two x and two y values make the four corners.
                Fixed x[2] = {tx - a.x, tx + w - a.x};
                Fixed y[2] = {ty - a.y, ty + th - a.y};
                for (int k = 0; k < 2; ++k) {
                    if (flipH)
                        x[k] = -x[k];
                    if (flipV)
                        y[k] = -y[k];
                    if (scaleH)
                        x[k] *= m_hScale;
                    if (scaleV)
                        y[k] *= m_vScale;
                    // After flip and scale, the tile edge is offset by the position and passed
                    // through WholePart.
                    x[k] = WholePart(x[k] + m_position.x);
                    y[k] = WholePart(y[k] + m_position.y);
                }
                // The layer depth plus the base depth gives every corner of the tile the same z.
                const Fixed z = depth + baseDepth;
                corner[0] = Vector3(x[0], y[0], z);
                corner[1] = Vector3(x[1], y[0], z);
                corner[2] = Vector3(x[0], y[1], z);
                corner[3] = Vector3(x[1], y[1], z);
            } else {
                // Here the layer depth is part of each corner before rotation, so turns about X or
                // Y tilt it with the tile.
                corner[0] = Vector3(tx, ty, depth);
                corner[1] = Vector3(tx + w, ty, depth);
                corner[2] = Vector3(tx, ty + th, depth);
                corner[3] = Vector3(tx + w, ty + th, depth);
                for (Vector3& c : corner) {
                    c.x -= a.x;
                    c.y -= a.y;
                    if (flipH)
                        c.x = -c.x;
                    if (flipV)
                        c.y = -c.y;
                    if (scaleH)
                        c.x *= m_hScale;
                    if (scaleV)
                        c.y *= m_vScale;
                    // Rotation comes after flip and scale, in the Y, X, Z order of Rotate.
                    Rotate(c, turnY, turnX, turnZ);
                    c.x = WholePart(c.x + m_position.x);
                    c.y = WholePart(c.y + m_position.y);
                    c.z += baseDepth;
                }
            }
            const Fixed left = u + iu + eu;
            const Fixed right = u + iu + tu - eu;
            const Fixed top = v + iv + ev;
            const Fixed bottom = v + iv + tv - ev;
            // Corners 0 to 3 are top-left, top-right, bottom-left and bottom-right; the triangles
            // are A B C and C B D.
            const RenderBuffer2D::Vertex A = {corner[0].x, corner[0].y, corner[0].z, left, top, red, green, blue, alpha};
            const RenderBuffer2D::Vertex B = {corner[1].x, corner[1].y, corner[1].z, right, top, red, green, blue, alpha};
            const RenderBuffer2D::Vertex C = {corner[2].x, corner[2].y, corner[2].z, left, bottom, red, green, blue, alpha};
            const RenderBuffer2D::Vertex D = {corner[3].x, corner[3].y, corner[3].z, right, bottom, red, green, blue,
                                              alpha};
            buffer.AddVertex(A);
            buffer.AddVertex(B);
            buffer.AddVertex(C);
            buffer.AddVertex(C);
            buffer.AddVertex(B);
            buffer.AddVertex(D);
            // The debug outline is drawn immediately with GL, around A, B, D, C, not through the
            // buffer.
            if (sm_debugRenderCellBorders) {
                const GLfixed outline[12] = {A.x.raw, A.y.raw, A.z.raw, B.x.raw, B.y.raw, B.z.raw,
                                             D.x.raw, D.y.raw, D.z.raw, C.x.raw, C.y.raw, C.z.raw};
                glEnableClientState(GL_VERTEX_ARRAY);
                glVertexPointer(3, GL_FIXED, 0, outline);
                glDrawArrays(GL_LINE_LOOP, 0, 4);
                glDisableClientState(GL_VERTEX_ARRAY);
            }
        }
    }
}

// The matrix pushed here is popped by FinishImmediateDraw, so callers must go through it after a
// true result.
bool TileAnimation::BeginImmediateDraw(bool debugItems)
{
    if (!LoadForDraw(debugItems))
        return false;
    glPushMatrix();
    glTranslatex(m_position.x.raw, m_position.y.raw, m_bRelativeLayering ? m_position.z.raw : 0);
    // The flip is folded into the scale: hScale 2 with hFlip -1 gives x scale -2.
    glScalex((m_hScale * Fixed(s32(m_hFlip))).raw, (m_vScale * Fixed(s32(m_vFlip))).raw, Fixed::kOne);
    return true;
}

void TileAnimation::Draw()
{
    if (!BeginImmediateDraw(true))
        return;
    // GL applies these to vertices in reverse order: the anchor offset first, then Y, X, and Z
    // about the negative Z axis, then scale, flip and translation.
    glRotatex(m_zRotation.raw, 0, 0, -Fixed::kOne);
    glRotatex(m_xRotation.raw, Fixed::kOne, 0, 0);
    glRotatex(m_yRotation.raw, 0, Fixed::kOne, 0);
    FinishImmediateDraw();
}

// Draws without Z rotation and without debug items; vertices turn about X first, then about Y, the
// reverse of Draw.
void TileAnimation::DrawBillboarded()
{
    if (!BeginImmediateDraw(false))
        return;
    glRotatex(m_yRotation.raw, 0, Fixed::kOne, 0);
    glRotatex(m_xRotation.raw, Fixed::kOne, 0, 0);
    FinishImmediateDraw();
}

void TileAnimation::FinishImmediateDraw()
{
    const Vector3 a = GetAnimationPoint(m_pAnchorSeries, -1);
    // The last matrix change, so the first applied to vertices: the anchor point moves to the
    // origin.
    glTranslatex((-a.x).raw, (-a.y).raw, 0);
    InnerDraw();
    glPopMatrix();
}

void TileAnimation::InnerDraw()
{
    // Shared by every instance: 2048 tiles of six vertices.
    static GLfixed texcoords[kImmediateTiles * 6 * 2];
    static GLshort vertices[kImmediateTiles * 6 * 2];

    TileAnimFrame& holder = *m_pFrameHolder;
    GLTexture* texture = holder.GetTexture();
    if (texture != nullptr)
        texture->Bind();

    const AnimFile::Header& h = m_pData->GetHeader();
    const s32 w = h.tileWidth & 0xFF;
    const s32 th = h.tileHeight & 0xFF;
    const Fixed iu = m_pData->GetUVInsetU();
    const Fixed iv = m_pData->GetUVInsetV();
    const Fixed eu = m_bUVInset ? iu : Fixed();
    const Fixed ev = m_bUVInset ? iv : Fixed();
    const Fixed tu = holder.GetTileUSize();
    const Fixed tv = holder.GetTileVSize();
    const GLfixed red = Clamp01(m_modulationColor.x).raw;
    const GLfixed green = Clamp01(m_modulationColor.y).raw;
    const GLfixed blue = Clamp01(m_modulationColor.z).raw;

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexCoordPointer(2, GL_FIXED, 0, texcoords);
    glVertexPointer(2, GL_SHORT, 0, vertices);
    // This colour holds until the first drawn layer sets its own alpha.
    glColor4x(red, green, blue, Clamp01(m_alpha).raw);

    const s32 layers = holder.GetSequenceEntry()->layersPerFrame;
    for (; holder.GetCursorLayer() != nullptr && holder.GetCursorLayerIndex() < layers; holder.NextLayer()) {
        const LayerState* layer = FindLayer(holder.GetCursorLayerKey());
        if (layer == nullptr || !layer->enabled || layer->alpha.raw <= 0)
            continue;
        glColor4x(red, green, blue, Clamp01(layer->alpha * m_alpha).raw);
        // Each layer's depth is applied as a Z translation and undone after its tiles.
        glTranslatex(0, 0, layer->depth.raw);
        const u32 tiles = holder.GetCursorTileCount();
        for (u32 first = 0; first < tiles; first += kImmediateTiles) {
            // 5000 tiles are drawn in batches of 2048, 2048 and 904.
            const u32 batch = tiles - first < kImmediateTiles ? tiles - first : kImmediateTiles;
            for (u32 i = 0; i < batch; ++i) {
                s16 tx, ty;
                holder.GetTilePosition(first + i, tx, ty);
                Fixed u, v;
                holder.GetTileCoordinates(first + i, u, v);
                // Vertex positions are 16-bit, so tile x plus width is stored as GLshort.
                const GLshort x0 = GLshort(tx), x1 = GLshort(tx + w), y0 = GLshort(ty), y1 = GLshort(ty + th);
                // The same six-vertex order as the buffered path: A B C, then C B D.
                const GLshort xy[12] = {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1};
                std::memcpy(vertices + 12 * i, xy, sizeof(xy));
                const GLfixed l = (u + iu + eu).raw, r = (u + iu + tu - eu).raw;
                const GLfixed t = (v + iv + ev).raw, b = (v + iv + tv - ev).raw;
                const GLfixed uv[12] = {l, t, r, t, l, b, l, b, r, t, r, b};
                std::memcpy(texcoords + 12 * i, uv, sizeof(uv));
            }
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(6 * batch));
            // Counters for render statistics: two triangles per tile and one draw call per batch.
            stat_num_triangles += 2 * batch;
            ++stat_num_draw;
            ++stat_num_tileanim_draw;
            stat_num_tileanim_triangles += 2 * batch;
        }
        // Undoes the layer's depth so the next layer starts from the instance matrix; skipped
        // layers never translated.
        glTranslatex(0, 0, (-layer->depth).raw);
    }

    ++stat_num_tileanims;
    // Unbinds the texture, drops the array pointers, disables the states and resets the colour to
    // white for whatever is drawn next.
    GLTexture::UnBind();
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
}

}  // namespace bv
