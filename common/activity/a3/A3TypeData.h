#pragma once
// The look of one bubble, a plain value. Two looks are the same when all
// three fields are equal.

#include "common/activity/a3/A3Types.h"

namespace game {

struct A3TypeData {
    A3Types::A3Type m_eType;
    A3Types::A3Size m_eSize;
    A3Types::A3Colour m_eColour;

    friend bool operator==(const A3TypeData& a, const A3TypeData& b)
    {
        return a.m_eType == b.m_eType && a.m_eSize == b.m_eSize && a.m_eColour == b.m_eColour;
    }
    friend bool operator!=(const A3TypeData& a, const A3TypeData& b) { return !(a == b); }
};

}  // namespace game
