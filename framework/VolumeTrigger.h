#pragma once
// A volume that belongs to a world scene and one of its arenas. It takes no
// action key at all (styles and attributes leave it as constructed: a
// 1.0 x 1.0 hull in pool 0) and does nothing when touched. Game thread only.

#include "engine/foundation/EventSource.h"
#include "framework/Volume.h"

#include <string>

namespace bvfw {

class Arena;
class WorldScene;

class VolumeTrigger : public Volume, public bv::EventSource<VolumeTrigger> {
    BV_RTTI(VolumeTrigger, Volume)

public:
    // Both bases announce: the agent its destruction, this class its own
    // events. The listener's type picks the list.
    using bv::EventSource<bv::Agent>::AddListener;
    using bv::EventSource<VolumeTrigger>::AddListener;
    using bv::EventSource<bv::Agent>::RemoveListener;
    using bv::EventSource<VolumeTrigger>::RemoveListener;

    /// scene and arena are borrowed; either may be null.
    VolumeTrigger(bv::ContextPool& pool, WorldScene* scene, Arena* arena)
        : Volume(pool, 0), m_pScene(scene), m_pArena(arena)
    {
    }

    /// False for every key, the volume's and the entity's included.
    bool HandleAction(bv::u32, bv::u32) override { return false; }
    void ParseScript(const std::string&) {}

    WorldScene* GetScene() const { return m_pScene; }
    Arena* GetArena() const { return m_pArena; }

private:
    WorldScene* m_pScene;
    Arena* m_pArena;
};

}  // namespace bvfw
