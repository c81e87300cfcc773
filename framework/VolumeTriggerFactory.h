#pragma once
// Builds the level's "VolumeTrigger" records: a trigger of the record's
// world scene and arena at the record's position, then initialised (the
// style and attributes are offered but a trigger takes none).

#include "framework/LevelAgentFactory.h"

namespace bvfw {

class VolumeTriggerFactory : public LevelAgentFactory {
public:
    static constexpr bv::u32 kElementTypeId = 0x8F023BD1u;  ///< "VolumeTrigger"

    /// Null when the record's scene offers no context pool. A scene that is
    /// not a world scene, or a container not an arena's, is kept as null.
    bv::Agent* CreateAgent(bv::AgentEntry* record, const bv::AgentStyle* style,
                           const bv::AttributeList& attributes) override;
    bv::u32 GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace bvfw
