#pragma once
// A numbered position in an arena, which the arena looks up when something
// is to appear there. Built from a level agent record; it never changes after
// its attributes. Game thread only.

#include "engine/agent/Entity.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bvfw {

class SpawnPoint : public bv::Entity {
    BV_RTTI(SpawnPoint, bv::Entity)

public:
    static constexpr bv::u32 kActionSpawnId = 0x760076C6u;

    explicit SpawnPoint(bv::ContextPool& pool) : bv::Entity(pool), m_spawnId(0), m_vPosition() {}

    /// The spawn-id key sets the spawn id; the rest to bv::Entity.
    bool HandleAction(bv::u32 key, bv::u32 value) override;
    void Update(bv::u32) override {}
    void SetPosition(const bv::Vector3& position) override { m_vPosition = position; }
    bv::Vector3 GetPosition() const override { return m_vPosition; }

    bv::u32 GetSpawnId() const { return m_spawnId; }

private:
    bv::u32 m_spawnId;
    bv::Vector3 m_vPosition;
};

}  // namespace bvfw
