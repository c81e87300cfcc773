#pragma once

namespace bvfw {

/// A mover for characters that follow another; it has nothing to do yet.
class FollowMoveHelper {
public:
    virtual ~FollowMoveHelper() {}
    virtual void Process() {}
};

}  // namespace bvfw
