#pragma once
// Base of the framework's level-agent factories: the steps every one of them
// shares once its agent is built (and placed, for the kinds that have a
// place). The agent's parent is the arena that will hold it, its style's
// pairs and then the record's attributes reach it through HandleAction in
// order, and it is initialised, so an enabled agent is live on return.

#include "engine/agent/AgentFactory.h"

namespace bv {
class Agent;
class Scene;
struct ContextPool;
}  // namespace bv

namespace bvfw {

class Arena;
class WorldScene;

class LevelAgentFactory : public bv::AgentFactory {
protected:
    /// The context pool of the record's scene; null when the record has no
    /// scene or the scene offers no pool.
    static bv::ContextPool* PoolOf(const bv::AgentEntry& record);
    /// The arena owning the record's container; null when the container is
    /// not an arena's.
    static Arena* ArenaOf(const bv::AgentEntry& record);
    /// The record's scene when it is a world scene, else null.
    static WorldScene* WorldSceneOf(const bv::AgentEntry& record);
    /// Parent, style, attributes, Init; returns the agent.
    static bv::Agent* Finish(bv::Agent* agent, const bv::AgentEntry& record, const bv::AgentStyle* style,
                             const bv::AttributeList& attributes);
};

}  // namespace bvfw
