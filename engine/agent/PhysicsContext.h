#pragma once

namespace bv {

class CollisionPoolMap;
class PhysicsEngine;

/// A scene's physics engine and the pool map bound to it, borrowed.
struct PhysicsContext {
    PhysicsEngine* m_pEngine;
    CollisionPoolMap* m_pPoolMap;
};

}  // namespace bv
