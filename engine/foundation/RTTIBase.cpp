/*
 * Gives the root class its record; registered subclasses override GetTypeInfo.
 */
#include "engine/foundation/RTTIBase.h"

namespace bv {

RTTIBase::~RTTIBase() {}

const TypeInfo* RTTIBase::GetTypeInfo() const
{
    return &typeInfo;
}

}  // namespace bv
