#pragma once
// Builds the level's "SpawnPoint" records: a spawn point at the record's
// position, styled, attributed and initialised.

#include "framework/LevelAgentFactory.h"

namespace bvfw {

class SpawnPointFactory : public LevelAgentFactory {
public:
    static constexpr bv::u32 kElementTypeId = 0xCF4E0D38u;  ///< "SpawnPoint"

    /// Null when the record's scene offers no context pool.
    bv::Agent* CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                           const bv::AttributeList& attributes) override;
    bv::u32 GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace bvfw
