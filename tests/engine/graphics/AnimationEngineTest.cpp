/*
 * Checks the AnimationEngine's ordering and list handling with Probe, an Animation whose overrides
 * append "update", "draw" or "unload" with its name to a log vector, and whose on-screen and hit
 * answers come from public fields. Each test adds probes at chosen depths, runs Update, Draw or
 * FindAnimation, and compares the log with the expected order. The onUpdate and onDraw hooks let a
 * probe change the engine's list while a walk is in progress. The GL fixture supplies the state
 * that Draw's depth and alpha tests are read from.
 */
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

#include <functional>
#include <string>
#include <vector>

using bv::Animation;
using bv::AnimationEngine;
using bv::Fixed;
using bv::Vector2;

namespace {

// Records what the engine asks of it into a shared log.
class Probe : public Animation {
public:
    // Only a reference to the log is kept, so the vector must outlive the probe. The fixture's log
    // member is destroyed after the test body's probes.
    Probe(std::string name, Fixed depth, std::vector<std::string>& log) : name_(std::move(name)), log_(log)
    {
        // Depth is the z of m_position, which the engine sorts on.
        m_position.z = depth;
    }
    void SetDepth(Fixed d) { m_position.z = d; }
    void Update(bv::u32) override
    {
        log_.push_back("update " + name_);
        // The hook runs after logging, so the log shows the call before any list change it makes.
        if (onUpdate)
            onUpdate();
    }
    void Draw() override {}
    void DrawBuffered(bv::RenderBuffer2D&) override
    {
        log_.push_back("draw " + name_);
        if (onDraw)
            onDraw();
    }
    void UnloadOffscreenResources() override { log_.push_back("unload " + name_); }
    bool IsOnScreen(const bv::Rectangle&) const override { return onScreen; }
    bool HitTest(const Vector2&) const override { return hit; }
    bool HitTestBounds(const Vector2&) const override { return hitBounds; }

    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    bool onScreen = true;
    bool hit = true;
    bool hitBounds = true;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class AnimationEngineTest : public bvtest::GLTest {
protected:
    std::vector<std::string> log;
};

typedef std::vector<std::string> Log;

TEST_F(AnimationEngineTest, EmptyEngineDoesNothingAndLeavesTestsOff)
{
    AnimationEngine engine;
    engine.Update(16);
    EXPECT_EQ(engine.FindAnimation(Vector2(), false), nullptr);
    engine.Draw();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(bvtest::GetInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(AnimationEngineTest, BackToFrontAndAddedFirstOnTop)
{
    Probe a("A", Fixed(5), log), b("B", Fixed(5), log), far("10", Fixed(10), log), near("2", Fixed(2), log),
        mid("7.5", Fixed(7.5), log);
    AnimationEngine engine;
    for (Probe* p : {&a, &b, &far, &near, &mid})
        engine.AddAnimation(p);
    engine.Draw();
    // Higher z is drawn first. Among equal depths, B is drawn before A, so A, added first, ends on
    // top.
    EXPECT_EQ(log, (Log{"draw 10", "draw 7.5", "draw B", "draw A", "draw 2"}));
    // With near no longer hit, the search reaches the equal-depth pair and returns A first.
    near.hit = false;
    EXPECT_EQ(engine.FindAnimation(Vector2(), false), &a);
}

TEST_F(AnimationEngineTest, FractionalDepthIsInsertedByItsWholePartUntilTheNextSort)
{
    Probe low("5.25", Fixed(5.25), log), high("5.5", Fixed(5.5), log);
    AnimationEngine engine;
    engine.AddAnimation(&low);
    engine.AddAnimation(&high);
    // Both depths share the whole part 5 when added, so they keep the order they were added in.
    engine.Draw();
    EXPECT_EQ(log, (Log{"draw 5.25", "draw 5.5"}));
    log.clear();
    engine.Update(0);
    EXPECT_EQ(log, (Log{"update 5.25", "update 5.5"}));
    log.clear();
    // After an Update, the next Draw orders them by full depth, and 5.5 is drawn first.
    engine.Draw();
    EXPECT_EQ(log, (Log{"draw 5.5", "draw 5.25"}));
}

TEST_F(AnimationEngineTest, HiddenIsUpdatedAndFoundButNotDrawnOffscreenUnloads)
{
    Probe hidden("hidden", Fixed(1), log), away("away", Fixed(2), log);
    hidden.SetVisible(false);
    away.onScreen = false;
    AnimationEngine engine;
    engine.AddAnimation(&hidden);
    engine.AddAnimation(&away);
    engine.Update(10);
    engine.Draw();
    engine.Draw();
    // The hidden probe is updated but never drawn. The off-screen probe is unloaded on each Draw
    // instead of being drawn.
    EXPECT_EQ(log, (Log{"update hidden", "update away", "unload away", "unload away"}));
    // With true, FindAnimation asks HitTestBounds, and the hidden probe can still be found.
    EXPECT_EQ(engine.FindAnimation(Vector2(), true), &hidden);
    hidden.hitBounds = false;
    EXPECT_EQ(engine.FindAnimation(Vector2(), true), &away);
}

TEST_F(AnimationEngineTest, RemovingAnUnlistedAnimationChangesNothingAndTwiceListedNeedsTwoRemovals)
{
    Probe a("A", Fixed(1), log), b("B", Fixed(2), log);
    AnimationEngine engine;
    engine.AddAnimation(&a);
    // Duplicates are allowed, and each RemoveAnimation takes away only one entry.
    engine.AddAnimation(&a);
    engine.RemoveAnimation(&b);
    EXPECT_EQ(engine.GetAnimationCount(), 2u);
    engine.RemoveAnimation(&a);
    EXPECT_TRUE(engine.HasAnimation(&a));
    engine.RemoveAnimation(&a);
    EXPECT_FALSE(engine.HasAnimation(&a));
}

// An animation that removes itself, or another, or adds one while the engine
// walks the list: the walk goes on with what it would have reached next.
TEST_F(AnimationEngineTest, ListChangesDuringTheWalksAreSafe)
{
    AnimationEngine engine;
    Probe a("A", Fixed(1), log), b("B", Fixed(2), log), c("C", Fixed(3), log), d("D", Fixed(0), log);
    engine.AddAnimation(&a);
    engine.AddAnimation(&b);
    engine.AddAnimation(&c);

    // Draw, back to front: C removes itself, B removes A and adds D in front.
    c.onDraw = [&] { engine.RemoveAnimation(&c); };
    b.onDraw = [&] {
        engine.RemoveAnimation(&a);
        engine.AddAnimation(&d);
    };
    engine.Draw();
    // D, added in front at depth 0, is still reached in the same walk, while A, removed before the
    // walk reached it, is not drawn.
    EXPECT_EQ(log, (Log{"draw C", "draw B", "draw D"}));

    // Update, front to back: D removes itself and B, then the walk ends.
    log.clear();
    b.onDraw = nullptr;
    engine.AddAnimation(&c);
    d.onUpdate = [&] {
        engine.RemoveAnimation(&d);
        engine.RemoveAnimation(&b);
    };
    engine.Update(1);
    // D removes itself and B, so the walk's next entry is C; only C is left.
    EXPECT_EQ(log, (Log{"update D", "update C"}));
    EXPECT_EQ(engine.GetAnimationCount(), 1u);

    // The last one removing itself from the head of a draw walk.
    log.clear();
    engine.Draw();
    // C's onDraw hook is still set, so it removes the last entry during the walk.
    EXPECT_EQ(log, (Log{"draw C"}));
    EXPECT_EQ(engine.GetAnimationCount(), 0u);
}

TEST_F(AnimationEngineTest, TestsFollowTheFlagsAndEndOff)
{
    Probe a("A", Fixed(1), log);
    bool depth = false, alpha = false;
    a.onDraw = [&] {
        depth = glIsEnabled(GL_DEPTH_TEST);
        alpha = glIsEnabled(GL_ALPHA_TEST);
    };
    AnimationEngine engine;
    engine.AddAnimation(&a);
    engine.Draw();
    EXPECT_TRUE(depth);
    EXPECT_TRUE(alpha);
    EXPECT_EQ(bvtest::GetInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    // The flags are public fields and are read on each Draw; after Draw both tests are off either
    // way.
    engine.m_bDepthTest = false;
    engine.m_bAlphaTest = false;
    engine.Draw();
    EXPECT_FALSE(depth);
    EXPECT_FALSE(alpha);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
