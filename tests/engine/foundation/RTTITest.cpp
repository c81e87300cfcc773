/*
 * Checks the runtime type records that BV_RTTI attaches to a class. Each record holds a name, a
 * name hash and a pointer to its parent's record, and IsA walks that parent chain comparing
 * hashes. One small hierarchy is declared once and used both by compile-time asserts and by
 * runtime tests. The runtime tests reach records through base pointers, through an unregistered
 * subclass, and through a class whose registered parent is not its first base. The last test
 * checks that NoCopy forbids copies and can own the hierarchy through a base pointer.
 */
#include "engine/foundation/HashString.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/RTTIBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A small registered hierarchy standing in for the agent classes:
// Thing <- Mover <- Walker, and Rock <- Thing. Hopper registers nothing.
class Thing : public bv::NoCopy, public bv::RTTIBase {
    // Gives Thing a static typeInfo record whose parent is RTTIBase's record; GetTypeInfo on any
    // Thing object returns that record.
    BV_RTTI(Thing, bv::RTTIBase)
};
class Mover : public Thing {
    BV_RTTI(Mover, Thing)
};
class Walker : public Mover {
    BV_RTTI(Walker, Mover)
};
class Rock : public Thing {
    BV_RTTI(Rock, Thing)
};
// Hopper has no record of its own, so GetTypeInfo on a Hopper yields Walker's record, as the type
// test below checks.
class Hopper : public Walker {};

// The registered parent need not be the first base.
class Mixin {
public:
    virtual ~Mixin() {}
    int payload = 0;
};
class Tagged : public Mixin, public bv::RTTIBase {
    // The record names Rock as parent although Tagged does not derive from Rock in C++, so IsA
    // follows the chain named here, not the real bases. The third argument replaces the class name
    // in the record and in its hash.
    BV_RTTI_NAMED(Tagged, Rock, "TaggedRock")
};

// Another record that happens to carry Mover's hash.
constexpr bv::TypeInfo kMoverLookalike = {bv::HashString("Mover"), nullptr, "Lookalike"};

static_assert(bv::RTTIBase::typeInfo.hash == 0u, "the root's hash is 0, not the hash of its name");
static_assert(bv::RTTIBase::typeInfo.parent == nullptr, "");
static_assert(Walker::typeInfo.hash == bv::HashString("Walker"), "");
static_assert(Walker::typeInfo.parent == &Mover::typeInfo, "");
// IsA works in a constant expression, so the parent walk runs at compile time here.
static_assert(Walker::typeInfo.IsA(Thing::typeInfo), "records are tested at compile time too");

TEST(RTTI, RootRecord)
{
    EXPECT_STREQ(bv::RTTIBase::typeInfo.name, "RTTIBase");
    EXPECT_EQ(bv::RTTIBase::typeInfo.hash, 0u);
    EXPECT_EQ(bv::RTTIBase::typeInfo.parent, nullptr);
    // RTTIBase can be instantiated on its own and reports the root record.
    bv::RTTIBase base;
    EXPECT_EQ(base.GetTypeInfo(), &bv::RTTIBase::typeInfo);
}

TEST(RTTI, RegisteredClassAnswersItsOwnRecordThroughAnyBase)
{
    // Held as Thing but created as Walker: the record must come from the dynamic type.
    std::unique_ptr<Thing> w(new Walker);
    const bv::RTTIBase* asBase = w.get();
    EXPECT_EQ(asBase->GetTypeInfo(), &Walker::typeInfo);
    EXPECT_STREQ(asBase->GetTypeInfo()->name, "Walker");
    // Walker to Mover to Thing is two parent hops.
    EXPECT_EQ(asBase->GetTypeInfo()->parent->parent, &Thing::typeInfo);
}

TEST(RTTI, TypeTestWalksTheParentChain)
{
    const Walker walker;
    const Mover mover;
    const Rock rock;
    const Hopper hopper;
    struct Case {
        const char* what;
        const bv::RTTIBase* object;
        const bv::TypeInfo* target;
        bool expected;
    };
    const Case cases[] = {
        {"walker is a mover", &walker, &Mover::typeInfo, true},
        {"walker is a thing", &walker, &Thing::typeInfo, true},
        {"walker is itself", &walker, &Walker::typeInfo, true},
        {"walker is not a rock", &walker, &Rock::typeInfo, false},
        {"mover is not a walker", &mover, &Walker::typeInfo, false},
        {"rock is not a mover", &rock, &Mover::typeInfo, false},
        {"every object is the root", &rock, &bv::RTTIBase::typeInfo, true},
        {"unregistered class answers its parent's record", &hopper, &Walker::typeInfo, true},
        {"compared by hash, not by address", &walker, &kMoverLookalike, true},
        {"lookalike hash absent from the chain", &rock, &kMoverLookalike, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.object->IsA(*c.target), c.expected);
    }
    EXPECT_EQ(hopper.GetTypeInfo(), &Walker::typeInfo);
}

TEST(RTTI, RegisteredParentNeedNotBeTheFirstBase)
{
    Tagged t;
    // Name and hash both come from the given string, not from the class name.
    EXPECT_STREQ(t.GetTypeInfo()->name, "TaggedRock");
    EXPECT_EQ(t.GetTypeInfo()->hash, bv::HashString("TaggedRock"));
    EXPECT_TRUE(t.IsA(Rock::typeInfo));
    EXPECT_TRUE(t.IsA(Thing::typeInfo));
    // Mover is not on the chain Tagged, Rock, Thing, root.
    EXPECT_FALSE(t.IsA(Mover::typeInfo));
}

TEST(RTTI, NoCopyIsNotCopyableAndDeletesThroughItsBase)
{
    static_assert(!std::is_copy_constructible<bv::NoCopy>::value, "");
    static_assert(!std::is_copy_assignable<bv::NoCopy>::value, "");
    static_assert(std::has_virtual_destructor<bv::NoCopy>::value, "");
    static_assert(!std::is_copy_constructible<Walker>::value, "");
    // Under ASan a non-virtual destructor would be a new-delete size mismatch.
    std::unique_ptr<bv::NoCopy> p(new Walker);
    EXPECT_NE(p.get(), nullptr);
}

}  // namespace
