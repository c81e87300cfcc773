#pragma once
// One stretch of a world level: a world rectangle, the records of the agents
// that live in it and the action lists level scripts run against them. The
// world scene reads every arena of a level at once and creates an arena's
// agents only while it is live: Load builds them through the scene's agent
// factories (style first, then the record's attributes), Unload destroys
// them. An arena is itself an agent (held by the scene's agent engine) and
// the container of its agents; it is done once no arena guard is left.
//
// Body (after the element id): name word, a number, left, right, top,
// bottom, agent count A, attribute total T, action-list count L, action
// total N; A agent records (element type id, name word, style id, attribute
// count C, x, y, then C pairs of action hash and value); L action counts;
// N actions (agent index, action hash, value). The text is outside input:
// a count the rest of the text cannot hold, a record whose attributes run
// past T, lists whose actions run past N, or a field that does not read
// fail the stream with one diagnostic line and leave the arena empty.
//
// Owned by its world scene. Game thread only.

#include "engine/agent/Action.h"
#include "engine/agent/ActionList.h"
#include "engine/agent/Agent.h"
#include "engine/agent/AgentContainer.h"
#include "engine/agent/AgentEntry.h"
#include "engine/agent/KeyValuePair.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <sstream>
#include <vector>

namespace bvfw {

class WorldScene;

class Arena : public bv::Agent, public bv::AgentContainer {
    BV_RTTI(Arena, bv::Agent)

public:
    static constexpr bv::u32 kCapacity = 75;

    /// Reads the body from stream (Initialise); not loaded, index -1.
    Arena(WorldScene& scene, std::istringstream& stream);
    /// Unloads when loaded.
    ~Arena() override;

    /// Reads the arena body. False (stream failed, arena emptied) on a
    /// malformed body.
    bool Initialise(WorldScene& scene, std::istringstream& stream);
    /// Creates the agents once; a record no factory builds is skipped.
    void Load();
    /// De-initialises, then destroys every agent.
    void Unload();
    /// One override for the agent and the container: the container's update,
    /// then done is set once no guard is left.
    void Update(bv::u32 dt) override;
    virtual void PrePhysics();
    virtual void PostPhysics();
    /// False while an agent is a platformer character that is an arena guard.
    bool CheckDone();
    /// Each action to the agent at its index; an index past the agents is skipped.
    void Execute(bv::ActionList& list);
    /// Spawn id 0: the first spawn point's position; otherwise the first one
    /// of that id; (0, 0, 0) when none matches.
    bv::Vector3 GetSpawnPos(bv::u32 spawnId);
    void AddExternalAgent(bv::Agent* agent) { AddAgent(agent); }
    void RemoveExternalAgent(bv::Agent* agent) { RemoveAgent(agent); }
    /// Address and arena labels over the enabled characters, through the
    /// current camera; nothing without a debug overlay.
    void DrawDebugHandles();
    void OnChildDestroyed(bv::Agent*) override {}
    void OnEventOccurred(bv::Agent*, const bv::EventData*) override {}

    bv::s32 GetLeft() const { return m_left; }
    bv::s32 GetRight() const { return m_right; }
    bv::s32 GetTop() const { return m_top; }
    bv::s32 GetBottom() const { return m_bottom; }
    int GetArenaIndex() const { return m_arenaIndex; }
    void SetArenaIndex(int index) { m_arenaIndex = index; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsDone() const { return m_bDone; }
    bv::u32 GetRecordCount() const { return m_agentCount; }
    bv::u32 GetActionListCount() const { return m_actionListCount; }
    bv::ActionList& GetActionList(bv::u32 i) { return m_actionLists[i]; }

private:
    /// Counts and arrays back to an empty arena.
    void Clear();

    WorldScene& m_scene;
    bv::s32 m_left;
    bv::s32 m_right;
    bv::s32 m_top;
    bv::s32 m_bottom;
    bv::u32 m_agentCount;
    bv::u32 m_attributeTotal;
    bv::u32 m_actionListCount;
    bv::u32 m_actionTotal;
    std::vector<bv::AgentEntry> m_records;
    std::vector<bv::KeyValuePair> m_attributes;
    std::vector<bv::ActionList> m_actionLists;
    std::vector<bv::Action> m_actions;
    int m_arenaIndex;
    bool m_bLoaded;
    bool m_bDone;
};

}  // namespace bvfw
