#pragma once
// Builds the level's "Volume" records: a volume in pool 0 at the record's
// position, styled, attributed and initialised.

#include "framework/LevelAgentFactory.h"

namespace bvfw {

class VolumeFactory : public LevelAgentFactory {
public:
    static constexpr bv::u32 kElementTypeId = 0xD89083DDu;  ///< "Volume"

    /// Null when the record's scene offers no context pool.
    bv::Agent* CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                           const bv::AttributeList& attributes) override;
    bv::u32 GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace bvfw
