/*
 * Animates one instance by key-frame interpolation. Play makes the named sequence current and, for
 * a cross-fade, keeps a copy of the previous one as the fading sequence. Update advances both
 * clocks and calls UpdatePose, which moves each sequence at most one key, sets each pair's weight
 * t and the fade weight, and has the file load the frames now needed. A pair that takes new frames
 * recomputes the bounding volume. Frame a is weighted by t, and the fading pose by the fade
 * weight.
 */
#include "engine/3d/ModelInstance.h"

#include "engine/3d/MaterialOverrideEventData.h"
#include "engine/3d/ModelSequenceEventData.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Trigonometry.h"

#include <algorithm>

namespace bv {

// Read by UpdatePose for every instance; set through SetGlobalInterpolationEnabled.
bool ModelInstance::sm_bDisableAllInterpolation = false;

namespace {

const Fixed kOne = Fixed(1);
const Fixed kHalf = Fixed::FromRaw(0x8000);
const u32 kNoKey = 0xFFFFFFFFu;

// (part × 65536) / whole in 64 bits: both shifted into 16.16 first, so
// differences of 32768 ms and more wrap as they did on the device.
Fixed Ratio(u32 part, u32 whole)
{
    return Fixed(s32(part)) / Fixed(s32(whole));
}

// Weights a by t and b by 1 − t, so t = 1.0 gives a and t = 0 gives b.
Fixed Blend(Fixed t, Fixed a, Fixed b)
{
    return t * a + (kOne - t) * b;
}

Vector3 Blend(Fixed t, const Vector3& a, const Vector3& b)
{
    return Vector3(Blend(t, a.x, b.x), Blend(t, a.y, b.y), Blend(t, a.z, b.z));
}

}  // namespace

ModelInstance::ModelInstance(ModelFile* file)
    : m_pFile(file),
      m_fadingFrames{nullptr, nullptr, -kOne},
      m_currentFrames{nullptr, nullptr, -kOne},
      m_fadeWeight(-kOne)
{
    const u32 materials = m_pFile != nullptr ? m_pFile->GetMaterialCount() : 0;
    const u32 meshes = m_pFile != nullptr ? m_pFile->GetMeshCount() : 0;
    m_pMaterialOverrides.reset(new const Material*[materials]());
    m_pMeshVisibility.reset(new u8[meshes]);
    std::fill(m_pMeshVisibility.get(), m_pMeshVisibility.get() + meshes, u8(1));
}

ModelInstance::~ModelInstance()
{
    if (m_pDeleted != nullptr)
        *m_pDeleted = true;
}

u32 ModelInstance::Now()
{
    return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->currentTime : 0u;
}

// Key length in ms is frames × 1000 / rate, and the override rate wins when it is non-zero. The
// last key gets keyCount % framesPerKey frames, or framesPerKey when that is 0: 10 keys of 4
// frames give it 2. A 4-frame key at 30 fps lasts about 133 ms.
u32 ModelInstance::CalculateKeyFrameDuration(const Sequence& s, u32 key) const
{
    u32 frames = s.framesPerKey;
    if (key == s.keyCount - 1 && frames != 0) {
        frames = s.keyCount % s.framesPerKey;
        if (frames == 0)
            frames = s.framesPerKey;
    }
    const Fixed rate = m_frameRateOverride != Fixed() ? m_frameRateOverride : s.frameRate;
    return u32((Fixed(frames * 1000u) / rate).ToInt());
}

// Steps to the next key once the clock reaches the key's end, wrapping from the last key to 0. It
// then sets f.t from the clock's place in the key: 1.0 at the start, falling toward 0 (key 100–200
// ms, clock 150 gives 0.5). With fewer than two keys f.t is left as it was.
void ModelInstance::UpdateSequenceInstance(SequenceInstance& si, FrameTupple& f)
{
    if (si.sequence == nullptr || si.sequence->keyCount < 2)
        return;
    if (si.currentTime >= si.keyEndTime) {
        si.keyStartTime = si.keyEndTime;
        si.keyIndex = si.keyIndex + 1 < si.sequence->keyCount ? si.keyIndex + 1 : 0;
        si.keyEndTime = si.keyStartTime + CalculateKeyFrameDuration(*si.sequence, si.keyIndex);
        // One key per call: a long frame lands just before the new key's end.
        if (si.keyEndTime <= si.currentTime)
            si.currentTime = si.keyEndTime - 1;
    }
    f.t = kOne - Ratio(si.currentTime - si.keyStartTime, si.keyEndTime - si.keyStartTime);
}

// a is the current key and b the next one (key 0 after the last). Only a frame that changed is
// released and replaced, so a key kept across calls stays loaded once, and the bounding volume is
// recomputed only then.
void ModelInstance::LoadKeyframes(const SequenceInstance& si, FrameTupple& f)
{
    if (si.sequence == nullptr || m_pFile == nullptr)
        return;
    const Sequence& s = *si.sequence;
    const KeyFrame* a = m_pFile->GetSequenceKey(s, si.keyIndex);
    const KeyFrame* b = m_pFile->GetSequenceKey(s, si.keyIndex + 1 == s.keyCount ? 0 : si.keyIndex + 1);
    bool changed = false;
    if (a != f.a) {
        if (f.a != nullptr)
            m_pFile->ReleaseKeyFrame(f.a);
        f.a = a;
        m_pFile->LoadKeyFrame(a);
        changed = true;
    }
    if (b != f.b) {
        if (f.b != nullptr)
            m_pFile->ReleaseKeyFrame(f.b);
        f.b = b;
        if (b != nullptr)
            m_pFile->LoadKeyFrame(b);
        changed = true;
    }
    if (changed)
        CalculateBoundingVolume();
}

void ModelInstance::ReleaseFrames(FrameTupple& f)
{
    if (m_pFile != nullptr) {
        if (f.a != nullptr)
            m_pFile->ReleaseKeyFrame(f.a);
        if (f.b != nullptr)
            m_pFile->ReleaseKeyFrame(f.b);
    }
    f.a = nullptr;
    f.b = nullptr;
}

void ModelInstance::Play(u32 nameHash, u32 fadeMs)
{
    // The fading copy below inherits this clock, so the fade weight measures how far the fading
    // clock moves from here.
    m_fadeStartTime = m_currentSequence.currentTime;
    m_fadeEndTime = m_fadeStartTime + fadeMs;
    m_bPlaying = false;
    const Sequence* s = m_pFile != nullptr ? m_pFile->FindSequence(nameHash) : nullptr;
    if (s == nullptr)
        return;
    m_bPlaying = true;
    m_bLoop = s->loop != 0;

    // While fading, the old current pair stays held until LoadKeyframes replaces it with the new
    // sequence's frames.
    ReleaseFrames(m_fadingFrames);
    if (fadeMs != 0) {
        // On the first Play the copy holds no sequence, so UpdatePose drops the fade at once and
        // no cross-fade-ended event follows.
        m_fadingSequence = m_currentSequence;
        m_fadeWeight = kOne;
    } else {
        ReleaseFrames(m_currentFrames);
        m_fadingSequence.sequence = nullptr;
        m_fadingSequence.keyIndex = kNoKey;
        m_fadingSequence.keyStartTime = kNoKey;
        m_fadingSequence.keyEndTime = kNoKey;
        m_fadeWeight = Fixed();
    }
    const u32 now = Now();
    m_currentSequence.currentTime = now;
    m_currentFrames.t = Fixed();
    m_currentSequence.sequence = s;
    m_currentSequence.keyIndex = 0;
    m_currentSequence.keyStartTime = now;
    m_currentSequence.keyEndTime = now + CalculateKeyFrameDuration(*s, 0);
    // Sets t to 1.0, and the fade weight to 1.0 when fading, before any listener looks.
    UpdatePose();

    ModelSequenceEventData started;
    started.type = eSequenceStarted;
    started.data = 0;
    started.fading = m_fadingSequence.sequence;
    started.sequence = s;
    ModelSequenceEventData ended = started;
    ended.type = eCrossFadeEnded;
    ended.fading = nullptr;
    // A listener may delete the instance: the second event goes out only if
    // it is still there.
    bool deleted = false;
    m_pDeleted = &deleted;
    SendEvent(this, started);
    if (deleted)
        return;
    m_pDeleted = nullptr;
    // With no fade there is nothing for UpdatePose to end, so Play reports the ended cross-fade
    // itself, naming no fading sequence.
    if (fadeMs == 0)
        SendEvent(this, ended);
}

// The stop is checked before advancing, so a non-looping sequence freezes at the pose computed
// when its last key became current; its frames stay loaded.
void ModelInstance::Update(u32 dtMs)
{
    if (!m_bPlaying)
        return;
    const Sequence* s = m_currentSequence.sequence;
    if (!m_bLoop && s != nullptr && m_currentSequence.keyIndex == s->keyCount - 1) {
        m_bPlaying = false;
        return;
    }
    m_fadingSequence.currentTime += dtMs;
    m_currentSequence.currentTime += dtMs;
    UpdatePose();
}

void ModelInstance::UpdatePose()
{
    // Taken before the fade can end below, so the event names the sequence that faded out.
    const Sequence* fadedOut = m_fadingSequence.sequence;
    UpdateSequenceInstance(m_currentSequence, m_currentFrames);

    bool fadeEnded = false;
    if (m_fadingSequence.sequence == nullptr) {
        m_fadingFrames.t = -kOne;
        m_fadeWeight = Fixed();
    } else if (m_fadingSequence.currentTime < m_fadeEndTime) {
        UpdateSequenceInstance(m_fadingSequence, m_fadingFrames);
        // 50 ms into a 200 ms fade this gives 1 − 0.25 = 0.75.
        m_fadeWeight = kOne - Ratio(m_fadingSequence.currentTime - m_fadeStartTime, m_fadeEndTime - m_fadeStartTime);
    } else {
        ReleaseFrames(m_fadingFrames);
        m_fadingFrames.t = -kOne;
        m_fadeWeight = Fixed();
        m_fadingSequence.sequence = nullptr;
        fadeEnded = true;
    }

    // While hidden or culled, the pairs keep their last frames even as t moves on.
    if (!m_bCulled && m_bVisible) {
        LoadKeyframes(m_currentSequence, m_currentFrames);
        if (m_fadingSequence.sequence != nullptr)
            LoadKeyframes(m_fadingSequence, m_fadingFrames);
    }

    if (sm_bDisableAllInterpolation || m_bInterpolationDisabled) {
        // The nearer key, and the nearer of the two poses.
        m_fadeWeight = m_fadingSequence.sequence == nullptr || m_fadeWeight < kHalf ? Fixed() : kOne;
        // A t at or above 0.5 snaps to frame a; the −1.0 no-fade marker snaps to 0.
        m_currentFrames.t = m_currentFrames.t >= kHalf ? kOne : Fixed();
        m_fadingFrames.t = m_fadingFrames.t >= kHalf ? kOne : Fixed();
    }

    if (fadeEnded) {
        ModelSequenceEventData ended;
        ended.type = eCrossFadeEnded;
        ended.data = 0;
        ended.fading = fadedOut;
        ended.sequence = m_currentSequence.sequence;
        SendEvent(this, ended);
    }
}

// Unions the boxes of every visible mesh in all four held frames, skipping frames without data;
// the bounds start inverted so the first box sets both. The radius is the length of the largest
// per-axis extents, giving a sphere about the origin that holds the box however the instance
// turns: lo (−1, −2, 0) and hi (3, 1, 2) give √17 ≈ 4.12.
void ModelInstance::CalculateBoundingVolume()
{
    const Fixed far = Fixed::FromRaw(0x270F0000);
    m_boundingVolume.minimum = Vector3(far, far, far);
    m_boundingVolume.maximum = Vector3(-far, -far, -far);
    const KeyFrame* frames[4] = {m_currentFrames.a, m_currentFrames.b, m_fadingFrames.a, m_fadingFrames.b};
    const u32 meshes = m_pFile != nullptr ? m_pFile->GetMeshCount() : 0;
    Vector3& lo = m_boundingVolume.minimum;
    Vector3& hi = m_boundingVolume.maximum;
    for (u32 m = 0; m < meshes; ++m) {
        if (m_pMeshVisibility[m] == 0)
            continue;
        for (const KeyFrame* k : frames) {
            const MeshRenderData* d = m_pFile->GetMeshRenderData(k, m);
            if (d == nullptr)
                continue;
            lo = Vector3(Min(lo.x, d->boxMin.x), Min(lo.y, d->boxMin.y), Min(lo.z, d->boxMin.z));
            hi = Vector3(Max(hi.x, d->boxMax.x), Max(hi.y, d->boxMax.y), Max(hi.z, d->boxMax.z));
        }
    }
    const Fixed mx = Max(Abs(lo.x), Abs(hi.x));
    const Fixed my = Max(Abs(lo.y), Abs(hi.y));
    const Fixed mz = Max(Abs(lo.z), Abs(hi.z));
    m_boundingRadius = sqrt(mx * mx + my * my + mz * mz);
}

// A missing file or a negative index gives the zero volume. With fade weight 0.25 and both t at
// 1.0, the minimum is 0.25 of fading frame a's plus 0.75 of current frame a's.
void ModelInstance::GetMeshBoundingVolumeForCurrentPose(int mesh, Volume& out) const
{
    out = Volume();
    if (m_pFile == nullptr || mesh < 0)
        return;
    const u32 m = u32(mesh);
    const MeshRenderData* ca = m_pFile->GetMeshRenderData(m_currentFrames.a, m);
    const MeshRenderData* cb = m_pFile->GetMeshRenderData(m_currentFrames.b, m);
    const MeshRenderData* fa = m_pFile->GetMeshRenderData(m_fadingFrames.a, m);
    const MeshRenderData* fb = m_pFile->GetMeshRenderData(m_fadingFrames.b, m);
    if (ca == nullptr && fa == nullptr)
        return;
    // A missing frame b stands in for its a; a missing pair for the other pair.
    if (cb == nullptr)
        cb = ca;
    if (fb == nullptr)
        fb = fa;
    if (ca == nullptr) {
        ca = fa;
        cb = fb;
    }
    if (fa == nullptr) {
        fa = ca;
        fb = cb;
    }
    const Fixed t = m_currentFrames.t;
    const Fixed tf = m_fadingFrames.t;
    const Fixed w = m_fadeWeight;
    // pose = (1 − w) × current + w × fading.
    out.minimum = Blend(w, Blend(tf, fa->boxMin, fb->boxMin), Blend(t, ca->boxMin, cb->boxMin));
    out.maximum = Blend(w, Blend(tf, fa->boxMax, fb->boxMax), Blend(t, ca->boxMax, cb->boxMax));
}

const Material* ModelInstance::GetMaterial(u32 slot) const
{
    if (m_pFile == nullptr || slot >= m_pFile->GetMaterialCount())
        return nullptr;
    if (m_pMaterialOverrides[slot] != nullptr)
        return m_pMaterialOverrides[slot];
    return static_cast<const ModelFile*>(m_pFile)->GetMaterial(slot);
}

// Compares with the material in effect. Clearing an empty slot still sends an event, with the
// file's record as previous and null as the new material; setting the file's own record on an
// empty slot does nothing.
void ModelInstance::SetMaterialOverride(u32 slot, const Material* m)
{
    if (m_pFile == nullptr || slot >= m_pFile->GetMaterialCount())
        return;
    const Material* old = GetMaterial(slot);
    if (m == old)
        return;
    m_pMaterialOverrides[slot] = m;
    MaterialOverrideEventData changed;
    changed.type = eMaterialOverrideChanged;
    changed.data = 0;
    changed.slot = slot;
    changed.previous = old;
    changed.material = m;
    SendEvent(this, changed);
}

}  // namespace bv
