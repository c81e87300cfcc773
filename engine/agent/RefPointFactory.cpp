/*
 * Builds a RefPoint from a level entry and hands it back with no container.
 */
#include "engine/agent/RefPointFactory.h"

#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/RefPoint.h"
#include "engine/agent/Scene.h"

namespace bv {

static_assert(HashString("RefPoint") == RefPointFactory::kElementTypeId, "element type id");

Agent* RefPointFactory::CreateAgent(AgentEntry* entry, const AgentStyle* style, const AttributeList& attributes)
{
    // A null scene and a scene with no pool both give null before anything is allocated.
    ContextPool* pool = entry->m_pScene != nullptr ? entry->m_pScene->GetContextPool() : nullptr;
    if (pool == nullptr)
        return nullptr;
    RefPoint* point = new RefPoint(*pool, entry->m_vPosition);
    // The protocol's SetPosition call runs through the virtual setter, although the constructor
    // already stored the same position.
    point->SetPosition(entry->m_vPosition);
    if (style != nullptr)
        style->Apply(point);
    attributes.Apply(point);
    point->Init();
    return point;
}

}  // namespace bv
