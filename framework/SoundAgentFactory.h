#pragma once
// Builds the level's "Sound" records: a sound agent (it has no place),
// styled, attributed and initialised, so a "play" among the attributes
// plays its sound as it is created.

#include "framework/LevelAgentFactory.h"

namespace bvfw {

class SoundAgentFactory : public LevelAgentFactory {
public:
    static constexpr bv::u32 kElementTypeId = 0x0E1BD04Eu;  ///< "Sound"

    /// Null when the record's scene offers no context pool.
    bv::Agent* CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                           const bv::AttributeList& attributes) override;
    bv::u32 GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace bvfw
