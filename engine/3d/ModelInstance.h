#pragma once
// One placed, animated copy of a loaded model file. It plays the file's named
// sequences by interpolating between key frames, cross-fades from the
// sequence it was playing to a new one, keeps the (at most four) key frames
// it needs loaded in the file, keeps a bounding volume for culling, can
// override materials per slot, and tells its listeners when a sequence
// starts (event 0), a cross-fade ends (1) and a material override changes
// (2); see ModelSequenceEventData and MaterialOverrideEventData.
//
// The file is borrowed (not reference counted) and must outlive the
// instance. The owner updates it once per frame (the model renderer does for
// the instances added to it). Key frames are released when replaced and by
// Play, not by the destructor. Game thread only.
//
// Limits of the 16.16 arithmetic, not checked: a key spans at most 32 frames,
// key lengths and cross-fades stay below 32768 ms, and the bounding radius
// needs the sum of the three squared extents below 32768.0.

#include "engine/3d/Animation3D.h"
#include "engine/3d/FrameTupple.h"
#include "engine/3d/ModelFile.h"
#include "engine/3d/SequenceInstance.h"
#include "engine/3d/Transformable.h"
#include "engine/3d/Volume.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"

#include <memory>

namespace bv {

class ModelInstance : public Animation3D, public Transformable, public EventSource<ModelInstance>, public NoCopy {
public:
    enum EventType : u32 {
        eSequenceStarted = 0,
        eCrossFadeEnded = 1,
        eMaterialOverrideChanged = 2,
    };

    explicit ModelInstance(ModelFile* file);
    ~ModelInstance() override;

    /// Starts the sequence with that name hash, cross-fading from the current
    /// one over fadeMs (0: at once). An unknown hash leaves the instance
    /// stopped with nothing else changed and no event.
    void Play(u32 nameHash, u32 fadeMs);
    /// Advances both sequence clocks by dtMs and recomputes the pose. A
    /// non-looping sequence stops when its last key becomes current.
    void Update(u32 dtMs);
    void Stop() { m_bPlaying = false; }
    void Resume() { m_bPlaying = true; }
    bool IsAnimEnded() const { return !m_bPlaying; }

    /// The slot's override, else the file's record; null past the slots.
    const Material* GetMaterial(u32 slot) const;
    /// Sets (or, with null, clears) the slot's override and sends event 2,
    /// unless m is already the material in effect.
    void SetMaterialOverride(u32 slot, const Material* m);
    /// The mesh's box in the blended pose; all 0 when no frame a has data for it.
    void GetMeshBoundingVolumeForCurrentPose(int mesh, Volume& out) const;
    static void SetGlobalInterpolationEnabled(bool enabled) { sm_bDisableAllInterpolation = !enabled; }

    Transformable* GetTransformable() override { return this; }
    const Transformable* GetTransformable() const override { return this; }
    bool GetVisible() const override { return m_bVisible; }
    void SetVisible(bool visible) override { m_bVisible = visible; }
    bool GetCulled() const override { return m_bCulled; }
    void SetCulled(bool culled) override { m_bCulled = culled; }
    const Volume& GetBoundingVolume() const override { return m_boundingVolume; }
    Fixed GetBoundingRadius() const override { return m_boundingRadius; }

    ModelFile* GetModelFile() const { return m_pFile; }
    const SequenceInstance& GetCurrentSequence() const { return m_currentSequence; }
    const SequenceInstance& GetFadingSequence() const { return m_fadingSequence; }
    const FrameTupple& GetCurrentFrames() const { return m_currentFrames; }
    const FrameTupple& GetFadingFrames() const { return m_fadingFrames; }
    /// Weight of the fading pose: 1.0 when a cross-fade starts, falling to 0.
    Fixed GetFadeWeight() const { return m_fadeWeight; }
    u32 GetFadeStartTime() const { return m_fadeStartTime; }
    u32 GetFadeEndTime() const { return m_fadeEndTime; }

    /// Snap every instance to key frames.
    static bool sm_bDisableAllInterpolation;

    // Written directly by the owner.

    /// One byte per mesh of the file; 0 hides the mesh from drawing and from
    /// the bounding volume.
    std::unique_ptr<u8[]> m_pMeshVisibility;
    /// Frames per second used instead of every sequence's own rate, when not 0.
    Fixed m_frameRateOverride;
    /// Snap this instance to key frames.
    bool m_bInterpolationDisabled = false;
    /// Taken from the sequence at Play.
    bool m_bLoop = false;

private:
    void UpdatePose();
    void UpdateSequenceInstance(SequenceInstance& si, FrameTupple& f);
    u32 CalculateKeyFrameDuration(const Sequence& s, u32 key) const;
    void LoadKeyframes(const SequenceInstance& si, FrameTupple& f);
    void ReleaseFrames(FrameTupple& f);
    void CalculateBoundingVolume();
    /// The instance's own clock source: the game host's time of this frame.
    static u32 Now();

    ModelFile* m_pFile;
    SequenceInstance m_fadingSequence = {};
    SequenceInstance m_currentSequence = {};
    std::unique_ptr<const Material*[]> m_pMaterialOverrides;
    FrameTupple m_fadingFrames;
    FrameTupple m_currentFrames;
    Fixed m_fadeWeight;
    Volume m_boundingVolume;
    Fixed m_boundingRadius;
    u32 m_fadeStartTime = 0;
    u32 m_fadeEndTime = 0;
    bool m_bPlaying = false;
    bool m_bCulled = false;
    bool m_bVisible = true;
    /// Set while Play announces: a listener that deletes the instance raises
    /// the flag it points to, so Play stops touching it.
    bool* m_pDeleted = nullptr;
};

}  // namespace bv
