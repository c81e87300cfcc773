/*
 * Checks how EffectsEngine orders, updates, draws, unlinks and deletes effects, for both its owned
 * and its managed lists. LoggingEffect appends each call to a shared log, and each test compares
 * that log to the exact call order it expects. Orders reads the m_order values of a list in
 * sequence. Owned effects are heap-allocated and handed to AddEffect. Managed effects live on the
 * stack and stay the test's to destroy.
 */
#include "engine/graphics/EffectsEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bv::Effect;
using bv::EffectsEngine;
using bv::Fixed;

// Records every call in a shared log as "<name>:<call>".
class LoggingEffect : public Effect {
public:
    // With updatesUntilDone at -1 the counter is never decremented, so IsDone stays false. With n
    // it becomes true after n updates.
    LoggingEffect(const std::string& name, int32_t order, std::vector<std::string>& log, int updatesUntilDone = -1)
        : Effect(order), name_(name), log_(log), left_(updatesUntilDone)
    {
    }
    ~LoggingEffect() override { log_.push_back(name_ + ":deleted"); }
    void Update(uint32_t ms) override
    {
        log_.push_back(name_ + ":update " + std::to_string(ms));
        if (left_ > 0)
            --left_;
    }
    bool IsDone() override { return left_ == 0; }
    // Logs the raw fixed-point value it is given; every draw in these tests logs 0.
    void Draw(Fixed value) override { log_.push_back(name_ + ":draw " + std::to_string(value.raw)); }

private:
    std::string name_;
    // Held by reference, so the log must outlive every effect, including those whose destructor
    // the engine runs.
    std::vector<std::string>& log_;
    int left_;
};

std::vector<int32_t> Orders(const std::list<Effect*>& list)
{
    std::vector<int32_t> out;
    for (const Effect* e : list)
        out.push_back(e->m_order);
    return out;
}

TEST(EffectsEngineTest, EffectsAreKeptInAscendingOrderEqualOrdersAsAdded)
{
    std::vector<std::string> log;
    EffectsEngine engine;
    LoggingEffect* a = new LoggingEffect("a", 5, log);
    LoggingEffect* b = new LoggingEffect("b", 1, log);
    LoggingEffect* c = new LoggingEffect("c", 5, log);
    LoggingEffect* d = new LoggingEffect("d", 3, log);
    for (Effect* e : {static_cast<Effect*>(a), static_cast<Effect*>(b), static_cast<Effect*>(c),
                      static_cast<Effect*>(d)})
        engine.AddEffect(e);
    // Ascending by order; c sorts after a even though both have order 5, because it was added
    // later.
    EXPECT_EQ(Orders(engine.GetOwnedEffects()), (std::vector<int32_t>{1, 3, 5, 5}));
    EXPECT_EQ(engine.GetOwnedEffects().back(), c);

    // Added in descending order but drawn m1 then m2. Because m1 has order -2, all owned effects
    // are drawn before any managed one.
    LoggingEffect m1("m1", -2, log), m2("m2", 7, log);
    engine.AddEffectManaged(&m2);
    engine.AddEffectManaged(&m1);

    engine.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"b:draw 0", "d:draw 0", "a:draw 0", "c:draw 0", "m1:draw 0",
                                             "m2:draw 0"}));
    // Deletes a, b, c and d; m1 and m2 are only forgotten before their own destructors run.
    engine.DestroyEffects();
}

TEST(EffectsEngineTest, AFinishedOwnedEffectIsUpdatedOnceDeletedAndNeverDrawn)
{
    std::vector<std::string> log;
    EffectsEngine engine;
    engine.AddEffect(new LoggingEffect("quick", 0, log, 1));
    engine.AddEffect(new LoggingEffect("slow", 1, log, 2));
    engine.Update(16);
    engine.Draw();
    engine.Update(17);
    engine.Draw();
    // quick finishes on its first update and is deleted within that same Update, before slow is
    // updated, so it is never drawn.
    EXPECT_EQ(log, (std::vector<std::string>{"quick:update 16", "quick:deleted", "slow:update 16", "slow:draw 0",
                                             "slow:update 17", "slow:deleted"}));
    EXPECT_TRUE(engine.GetOwnedEffects().empty());
}

TEST(EffectsEngineTest, AFinishedManagedEffectIsUnlinkedButStillExists)
{
    std::vector<std::string> log;
    EffectsEngine engine;
    LoggingEffect managed("managed", 0, log, 1);
    LoggingEffect running("running", 1, log);
    engine.AddEffectManaged(&managed);
    engine.AddEffectManaged(&running);
    EXPECT_TRUE(engine.CanRemoveEffectManaged(&managed));
    engine.Update(5);
    // Once finished, the managed effect is unlinked and can no longer be removed.
    EXPECT_FALSE(engine.CanRemoveEffectManaged(&managed));
    EXPECT_TRUE(engine.CanRemoveEffectManaged(&running));
    engine.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"managed:update 5", "running:update 5", "running:draw 0"}));
    // DestroyEffects only forgets managed effects.
    engine.DestroyEffects();
    EXPECT_TRUE(engine.GetManagedEffects().empty());
    // Still three entries: neither update nor DestroyEffects deleted a managed effect.
    EXPECT_EQ(log.size(), 3u);
}

TEST(EffectsEngineTest, OnlyUpdateAndDestroyEffectsDeleteEffects)
{
    std::vector<std::string> log;
    LoggingEffect* kept = new LoggingEffect("kept", 0, log);
    {
        EffectsEngine engine;
        engine.AddEffect(kept);
        engine.AddEffect(new LoggingEffect("destroyed", 0, log));
        // RemoveEffect only unlinks kept; the later log shows it was not deleted.
        engine.RemoveEffect(kept);
        EXPECT_EQ(engine.GetOwnedEffects().size(), 1u);
        engine.DestroyEffects();
        EXPECT_EQ(log, std::vector<std::string>{"destroyed:deleted"});
        engine.AddEffect(kept);
    }
    // The engine's destructor deleted nothing: the effect is still ours.
    EXPECT_EQ(log.size(), 1u);
    delete kept;
}

TEST(EffectsEngineTest, RemovingWhatAListDoesNotHoldChangesNothing)
{
    std::vector<std::string> log;
    LoggingEffect a("a", 0, log), b("b", 0, log);
    EffectsEngine engine;
    engine.AddEffectManaged(&a);
    // The same effect can be linked twice. Removing b, which was never added, and RemoveEffect on
    // a, which is held only as managed, both leave the count at 2.
    engine.AddEffectManaged(&a);
    engine.RemoveEffectManaged(&b);
    engine.RemoveEffect(&a);
    EXPECT_EQ(engine.GetManagedEffects().size(), 2u);
    // Only the first of two entries goes.
    engine.RemoveEffectManaged(&a);
    EXPECT_EQ(engine.GetManagedEffects().size(), 1u);
    EXPECT_TRUE(engine.CanRemoveEffectManaged(&a));
}

}  // namespace
