#pragma once
// Member-function bindings: each instance of these function templates is a
// plain function that takes an object as void*, converts it to C and calls
// one fixed member function M on it, through the member pointer, so a
// virtual M runs the object's override. Method items (ClassFuncSeqItem and
// kin) store such a function next to the object:
//
//     new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<NisScene, &NisScene::Complete>, scene);
//     new bvfw::ClassFuncSeqItemWithParam<bool>(
//         &bvfw::ClassFuncWithParam<bv::TileAnimation, bool, &bv::TileAnimation::SetVisible>, anim, false);
//
// M may be C's own member (overloaded names resolve by the parameter type),
// a member C inherits, or a const member; ClassFunc drops any result.
// WARNING: the object must be a C* converted to void* (convert to C* first
// where C is not the object's first base) and must be alive when the item
// runs; nothing is checked.

#include <type_traits>

namespace bvfw {

/// Calls M (no argument) on the object; any result is dropped.
template <class C, void (C::*M)()>
void ClassFunc(void* object)
{
    (static_cast<C*>(object)->*M)();
}

// The same for members that return a value, are const or belong to a base:
// their pointer types cannot convert to void (C::*)() as a template argument.
template <class C, auto M, std::enable_if_t<!std::is_same<decltype(M), void (C::*)()>::value, int> = 0>
void ClassFunc(void* object)
{
    (void)(static_cast<C*>(object)->*M)();
}

/// Calls M with the value on the object.
template <class C, class P, void (C::*M)(P)>
void ClassFuncWithParam(void* object, P value)
{
    (static_cast<C*>(object)->*M)(value);
}

template <class C, class P, auto M, std::enable_if_t<!std::is_same<decltype(M), void (C::*)(P)>::value, int> = 0>
void ClassFuncWithParam(void* object, P value)
{
    (void)(static_cast<C*>(object)->*M)(value);
}

/// Calls M (no argument) on the object and returns its answer.
template <class C, bool (C::*M)()>
bool ClassReturnFunc(void* object)
{
    return (static_cast<C*>(object)->*M)();
}

template <class C, auto M, std::enable_if_t<!std::is_same<decltype(M), bool (C::*)()>::value, int> = 0>
bool ClassReturnFunc(void* object)
{
    return (static_cast<C*>(object)->*M)();
}

}  // namespace bvfw
