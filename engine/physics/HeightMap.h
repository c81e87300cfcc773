#pragma once

namespace bv {

/// Ground under a physics engine; no operations of its own here. The engine
/// owns one when set and deletes it.
class HeightMap {
public:
    virtual ~HeightMap() {}
};

}  // namespace bv
