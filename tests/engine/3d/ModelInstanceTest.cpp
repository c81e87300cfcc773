/*
 * Tests the animation instance over a generated model file. Each test writes a model to a
 * temporary directory, opens it, and creates an instance with a recording listener. It then drives
 * the instance with Play and Update while the fixture sets the host clock. Assertions cover key
 * timing, blend weights, cross-fades, bounding volumes, streamed frame slots, material overrides
 * and event order, including listeners that delete the instance mid-announcement. TearDown
 * releases the instance and file before the host and restores the static interpolation switch, so
 * no test leaks state into the next.
 */
#include "engine/3d/ModelInstance.h"

#include "engine/3d/MaterialOverrideEventData.h"
#include "engine/3d/ModelSequenceEventData.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::ModelFile;
using bv::ModelInstance;
using bv::Sequence;
using bvtest::MeshModelBuilder;

// Sequences are looked up by name hash; "Idle" is the builder's first sequence and "Walk" is the
// one Model appends.
const uint32_t kIdle = bv::HashString("Idle");
const uint32_t kWalk = bv::HashString("Walk");

// One flattened record per event, so sequence and material events can be compared in a single
// list.
struct Event {
    uint32_t type;
    const void* a;  // fading sequence, or previous material
    const void* b;  // new sequence, or new material
    uint32_t slot;
};

class Recorder : public bv::EventListener<ModelInstance> {
public:
    void OnEventOccurred(ModelInstance*, const bv::EventData* data) override
    {
        // Only the material event has its own payload; every other type is read as sequence event
        // data, which holds for the types 0, 1 and 2 these tests see.
        if (data->type == ModelInstance::eMaterialOverrideChanged) {
            const auto* e = static_cast<const bv::MaterialOverrideEventData*>(data);
            events.push_back({data->type, e->previous, e->material, e->slot});
        } else {
            const auto* e = static_cast<const bv::ModelSequenceEventData*>(data);
            // For sequence events slot records the event's data word; the start event in the
            // no-fade test expects it to be 0.
            events.push_back({data->type, e->fading, e->sequence, data->data});
        }
    }
    std::vector<Event> events;
};

class ModelInstanceTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The host must exist before SetNow writes its clock; starting every test at 1000 ms is
        // why fresh keys start at 1000.
        bv::GameHost::Create();
        SetNow(1000);
    }
    void TearDown() override
    {
        // The instance refers to the file, so it goes first, and both go before the host they read
        // time from.
        instance_.reset();
        file_.reset();
        bv::GameHost::Destroy();
        // The disabled-interpolation test switches interpolation off for all instances; resetting
        // here keeps later tests interpolating.
        ModelInstance::SetGlobalInterpolationEnabled(true);
        DeviceTest::TearDown();
    }
    // Play takes this clock as the new key's start time, e.g. SetNow(5000) then Play gives
    // keyStartTime 5000.
    static void SetNow(uint32_t ms) { bv::GameHost::s_pGameHost->currentTime = ms; }

    // Two frames (boxes ±1 and ±2) and sequences over them: "Idle" with the
    // given keys, rate and frames per key, and a two-key looping "Walk".
    static MeshModelBuilder Model(uint32_t keys, Fixed rate, uint32_t framesPerKey, bool loop)
    {
        MeshModelBuilder b = MeshModelBuilder::Simple(4, 4);
        MeshModelBuilder::Seq& idle = b.sequences[0];
        idle.frameRate = rate;
        idle.framesPerKey = framesPerKey;
        idle.loop = loop;
        // Idle's keys alternate frames 0 and 1, e.g. 4 keys give 0,1,0,1, so the frame a key shows
        // is its index mod 2.
        idle.keys.clear();
        for (uint32_t k = 0; k < keys; ++k)
            idle.keys.push_back(k % 2);
        MeshModelBuilder::Seq walk;
        walk.name = "Walk";
        walk.keys = {2, 3};
        walk.loop = true;
        walk.frameRate = rate;
        walk.framesPerKey = framesPerKey;
        b.sequences.push_back(walk);
        return b;
    }
    // A streamed file opened with a slot count keeps only that many key frames resident.
    // ASSERT_TRUE in this helper returns only from Open, not from the calling test.
    void Open(const MeshModelBuilder& b, uint32_t slots = 0, bool streamed = false)
    {
        const std::string path = dir_ / "m.mmd";
        b.WriteTo(path, streamed);
        file_.reset(new ModelFile(path, slots));
        ASSERT_TRUE(file_->IsLoaded());
        instance_.reset(new ModelInstance(file_.get()));
        instance_->AddListener(&recorder_);
    }
    uint32_t KeyLength() const
    {
        // Passing this length to Update moves the current sequence exactly one key forward.
        return instance_->GetCurrentSequence().keyEndTime - instance_->GetCurrentSequence().keyStartTime;
    }
    const Sequence* Seq(uint32_t hash) const { return file_->FindSequence(hash); }

    bvtest::TempDir dir_;
    std::unique_ptr<ModelFile> file_;
    std::unique_ptr<ModelInstance> instance_;
    Recorder recorder_;
};

TEST_F(ModelInstanceTest, KeyDurationsFollowRateAndFramesPerKey)
{
    // Worked rows: 3 frames at 24 fps is 3000/24 = 125 ms. One frame at 30 fps is 1000/30
    // truncated to 33. Overriding to 12 fps gives 3000/12 = 250. With 10 keys the last key is
    // expected to last 41 ms, about 1000/24, while with 9 keys it lasts a whole 125. A default
    // Fixed in the override column means no override.
    const struct {
        const char* what;
        uint32_t keys, framesPerKey;
        Fixed rate, override;
        uint32_t first, last;
    } table[] = {
        {"3 frames at 24 fps", 10, 3, Fixed(24), Fixed(), 125, 41},
        {"last key of 9 is whole", 9, 3, Fixed(24), Fixed(), 125, 125},
        {"override 12 fps doubles", 9, 3, Fixed(24), Fixed(12), 250, 250},
        {"one frame at 30 fps", 4, 1, Fixed(30), Fixed(), 33, 33},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        Open(Model(row.keys, row.rate, row.framesPerKey, true));
        instance_->m_frameRateOverride = row.override;
        instance_->Play(kIdle, 0);
        EXPECT_EQ(instance_->GetCurrentSequence().keyStartTime, 1000u);
        EXPECT_EQ(KeyLength(), row.first);
        // keys − 1 steps of one key length each land on the last key.
        for (uint32_t k = 1; k < row.keys; ++k)
            instance_->Update(KeyLength());
        EXPECT_EQ(instance_->GetCurrentSequence().keyIndex, row.keys - 1);
        EXPECT_EQ(KeyLength(), row.last);
        // Looping: the first key follows the last.
        instance_->Update(KeyLength());
        // Without looping this would stay on the last key; here it wraps to key 0.
        EXPECT_EQ(instance_->GetCurrentSequence().keyIndex, 0u);
    }
}

TEST_F(ModelInstanceTest, WeightOfTheCurrentKeyFallsAcrossTheKey)
{
    Open(Model(4, Fixed(24), 3, true));
    instance_->Play(kIdle, 0);
    // Right after Play the whole weight is on frame a.
    EXPECT_EQ(instance_->GetCurrentFrames().t, Fixed(1));
    instance_->Update(25);
    // 1 − 25/125, the quotient truncated in 16.16.
    EXPECT_EQ(instance_->GetCurrentFrames().t.raw, 65536 - (25 * 65536) / 125);
    // a is the current key's frame and b the next key's, so t blends from key 0 toward key 1.
    EXPECT_EQ(instance_->GetCurrentFrames().a, file_->GetKeyFrame(0));
    EXPECT_EQ(instance_->GetCurrentFrames().b, file_->GetKeyFrame(1));
}

TEST_F(ModelInstanceTest, LongFrameAdvancesOneKeyOnly)
{
    Open(Model(6, Fixed(24), 3, true));
    instance_->Play(kIdle, 0);
    // 1000 ms is eight keys' worth, yet only one key is crossed. The new key starts at 1000 + 125
    // = 1125 and ends at 1250. The clock is held at 1249, one millisecond short of that end.
    instance_->Update(1000);
    const bv::SequenceInstance& s = instance_->GetCurrentSequence();
    EXPECT_EQ(s.keyIndex, 1u);
    EXPECT_EQ(s.keyStartTime, 1125u);
    EXPECT_EQ(s.keyEndTime, 1250u);
    EXPECT_EQ(s.currentTime, 1249u);
    EXPECT_EQ(instance_->GetCurrentFrames().a, file_->GetKeyFrame(1));
}

TEST_F(ModelInstanceTest, NonLoopingSequenceStopsWhenItsLastKeyBecomesCurrent)
{
    Open(Model(3, Fixed(24), 3, false));
    instance_->Play(kIdle, 0);
    EXPECT_FALSE(instance_->IsAnimEnded());
    // Two steps of 125 ms reach key 2, the last of three, and the sequence is still running.
    instance_->Update(125);
    instance_->Update(125);
    EXPECT_EQ(instance_->GetCurrentSequence().keyIndex, 2u);
    EXPECT_FALSE(instance_->IsAnimEnded());
    const uint32_t time = instance_->GetCurrentSequence().currentTime;
    // Advancing from the last key of a non-looping sequence ends it and freezes its clock.
    instance_->Update(10);
    EXPECT_TRUE(instance_->IsAnimEnded());
    EXPECT_EQ(instance_->GetCurrentSequence().currentTime, time);
    // Resume clears the ended state without replaying.
    instance_->Resume();
    EXPECT_FALSE(instance_->IsAnimEnded());
}

TEST_F(ModelInstanceTest, OneKeySequenceNeverChangesItsWeight)
{
    Open(Model(1, Fixed(24), 3, false));
    instance_->Play(kIdle, 0);
    // With one key there is no next frame to blend toward, so t is 0 and both frames are the same.
    EXPECT_EQ(instance_->GetCurrentFrames().t, Fixed());
    EXPECT_EQ(instance_->GetCurrentFrames().a, instance_->GetCurrentFrames().b);
    instance_->Update(10);
    EXPECT_TRUE(instance_->IsAnimEnded());
    EXPECT_EQ(instance_->GetCurrentFrames().t, Fixed());
}

TEST_F(ModelInstanceTest, PlayWithoutFadeAnnouncesStartAndEndAtOnce)
{
    Open(Model(4, Fixed(24), 3, true));
    // With a zero fade the start (type 0) and end (type 1) events fire together, and neither
    // carries a fading sequence.
    instance_->Play(kIdle, 0);
    ASSERT_EQ(recorder_.events.size(), 2u);
    EXPECT_EQ(recorder_.events[0].type, 0u);
    EXPECT_EQ(recorder_.events[0].a, nullptr);
    EXPECT_EQ(recorder_.events[0].b, Seq(kIdle));
    EXPECT_EQ(recorder_.events[0].slot, 0u);
    EXPECT_EQ(recorder_.events[1].type, 1u);
    EXPECT_EQ(recorder_.events[1].a, nullptr);
    EXPECT_EQ(recorder_.events[1].b, Seq(kIdle));
    EXPECT_EQ(instance_->GetFadeWeight(), Fixed());
}

TEST_F(ModelInstanceTest, CrossFadeEndsWhenTheFadingClockPassesItsEnd)
{
    Open(Model(4, Fixed(24), 3, true));
    // Idle's clock moves to 1100 here, while the host clock later jumps to 5000 for the Walk
    // start.
    instance_->Play(kIdle, 0);
    instance_->Update(100);
    recorder_.events.clear();
    SetNow(5000);
    instance_->Play(kWalk, 500);
    ASSERT_EQ(recorder_.events.size(), 1u);
    // A fading Play announces only its start; the end comes from Update.
    EXPECT_EQ(recorder_.events[0].type, 0u);
    EXPECT_EQ(recorder_.events[0].a, Seq(kIdle));
    EXPECT_EQ(recorder_.events[0].b, Seq(kWalk));
    // The fade runs on the old sequence's clock, which stood at 1100.
    EXPECT_EQ(instance_->GetFadeStartTime(), 1100u);
    EXPECT_EQ(instance_->GetFadeEndTime(), 1600u);
    // Weight 1 means the fading sequence still has full influence when the fade begins.
    EXPECT_EQ(instance_->GetFadeWeight(), Fixed(1));
    EXPECT_EQ(instance_->GetCurrentSequence().keyStartTime, 5000u);

    // Steps shorter than a key, so no clock is held back at a key's end.
    for (int i = 0; i < 10; ++i)
        instance_->Update(25);
    // 10 × 25 = 250 ms of a 500 ms fade gives weight 0.5.
    EXPECT_EQ(instance_->GetFadeWeight(), Fixed(0.5));
    EXPECT_EQ(recorder_.events.size(), 1u);
    EXPECT_EQ(instance_->GetFadingSequence().sequence, Seq(kIdle));
    for (int i = 0; i < 9; ++i)
        instance_->Update(25);
    // 9 × 25 + 24 brings the total to 499 ms, one short of the 1600 end, so no end event yet.
    instance_->Update(24);
    EXPECT_EQ(recorder_.events.size(), 1u);
    // The final millisecond reaches 1600. The end event fires and the fading state is cleared,
    // leaving a null fading sequence and t = −1.
    instance_->Update(1);
    ASSERT_EQ(recorder_.events.size(), 2u);
    EXPECT_EQ(recorder_.events[1].type, 1u);
    EXPECT_EQ(recorder_.events[1].a, Seq(kIdle));
    EXPECT_EQ(recorder_.events[1].b, Seq(kWalk));
    EXPECT_EQ(instance_->GetFadeWeight(), Fixed());
    EXPECT_EQ(instance_->GetFadingSequence().sequence, nullptr);
    EXPECT_EQ(instance_->GetFadingFrames().a, nullptr);
    EXPECT_EQ(instance_->GetFadingFrames().t, Fixed(-1));
}

TEST_F(ModelInstanceTest, UnknownSequenceLeavesTheInstanceStoppedAndSilent)
{
    Open(Model(4, Fixed(24), 3, true));
    // A hash with no sequence fires no events and leaves no current sequence.
    instance_->Play(bv::HashString("Dance"), 0);
    EXPECT_TRUE(instance_->IsAnimEnded());
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(instance_->GetCurrentSequence().sequence, nullptr);
    instance_->Play(kIdle, 0);
    // On a playing instance an unknown hash keeps the old sequence but stops it.
    instance_->Play(bv::HashString("Dance"), 0);
    EXPECT_TRUE(instance_->IsAnimEnded());
    EXPECT_EQ(instance_->GetCurrentSequence().sequence, Seq(kIdle));
}

TEST_F(ModelInstanceTest, DisabledInterpolationSnapsToTheNearerKeyAndPose)
{
    // One frame per key at 1 fps: keys of 1000 ms.
    Open(Model(4, Fixed(1), 1, true));
    // The 1000 ms fade matches the key length, so t and the fade weight fall together.
    instance_->Play(kIdle, 0);
    instance_->Play(kWalk, 1000);
    // With snapping, blend values round to 1 at or above 0.5 and to 0 below, as the rows show.
    instance_->m_bInterpolationDisabled = true;
    const struct {
        uint32_t dt;
        Fixed t, weight;
    } steps[] = {
        {250, Fixed(1), Fixed(1)},  // t 0.75, weight 0.75
        {250, Fixed(1), Fixed(1)},  // t 0.5, weight 0.5
        {250, Fixed(), Fixed()},    // t 0.25, weight 0.25
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dt);
        instance_->Update(s.dt);
        EXPECT_EQ(instance_->GetCurrentFrames().t, s.t);
        EXPECT_EQ(instance_->GetFadeWeight(), s.weight);
    }
    // The global switch does the same for every instance.
    instance_->m_bInterpolationDisabled = false;
    // A zero step re-evaluates the frames without moving the clocks, bringing back the unsnapped
    // 0.25.
    instance_->Update(0);
    EXPECT_EQ(instance_->GetCurrentFrames().t, Fixed(0.25));
    ModelInstance::SetGlobalInterpolationEnabled(false);
    EXPECT_TRUE(ModelInstance::sm_bDisableAllInterpolation);
    instance_->Update(0);
    EXPECT_EQ(instance_->GetCurrentFrames().t, Fixed());
}

TEST_F(ModelInstanceTest, BoundingVolumeCoversTheLoadedFramesOfVisibleMeshes)
{
    MeshModelBuilder b = Model(4, Fixed(24), 3, true);
    // A second mesh that reaches further, only in frame 1.
    MeshModelBuilder::Mesh arm;
    arm.name = "Arm";
    arm.vertexCount = 1;
    b.meshes.push_back(arm);
    // The arm's pose exists only in frame 1, so it counts only while frame 1 is loaded.
    for (uint32_t f = 0; f < 4; ++f) {
        MeshModelBuilder::Pose p = MeshModelBuilder::PatternPose(1, 9);
        p.present = f == 1;
        p.boxMin = bv::Vector3(Fixed(-1), Fixed(0), Fixed(0));
        p.boxMax = bv::Vector3(Fixed(5), Fixed(0), Fixed(0));
        b.frames[f].poses.push_back(p);
    }
    Open(b);
    // Before any Play no frames are loaded, so the radius is zero.
    EXPECT_EQ(instance_->GetBoundingRadius(), Fixed());
    instance_->Play(kIdle, 0);
    // Frames 0 and 1 loaded: boxes ±1, ±2 and the arm's x up to 5.
    EXPECT_EQ(instance_->GetBoundingVolume().minimum, bv::Vector3(Fixed(-2), Fixed(-2), Fixed(-2)));
    EXPECT_EQ(instance_->GetBoundingVolume().maximum, bv::Vector3(Fixed(5), Fixed(2), Fixed(2)));
    // sqrt(25 + 4 + 4), floored to 16.16, from libm in long double.
    EXPECT_EQ(instance_->GetBoundingRadius().raw, int32_t(std::floor(std::sqrt(33.0L) * 65536.0L)));

    // Hiding mesh 1 drops the arm's reach from later volumes.
    instance_->m_pMeshVisibility[1] = 0;
    // Walk with no fade loads frames 2 and 3, whose boxes reach 4 on every axis, giving radius
    // sqrt(16 × 3) = sqrt 48.
    instance_->Play(kWalk, 0);
    EXPECT_EQ(instance_->GetBoundingVolume().maximum, bv::Vector3(Fixed(4), Fixed(4), Fixed(4)));
    EXPECT_EQ(instance_->GetBoundingRadius().raw, int32_t(std::floor(std::sqrt(48.0L) * 65536.0L)));
}

TEST_F(ModelInstanceTest, MeshVolumeBlendsTheCurrentPose)
{
    MeshModelBuilder b = Model(4, Fixed(1), 1, true);
    MeshModelBuilder::Mesh ghost;
    ghost.name = "Ghost";
    b.meshes.push_back(ghost);
    for (MeshModelBuilder::Frame& f : b.frames) {
        MeshModelBuilder::Pose none;
        none.present = false;
        f.poses.push_back(none);
    }
    Open(b);
    bv::Volume v;
    instance_->GetMeshBoundingVolumeForCurrentPose(0, v);
    // Before Play no frame is loaded, so the volume stays zero.
    EXPECT_EQ(v.maximum, bv::Vector3()) << "no frame loaded";
    instance_->Play(kIdle, 0);
    // 250 ms of a 1000 ms key leaves t = 0.75 on frame 0.
    instance_->Update(250);
    // t = 0.75 between boxes ±1 and ±2: 0.75 × 1 + 0.25 × 2.
    instance_->GetMeshBoundingVolumeForCurrentPose(0, v);
    EXPECT_EQ(v.maximum.x, Fixed(1.25));
    EXPECT_EQ(v.minimum.y, Fixed(-1.25));
    // Cross-faded halfway into Walk (frames 2 and 3, boxes ±3 and ±4).
    instance_->Play(kWalk, 500);
    // Halfway through the 500 ms fade the fade weight is 0.5. The mesh volume mixes the current
    // pair's blend and the fading pair's blend by that weight.
    instance_->Update(250);
    instance_->GetMeshBoundingVolumeForCurrentPose(0, v);
    const Fixed t = instance_->GetCurrentFrames().t;
    const Fixed tf = instance_->GetFadingFrames().t;
    const Fixed current = t * Fixed(3) + (Fixed(1) - t) * Fixed(4);
    const Fixed fading = tf * Fixed(1) + (Fixed(1) - tf) * Fixed(2);
    EXPECT_EQ(instance_->GetFadeWeight(), Fixed(0.5));
    EXPECT_EQ(v.maximum.z, Fixed(0.5) * current + Fixed(0.5) * fading);
    // The Ghost mesh has no pose in any frame, so its volume is zero even mid-fade.
    instance_->GetMeshBoundingVolumeForCurrentPose(1, v);
    EXPECT_EQ(v.minimum, bv::Vector3());
    EXPECT_EQ(v.maximum, bv::Vector3());
}

TEST_F(ModelInstanceTest, CulledOrHiddenInstanceKeepsItsFramesWhileItsClocksRun)
{
    Open(Model(6, Fixed(24), 3, true));
    instance_->Play(kIdle, 0);
    const bv::Volume before = instance_->GetBoundingVolume();
    for (int hidden = 0; hidden < 2; ++hidden) {
        SCOPED_TRACE(hidden ? "hidden" : "culled");
        if (hidden)
            instance_->SetVisible(false);
        else
            instance_->SetCulled(true);
        const uint32_t key = instance_->GetCurrentSequence().keyIndex;
        // While culled or hidden the key still advances, but the frames and volume stay as they
        // were at key 0.
        instance_->Update(125);
        EXPECT_EQ(instance_->GetCurrentSequence().keyIndex, key + 1);
        EXPECT_EQ(instance_->GetCurrentFrames().a, file_->GetKeyFrame(0));
        EXPECT_EQ(instance_->GetBoundingVolume().minimum, before.minimum);
        instance_->SetCulled(false);
        instance_->SetVisible(true);
        // A zero step after becoming visible again refreshes the frames to the current key's
        // frame, (key + 1) mod 2.
        instance_->Update(0);
        EXPECT_EQ(instance_->GetCurrentFrames().a, file_->GetKeyFrame((key + 1) % 2));
        // Restarting Idle returns to key 0, so the second pass starts like the first.
        instance_->Play(kIdle, 0);
    }
}

TEST_F(ModelInstanceTest, StreamedInstanceHoldsAtMostFourKeyFrames)
{
    // Three slots against the four frames a cross-fade wants.
    Open(Model(4, Fixed(24), 3, true), 4 - 1, true);
    ASSERT_EQ(file_->GetSlotCount(), 3u);
    // users totals how many of the instance's frames are held across all slots.
    auto users = [this]() {
        int32_t n = 0;
        for (uint32_t i = 0; i < file_->GetSlotCount(); ++i)
            n += file_->GetSlot(i)->users;
        return n;
    };
    instance_->Play(kIdle, 0);
    // A single sequence holds its two frames, a and b.
    EXPECT_EQ(users(), 2);
    // The cross-fade needs four frames and there are three slots: the last
    // one asked for (the fading pair's second) stays unresolvable.
    instance_->Play(kWalk, 500);
    EXPECT_EQ(users(), 3);
    // 500 ms finishes the fade, and the fading pair's slot is released.
    instance_->Update(500);
    EXPECT_EQ(users(), 2) << "the fading pair is released";
    instance_->Play(kWalk, 0);
    EXPECT_EQ(users(), 2);
    const bv::MeshRenderData* d = file_->GetMeshRenderData(instance_->GetCurrentFrames().b, 0);
    // The current frame's vertices resolve, so frame b is resident.
    EXPECT_NE(file_->FixupPointer<bv::Vertex>(d->vertices), nullptr);
}

TEST_F(ModelInstanceTest, MaterialOverrideAnnouncesOnlyRealChanges)
{
    MeshModelBuilder b = Model(4, Fixed(24), 3, true);
    b.materials.push_back(MeshModelBuilder::MakeMaterial("Second"));
    Open(b);
    bv::Material gold = MeshModelBuilder::MakeMaterial("Gold");
    const bv::Material* own = file_->GetMaterial(1);
    EXPECT_EQ(instance_->GetMaterial(1), own);
    // Index 2 is past the two materials the model has.
    EXPECT_EQ(instance_->GetMaterial(2), nullptr);
    // Overriding with the material already in effect announces nothing.
    instance_->SetMaterialOverride(1, own);
    EXPECT_TRUE(recorder_.events.empty()) << "already in effect";
    instance_->SetMaterialOverride(1, &gold);
    // The repeated override is not a change, so gold yields one event, not two.
    instance_->SetMaterialOverride(1, &gold);
    EXPECT_EQ(instance_->GetMaterial(1), &gold);
    EXPECT_EQ(instance_->GetMaterial(0), file_->GetMaterial(0));
    // Clearing the override falls back to the file's material and announces the change with a null
    // new material.
    instance_->SetMaterialOverride(1, nullptr);
    EXPECT_EQ(instance_->GetMaterial(1), own);
    ASSERT_EQ(recorder_.events.size(), 2u);
    EXPECT_EQ(recorder_.events[0].type, 2u);
    EXPECT_EQ(recorder_.events[0].slot, 1u);
    EXPECT_EQ(recorder_.events[0].a, own);
    EXPECT_EQ(recorder_.events[0].b, &gold);
    EXPECT_EQ(recorder_.events[1].a, &gold);
    EXPECT_EQ(recorder_.events[1].b, nullptr);
}

// A listener that deletes the instance on the first event it hears.
class Deleter : public bv::EventListener<ModelInstance> {
public:
    // Keeps a reference to the test's owning pointer, so it must not outlive it.
    explicit Deleter(std::unique_ptr<ModelInstance>& owner) : owner_(owner) {}
    void OnEventOccurred(ModelInstance*, const bv::EventData* data) override
    {
        types.push_back(data->type);
        // Destroys the instance from inside its own announcement.
        owner_.reset();
    }
    std::vector<uint32_t> types;

private:
    std::unique_ptr<ModelInstance>& owner_;
};

TEST_F(ModelInstanceTest, ListenerMayDeleteTheInstanceWhileItAnnounces)
{
    Open(Model(4, Fixed(24), 3, true));
    Deleter deleter(instance_);
    instance_->RemoveListener(&recorder_);
    instance_->AddListener(&deleter);
    // Deleted after the start event, the instance delivers no end event, so only type 0 is
    // recorded.
    instance_->Play(kIdle, 0);
    EXPECT_EQ(instance_, nullptr);
    EXPECT_EQ(deleter.types, std::vector<uint32_t>{0u});

    // The end of a cross-fade is the last thing an update does.
    instance_.reset(new ModelInstance(file_.get()));
    instance_->Play(kIdle, 0);
    instance_->Play(kWalk, 100);
    // Added after both Plays, the deleter misses their start events.
    instance_->AddListener(&deleter);
    // 100 ms reaches the fade end; the end event (type 1) is the one that deletes the instance.
    instance_->Update(100);
    EXPECT_EQ(instance_, nullptr);
    EXPECT_EQ(deleter.types, (std::vector<uint32_t>{0u, 1u}));
}

TEST_F(ModelInstanceTest, InstanceOfARefusedFileIsInert)
{
    // No file exists at this path, so the model fails to load.
    ModelFile missing(dir_ / "none.mmd", 0);
    ModelInstance instance(&missing);
    // Every call on the instance is a no-op: it stays ended, has no materials and reports a zero
    // volume.
    instance.Play(kIdle, 0);
    instance.Update(100);
    EXPECT_TRUE(instance.IsAnimEnded());
    EXPECT_EQ(instance.GetMaterial(0), nullptr);
    bv::Volume v;
    instance.GetMeshBoundingVolumeForCurrentPose(0, v);
    EXPECT_EQ(v.maximum, bv::Vector3());
}

}  // namespace
