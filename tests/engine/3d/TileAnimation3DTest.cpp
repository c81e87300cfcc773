/*
 * Tests the free helpers NormalizeProject and DetermineSequenceAngle, and the TileAnimation3D
 * sprite. The sprite turns a TileAnimation to face a Camera3D viewer and plays the sequence named
 * for the viewing angle. The fixture writes a Pirate animation of seven 4 × 4 red sequences, each
 * with an Origin point, and loads it through TileAnimData and TileAnimation. It then attaches the
 * sprite to the viewer and the five-entry yaw table. Tests move the viewer, call SetSequence or
 * Update, and check the sequence by hash and by index, along with rotations, frame numbers and
 * debug lines.
 */
#include "engine/3d/TileAnimation3D.h"

#include "device/DeviceControl.h"
#include "engine/3d/Camera3D.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using bv::AngleTableEntry;
using bv::Fixed;
using bv::HashString;
using bv::TileAnimation;
using bv::TileAnimation3D;
using bv::Vector3;
using bvtest::AnimFileBuilder;

Vector3 V(float x, float y, float z)
{
    return Vector3(Fixed(x), Fixed(y), Fixed(z));
}

// From the narrowest cone to the widest.
const AngleTableEntry kYawTable[] = {
    {Fixed(0.924f), Fixed(0)}, {Fixed(0.383f), Fixed(45)}, {Fixed(-0.383f), Fixed(90)},
    {Fixed(-0.924f), Fixed(135)}, {Fixed(-2), Fixed(180)},
};
// Only the angles count for pitch.
const AngleTableEntry kPitchTable[] = {{Fixed(), Fixed(0)}, {Fixed(), Fixed(30)}, {Fixed(), Fixed(-30)}};

// Sequence names in the order written: their indices in the data.
const char* const kSequences[] = {"Idle", "Walk0x0", "Walk45x0", "Walk_45x0", "Walk180x0", "Walk0x30", "Walk45x_30"};
// Frame counts in kSequences order. Walk0x0 has four frames and Walk45x0 two, which the
// frame-carrying test relies on.
const int kFrames[] = {1, 4, 2, 3, 1, 1, 1};

// Returns the position in kSequences, which equals the index in the written data, or -1 for a name
// that was not written, such as Walk90x0.
int SequenceIndex(const std::string& name)
{
    for (int i = 0; i < 7; ++i) {
        if (name == kSequences[i])
            return i;
    }
    return -1;
}

class TileAnimation3DTest : public bvtest::AnimTest {
protected:
    // The frame rate is set before the data loads, and the current camera is cleared, so no camera
    // is left over from another test.
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        TileAnimation::SetDefaultFramesPerSecond(Fixed(12));
        bv::Camera3D::sm_pCurrentCamera = nullptr;
        AnimFileBuilder b;
        for (int i = 0; i < 7; ++i) {
            auto& s = b.AddSequence(kSequences[i]);
            // Each frame is a red 4 × 4 tile with Origin at (2, 2), its centre, which Initialize
            // uses as the anchor.
            s.AddFrames(kFrames[i], 4, 4, {255, 0, 0, 255});
            s.AddPoint("Origin", 2, 2);
        }
        Write(b, "Pirate");
        data_.reset(new bv::TileAnimData("Pirate", false, false));
        anim_.reset(new TileAnimation(data_.get()));
        sprite_.Initialize(anim_.get());
        sprite_.m_pViewer = &viewer_;
        sprite_.m_pYawTable = kYawTable;
        sprite_.m_yawTableCount = 5;
    }
    void TearDown() override
    {
        // The animation is released before the data it was built from.
        anim_.reset();
        data_.reset();
        bv::Camera3D::sm_pCurrentCamera = nullptr;
        bvtest::AnimTest::TearDown();
    }

    void ExpectPlaying(const std::string& name) const
    {
        EXPECT_EQ(sprite_.GetCurrentSequenceHash(), HashString(name.c_str())) << name;
        EXPECT_EQ(int(anim_->GetCurrentSequenceIndex()), SequenceIndex(name)) << name;
    }

    std::unique_ptr<bv::TileAnimData> data_;
    std::unique_ptr<TileAnimation> anim_;
    bv::Camera3D viewer_;
    TileAnimation3D sprite_;
};

// ---------------------------------------------------------------------------
// Free functions

TEST(NormalizeProjectTest, DropsTheAxisThenDividesByTheLength)
{
    struct Case {
        Vector3 v;
        uint32_t axis;
    } cases[] = {{V(3, 4, 12), 2}, {V(3, 4, 12), 1}, {V(-1.5f, 7, 2), 0}, {V(0.25f, -9, 0.5f), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        const Vector3 r = bv::NormalizeProject(c.v, c.axis);
        double in[3] = {c.v.x.ToFloat(), c.v.y.ToFloat(), c.v.z.ToFloat()};
        in[c.axis] = 0;
        // For (3, 4, 12) on axis 2 the length is 5, so the ideal raws are 0.6 and 0.8 times 65536,
        // that is 39321.6 and 52428.8. The exact case below expects the truncated values 39321 and
        // 52428.
        const double length = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
        const Fixed out[3] = {r.x, r.y, r.z};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k].raw, in[k] / length * 65536.0, 40.0) << "component " << k;
        EXPECT_EQ(out[c.axis].raw, 0);
    }
    // Nothing left after the projection: unchanged.
    EXPECT_EQ(bv::NormalizeProject(V(0, 5, 0), 1), V(0, 0, 0));
    // 3-4-5: the length is exact, so each component is the truncated quotient.
    EXPECT_EQ(bv::NormalizeProject(V(3, 4, 12), 2), Vector3(Fixed::FromRaw(39321), Fixed::FromRaw(52428), Fixed()));
}

TEST(DetermineSequenceAngleTest, FirstMatchingConeAndCrossProductSide)
{
    const Fixed r = Fixed(0.7071f);
    struct Case {
        const char* what;
        Vector3 a, b;
        int32_t axis;
        uint32_t count;
        int32_t expected;
    } cases[] = {
        {"0.707 apart, cross y below 0", Vector3(Fixed(), Fixed(), Fixed(1)), Vector3(-r, Fixed(), r), 1, 5, 45},
        {"0.707 apart, cross y above 0", Vector3(Fixed(), Fixed(), Fixed(1)), Vector3(r, Fixed(), r), 1, 5, -45},
        {"no side test", Vector3(Fixed(), Fixed(), Fixed(1)), Vector3(r, Fixed(), r), -1, 5, 45},
        {"same direction", V(0, 0, 1), V(0, 0, 1), 1, 5, 0},
        {"at right angles", V(0, 0, 1), V(-1, 0, 0), 1, 5, 90},
        {"opposite", V(0, 0, 1), V(0, 0, -1), 1, 5, 180},
        {"dot exactly the minimum", V(0, 0, 1), Vector3(Fixed(), Fixed(), Fixed(0.924f)), 1, 5, 0},
        {"empty table", V(0, 0, 1), V(0, 0, -1), 1, 0, 0},
        {"no entry wide enough", V(0, 0, 1), V(0, 0, -1), 1, 4, 0},
    };
    // Table entries run from the narrowest cone to the widest, and the first entry whose minimum
    // the dot reaches gives the angle. Equality counts, as the 0.924 case shows. With a = (0, 0,
    // 1) and b = (-r, 0, r), the cross product is (0, -r, 0); its y is below 0, so the angle stays
    // 45, and a positive y negates it. An axis of -1 skips the sign. A dot of -1 needs the -2
    // entry, so a count of 4 or 0 finds no match and gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bv::DetermineSequenceAngle(c.a, c.b, c.axis, kYawTable, c.count), c.expected);
    }
    // The simple table matches everything with 0.
    EXPECT_EQ(bv::DetermineSequenceAngle(V(0, 0, 1), V(0, 0, -1), 1, &bv::SimpleAngleTableEntry, 1), 0);
}

// ---------------------------------------------------------------------------
// The sprite

TEST_F(TileAnimation3DTest, InitializeAnchorsOnOriginMirroredVertically)
{
    EXPECT_EQ(sprite_.GetAnimation(), anim_.get());
    EXPECT_EQ(anim_->GetAnchorHash(), HashString("Origin"));
    EXPECT_TRUE(anim_->IsAnchorEnabled());
    EXPECT_TRUE(anim_->GetVFlip());
    EXPECT_FALSE(anim_->GetHFlip());
}

TEST_F(TileAnimation3DTest, ConstructionDefaults)
{
    TileAnimation3D s;
    EXPECT_EQ(s.GetAnimation(), nullptr);
    EXPECT_EQ(s.m_pViewer, nullptr);
    // The bounding volume starts inverted, with the minimum above the maximum.
    EXPECT_EQ(s.GetBoundingVolume().minimum, V(9999, 9999, 9999));
    EXPECT_EQ(s.GetBoundingVolume().maximum, V(-9999, -9999, -9999));
    EXPECT_EQ(s.GetBoundingRadius(), Fixed());
    EXPECT_EQ(s.GetCurrentSequenceHash(), 0u);
    EXPECT_FALSE(s.GetCulled());
    EXPECT_FALSE(s.m_bYawOnly);
    // Without a viewer, CalculateYawAndPitch returns false.
    EXPECT_FALSE(s.CalculateYawAndPitch()) << "no viewer";
}

TEST_F(TileAnimation3DTest, SequenceOfEachViewingAngle)
{
    // The sprite at the origin, its placement facing +z.
    struct Case {
        Vector3 viewer;
        bool pitchTable;
        const char* sequence;
    } cases[] = {
        {V(0, 0, 10), false, "Walk0x0"},  {V(10, 0, 10), false, "Walk45x0"},  {V(-10, 0, 10), false, "Walk_45x0"},
        {V(0, 0, -10), false, "Walk180x0"}, {V(0, 10, 10), true, "Walk0x30"}, {V(10, -14, 10), true, "Walk45x_30"},
        {V(0, 0, 10), true, "Walk0x0"},
    };
    // The name is the base, then the yaw, then x, then the pitch, with a minus sign written as an
    // underscore. A viewer at (10, 0, 10) sits 45 degrees off the +z facing (dot about 0.707) and
    // gets Walk45x0. (-10, 0, 10) gives Walk_45x0. Without a pitch table the pitch part is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        TileAnimation3D sprite;
        sprite.Initialize(anim_.get());
        sprite.m_pViewer = &viewer_;
        sprite.m_pYawTable = kYawTable;
        sprite.m_yawTableCount = 5;
        if (c.pitchTable) {
            sprite.m_pPitchTable = kPitchTable;
            sprite.m_pitchTableCount = 3;
        }
        viewer_.SetPosition(c.viewer);
        sprite.SetSequence("Walk");
        EXPECT_EQ(sprite.GetSequenceBaseName(), "Walk");
        EXPECT_EQ(sprite.GetCurrentSequenceHash(), HashString(c.sequence));
        EXPECT_EQ(int(anim_->GetCurrentSequenceIndex()), SequenceIndex(c.sequence));
    }
}

TEST_F(TileAnimation3DTest, FacesTheViewerAboutYThenX)
{
    // Looking from above and to the side: the sprite turns towards the viewer.
    viewer_.SetPosition(V(10, 10, 0));
    // The viewer is at (10, 10, 0) and the sprite at the origin, so the sprite yaws a quarter turn
    // and pitches down 45 degrees.
    sprite_.SetSequence("Walk");
    EXPECT_NEAR(anim_->GetYRotation().ToFloat(), 90.0f, 0.05f) << "-d points along +x";
    EXPECT_NEAR(anim_->GetXRotation().ToFloat(), -45.0f, 0.05f) << "d points down";
    // In yaw-only mode the X rotation is zeroed, and so is a Z rotation set beforehand.
    sprite_.m_bYawOnly = true;
    anim_->SetZRotation(Fixed(30));
    sprite_.CalculateYawAndPitch();
    EXPECT_NEAR(anim_->GetYRotation().ToFloat(), 90.0f, 0.05f);
    EXPECT_EQ(anim_->GetXRotation(), Fixed()) << "yaw only";
    EXPECT_EQ(anim_->GetZRotation(), Fixed());
}

TEST_F(TileAnimation3DTest, ViewerAtTheSpritesPositionLooksAlongZ)
{
    viewer_.SetPosition(V(3, 1, -2));
    anim_->SetPosition(V(3, 1, -2));
    sprite_.SetSequence("Walk");
    // d = (0, 0, 1): -d has yaw 180, d has pitch 0, and d meets -Z head on.
    EXPECT_NEAR(anim_->GetYRotation().ToFloat(), 180.0f, 0.05f);
    EXPECT_EQ(anim_->GetXRotation(), Fixed());
    ExpectPlaying("Walk180x0");
}

TEST_F(TileAnimation3DTest, SwitchingAngleKeepsTheFrameNumber)
{
    viewer_.SetPosition(V(0, 0, 10));
    sprite_.SetSequence("Walk");
    anim_->SetCurrentFrame(3);
    viewer_.SetPosition(V(10, 0, 10));
    // Walk0x0 has four frames and Walk45x0 two. Frame 3 carries across the switch and ends up as
    // 1.
    sprite_.Update(0);
    ExpectPlaying("Walk45x0");
    EXPECT_EQ(anim_->GetCurrentFrame(), 1u) << "frame 3 of a two-frame sequence";
}

TEST_F(TileAnimation3DTest, UnmovedViewerSwitchesTheSequenceOnce)
{
    viewer_.SetPosition(V(0, 0, 10));
    sprite_.SetSequence("Walk");
    viewer_.SetPosition(V(10, 0, 10));
    // Twelve frames per second: 83 ms a frame. A second switch would restart
    // the frame clock, and two 50 ms updates would stay on frame 0.
    sprite_.Update(50);
    ExpectPlaying("Walk45x0");
    EXPECT_EQ(anim_->GetCurrentFrame(), 0u);
    sprite_.Update(50);
    EXPECT_EQ(anim_->GetCurrentFrame(), 1u);
    // Once the sequence has switched and the viewer has not moved, there is nothing to recompute.
    EXPECT_FALSE(sprite_.CalculateYawAndPitch());
}

TEST_F(TileAnimation3DTest, WithoutAViewerNothingTurnsOrSwitches)
{
    viewer_.SetPosition(V(10, 0, 10));
    sprite_.SetSequence("Walk");
    ExpectPlaying("Walk45x0");
    // With the viewer removed, Update neither turns the animation nor changes its sequence.
    sprite_.m_pViewer = nullptr;
    anim_->SetYRotation(Fixed(7));
    sprite_.Update(0);
    EXPECT_EQ(anim_->GetYRotation(), Fixed(7));
    ExpectPlaying("Walk45x0");
    EXPECT_FALSE(sprite_.CalculateYawAndPitch());
}

TEST_F(TileAnimation3DTest, AngleWithoutASequencePlaysSequenceZero)
{
    viewer_.SetPosition(V(10, 0, 0));  // 90 degrees: no Walk90x0
    device::ClearDebugLines();
    sprite_.SetSequence("Walk");
    EXPECT_EQ(sprite_.GetYawAngle(), 90);
    EXPECT_EQ(sprite_.GetCurrentSequenceHash(), HashString("Walk90x0"));
    // The hash still names Walk90x0, but since that sequence does not exist, index 0 (Idle) plays
    // and a debug line is written.
    EXPECT_EQ(anim_->GetCurrentSequenceIndex(), 0u);
    EXPECT_FALSE(device::DebugLines().empty());
}

TEST_F(TileAnimation3DTest, TransformableVisibleAndPlay)
{
    bv::Transformable t;
    t.SetPosition(V(1, 2, 3));
    // The sprite keeps the Transformable that it is given.
    sprite_.SetTransformable(&t);
    EXPECT_EQ(sprite_.GetTransformable()->GetPosition(), V(1, 2, 3));
    sprite_.SetVisible(false);
    // Visibility passes through to the animation.
    EXPECT_FALSE(anim_->IsVisible());
    EXPECT_FALSE(sprite_.GetVisible());
    sprite_.SetVisible(true);
    EXPECT_TRUE(sprite_.GetVisible());
    viewer_.SetPosition(V(0, 0, 10));
    sprite_.SetSequence("Walk");
    anim_->SetCurrentFrame(2);
    // Play restarts from frame 0 and keeps the current angle's sequence.
    sprite_.Play();
    EXPECT_EQ(anim_->GetCurrentFrame(), 0u);
    ExpectPlaying("Walk0x0");
}

TEST_F(TileAnimation3DTest, DrawsFacingTheViewerThroughTheCamera)
{
    // A 4 x 4 red sprite 20 units ahead of the camera, about its centre.
    bv::Camera3D camera;
    sprite_.m_pViewer = &camera;
    sprite_.SetPosition(V(0, 0, -20));
    sprite_.SetSequence("Walk");
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    camera.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.ApplyView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sprite_.Draw();
    // The sample points are the centre of the 320 × 240 viewport, which the sprite covers, and a
    // pixel 100 rows away, which is beyond its edge.
    const bvtest::Rgba centre = bvtest::ReadPixel(160, 120);
    EXPECT_GT(centre.r, 200);
    EXPECT_EQ(centre.g, 0);
    const bvtest::Rgba outside = bvtest::ReadPixel(160, 20);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(GLenum(glGetError()), GLenum(GL_NO_ERROR));
}

}  // namespace
