#pragma once
// Root of the engine's type records. A registered class declares its own
// static record and overrides GetTypeInfo, normally with BV_RTTI:
//
//     class Entity : public Agent {
//         BV_RTTI(Entity, Agent)   // {HashString("Entity"), &Agent::typeInfo, "Entity"}
//     public:
//         ...
//     };
//
// The parent named there is the registered parent, which need not be the
// first base class. A class that registers nothing answers its parent's record.
// Where the registered name differs from the class name, use BV_RTTI_NAMED.

#include "engine/foundation/HashString.h"
#include "engine/foundation/TypeInfo.h"

namespace bv {

class RTTIBase {
public:
    /// The root record {0, null, "RTTIBase"}: its hash is 0, not the hash of the name.
    static constexpr TypeInfo typeInfo = {0u, nullptr, "RTTIBase"};

    // Virtual although the type scheme needs none: registered classes are
    // deleted through their own pointers, and a polymorphic class without a
    // virtual destructor would make that unsafe the moment one is subclassed.
    virtual ~RTTIBase();

    virtual const TypeInfo* GetTypeInfo() const;

    /// The type test: true when this object's record or one on its parent
    /// chain has target's hash. Every object IsA RTTIBase::typeInfo.
    bool IsA(const TypeInfo& target) const { return GetTypeInfo()->IsA(target); }
};

}  // namespace bv

/// Declares the class's static record {HashString(name), &Parent::typeInfo,
/// name} and the GetTypeInfo override returning it. Leaves access public.
#define BV_RTTI_NAMED(ClassName, ParentClass, RegisteredName)                                        \
public:                                                                                              \
    static constexpr ::bv::TypeInfo typeInfo = {::bv::HashString(RegisteredName), &ParentClass::typeInfo, \
                                                RegisteredName};                                     \
    const ::bv::TypeInfo* GetTypeInfo() const override { return &ClassName::typeInfo; }

#define BV_RTTI(ClassName, ParentClass) BV_RTTI_NAMED(ClassName, ParentClass, #ClassName)
