#pragma once
// The simplest entity: a named position in a level, with no animation and no
// physics, that other code finds in its container by name ("id" attribute)
// and reads through GetPosition.

#include "engine/agent/Entity.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class RefPoint : public Entity {
    BV_RTTI(RefPoint, Entity)

public:
    RefPoint(ContextPool& pool, Vector3 position) : Entity(pool), m_vPosition(position) {}
    ~RefPoint() override = default;

    void Update(u32) override {}
    void SetPosition(const Vector3& position) override { m_vPosition = position; }
    Vector3 GetPosition() const override { return m_vPosition; }

private:
    Vector3 m_vPosition;
};

}  // namespace bv
