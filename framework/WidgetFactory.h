#pragma once
// Answers the level's "Widget" records with no agent: widgets are made by
// code only, so the arena skips such a record.

#include "engine/agent/AgentFactory.h"

namespace bvfw {

class WidgetFactory : public bv::AgentFactory {
public:
    static constexpr bv::u32 kElementTypeId = 0xDA7479E9u;  ///< "Widget"

    /// Always null.
    bv::Agent* CreateAgent(bv::AgentEntry*, const bv::AgentStyle*, const bv::AttributeList&) override
    {
        return nullptr;
    }
    bv::u32 GetElementTypeId() const override { return kElementTypeId; }
};

}  // namespace bvfw
