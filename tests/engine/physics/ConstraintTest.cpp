/*
 * Tests the distance and offset constraints on particle pairs built with ParticleAt. Each test
 * places particles at known coordinates, builds a constraint over them and calls resolve(), then
 * checks positions against hand-worked numbers. Between resolves it changes fixed flags, mass,
 * stiffness or positions on the same locals, and the next resolve sees those changes. The
 * constraint therefore works on the caller's particle objects, not on copies.
 */
#include "engine/physics/BiasedVectorConstraint.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RopeConstraint.h"
#include "engine/physics/SpringConstraint.h"
#include "engine/physics/StickConstraint.h"
#include "engine/physics/VectorConstraint.h"
#include "tests/support/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bv::Particle;
using bv::Vector3;
using bvtest::ParticleAt;

namespace {

TEST(StickConstraint, HoldsItsLengthFromEitherSide)
{
    // apart is the starting distance and moveEach is how far a should end up from the origin. With
    // {12, 1}, the excess of 2 over length 10 splits evenly: a goes to 1 and b to 11. With {8,
    // -1}, the shortfall pushes them apart to -1 and 9.
    struct Case {
        double apart;
        double moveEach;
    } cases[] = {{10, 0}, {12, 1}, {8, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        Particle a = ParticleAt(Fixed(), Fixed());
        Particle b = ParticleAt(Fixed(c.apart), Fixed());
        bv::StickConstraint s(a, b, Fixed(10));
        s.resolve();
        EXPECT_NEAR(a.m_vPosition.x.ToFloat(), c.moveEach, 1e-3);
        EXPECT_NEAR(b.m_vPosition.x.ToFloat(), c.apart - c.moveEach, 1e-3);
        // m_tLength keeps the distance measured before the correction, not the corrected one.
        EXPECT_EQ(s.m_tLength, Fixed(c.apart));
    }
    Particle a = ParticleAt(Fixed(3), Fixed(4));
    Particle b = ParticleAt(Fixed(), Fixed());
    // With no length given, the rest length is the current distance: (3,4) to the origin is 5.
    // Distinct particles pass the location check here, while coincident ones fail it in the next
    // test.
    bv::StickConstraint measured(a, b);
    EXPECT_EQ(measured.m_tRestLength, Fixed(5));
    EXPECT_TRUE(measured.checkForIllegalParticlesLocation());
}

TEST(StickConstraint, CoincidentParticlesSeparateVertically)
{
    Particle a = ParticleAt(Fixed(2), Fixed(2));
    Particle b = ParticleAt(Fixed(2), Fixed(2));
    bv::StickConstraint s(a, b, Fixed(3));
    EXPECT_FALSE(s.checkForIllegalParticlesLocation());
    s.resolve();
    // As if 1.0 apart vertically: the correction of 2 is shared by mass.
    EXPECT_EQ(a.m_vPosition, Vector3(Fixed(2), Fixed(3), Fixed()));
    EXPECT_EQ(b.m_vPosition, Vector3(Fixed(2), Fixed(1), Fixed()));
}

TEST(StickConstraint, FixedAndHeavierParticlesMoveLess)
{
    Particle a = ParticleAt(Fixed(), Fixed());
    Particle b = ParticleAt(Fixed(12), Fixed());
    a.m_bFixed = true;
    bv::StickConstraint s(a, b, Fixed(10));
    // a is fixed, so b takes the whole excess of 2 and lands at 10.
    s.resolve();
    EXPECT_EQ(a.m_vPosition.x, Fixed());
    EXPECT_NEAR(b.m_vPosition.x.ToFloat(), 10.0, 1e-3);
    a.m_bFixed = false;
    a.m_tMass = Fixed(3);
    b.m_vPosition.x = Fixed(14);
    // The excess is now 4 and it splits 1 to the heavier a and 3 to b.
    s.resolve();
    EXPECT_NEAR(a.m_vPosition.x.ToFloat(), 1.0, 1e-3);
    EXPECT_NEAR(b.m_vPosition.x.ToFloat(), 11.0, 1e-3);
    b.m_bFixed = a.m_bFixed = true;
    b.m_vPosition.x = Fixed(20);
    // With both ends fixed, nothing moves, even 20 apart.
    s.resolve();
    EXPECT_EQ(b.m_vPosition.x, Fixed(20));
}

TEST(RopeConstraint, OnlyPullsWhenLongerThanItsLength)
{
    Particle a = ParticleAt(Fixed(), Fixed());
    Particle b = ParticleAt(Fixed(8), Fixed());
    bv::RopeConstraint r(a, b, Fixed(10));
    // At 8 apart the rope is slack, so neither end moves. At 12 it is pulled back to exactly 10.
    r.resolve();
    EXPECT_EQ(b.m_vPosition.x, Fixed(8));
    EXPECT_EQ(a.m_vPosition.x, Fixed());
    b.m_vPosition.x = Fixed(12);
    r.resolve();
    EXPECT_NEAR((b.m_vPosition.x - a.m_vPosition.x).ToFloat(), 10.0, 1e-3);
}

TEST(SpringConstraint, CorrectsItsFractionAndGlidesItsRestLength)
{
    Particle a = ParticleAt(Fixed(), Fixed());
    Particle b = ParticleAt(Fixed(12), Fixed());
    bv::SpringConstraint s(a, b, Fixed(0.5), Fixed(10));
    // Stiffness 0.5 corrects half of the excess of 2. That gives 1, shared as 0.5 per end.
    // Particles lying along x give a zero z rotation.
    s.resolve();
    EXPECT_NEAR(a.m_vPosition.x.ToFloat(), 0.5, 1e-3);
    EXPECT_NEAR(b.m_vPosition.x.ToFloat(), 11.5, 1e-3);
    EXPECT_EQ(s.getZRotation(), Fixed());

    s.m_tTargetRestLength = Fixed(11);
    s.m_bGliding = true;
    // While gliding, the rest length here steps from 10 to 10.5 to 11 over two resolves, and
    // m_bGliding clears once the target is reached.
    s.resolve();
    EXPECT_EQ(s.m_tRestLength, Fixed(10.5));
    EXPECT_TRUE(s.m_bGliding);
    s.resolve();
    EXPECT_EQ(s.m_tRestLength, Fixed(11));
    EXPECT_FALSE(s.m_bGliding);
}

TEST(VectorConstraint, KeepsTheOffsetAndHonoursPins)
{
    Particle a = ParticleAt(Fixed(), Fixed());
    Particle b = ParticleAt(Fixed(4), Fixed(4), Fixed(4));
    a.m_bFixed = true;
    bv::VectorConstraint v(a, b, Vector3(Fixed(2), Fixed(), Fixed()), Fixed(0.5));
    // The error is b - a - offset = (2,4,4). Half of it is (1,2,2), and fixed a leaves all of it
    // to b, giving (3,2,2). The centre is the midpoint of (0,0,0) and (3,2,2).
    v.resolve();
    EXPECT_EQ(b.m_vPosition, Vector3(Fixed(3), Fixed(2), Fixed(2)));
    EXPECT_EQ(v.getCenter(), Vector3(Fixed(1.5), Fixed(1), Fixed(1)));

    // A pinned in x: B takes the whole x, y is shared, z stays.
    a.m_bFixed = false;
    a.m_bPinnedX = true;
    b.m_vPosition = Vector3(Fixed(6), Fixed(4), Fixed(4));
    v.m_tStiffness = Fixed(1);
    // The error is (4,4,4) at full stiffness. Pinned x gives b all 4. The 4 in y is split 2 and 2.
    v.resolve();
    EXPECT_EQ(b.m_vPosition, Vector3(Fixed(2), Fixed(2), Fixed(4)));
    EXPECT_EQ(a.m_vPosition, Vector3(Fixed(), Fixed(2), Fixed()));

    // Without an offset, the constructor captures the current b - a.
    bv::VectorConstraint current(a, b, Fixed(1));
    EXPECT_EQ(current.m_vOffset, b.m_vPosition - a.m_vPosition);
}

TEST(BiasedVectorConstraint, DragsTheSecondAQuarterOrSnapsIt)
{
    Particle a = ParticleAt(Fixed(), Fixed());
    Particle b = ParticleAt(Fixed(4), Fixed());
    a.m_bFixed = true;
    b.m_bFixed = true;  // not consulted
    bv::BiasedVectorConstraint v(a, b, Vector3(Fixed(8), Fixed(), Fixed()), Fixed(0.25));
    // a is fixed and the target is x 8. From 4, b moves a quarter of the gap, 1, to 5. From -4 it
    // lands exactly on 8 instead of the quarter step to -1.
    v.resolve();
    EXPECT_EQ(b.m_vPosition.x, Fixed(5));
    b.m_vPosition = Vector3(Fixed(-4), Fixed(), Fixed());
    v.resolve();
    EXPECT_EQ(b.m_vPosition.x, Fixed(8));
    EXPECT_EQ(a.m_vPosition, Vector3());
}

TEST(Constraint, DeletedThroughTheBase)
{
    Particle a = ParticleAt(Fixed(), Fixed());
    Particle b = ParticleAt(Fixed(1), Fixed());
    // Deleting through the AbstractConstraint pointer relies on the base's virtual destructor. b
    // is already at the measured length 1, so resolve leaves it there.
    std::unique_ptr<bv::AbstractConstraint> c(new bv::SpringConstraint(a, b, Fixed(1)));
    c->resolve();
    EXPECT_NEAR(b.m_vPosition.x.ToFloat(), 1.0, 1e-3);
}

}  // namespace
