/*
 * Parses an arena body into flat arrays of records, attributes, action lists and actions. It turns
 * the records into agents on Load and tears them down on Unload. Records find their attributes by
 * a running offset, and lists point into the action array, so both arrays get their final size
 * before they are filled. Update, PrePhysics and PostPhysics do nothing until the arena is loaded.
 */
#include "framework/Arena.h"

#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/AttributeList.h"
#include "engine/agent/Character.h"
#include "engine/agent/ContextPool.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/LevelText.h"
#include "framework/PlatformerCharacter.h"
#include "framework/SpawnPoint.h"
#include "framework/StyleManager.h"
#include "framework/WorldScene.h"

#include <cstdio>
#include <string>

namespace bvfw {

namespace {

// Logs the reason and sets failbit, so later reads from the same stream fail as well. It always
// returns false, so callers can return its result directly.
bool Refuse(std::istringstream& in, const char* why)
{
    bv::AutomationPrintf("ARENA: %s", why);
    in.setstate(std::ios::failbit);
    return false;
}

}  // namespace

Arena::Arena(WorldScene& scene, std::istringstream& stream)
    : bv::Agent(*scene.GetContextPool()),
      bv::AgentContainer(this, kCapacity),
      m_scene(scene),
      m_left(0),
      m_right(0),
      m_top(0),
      m_bottom(0),
      m_agentCount(0),
      m_attributeTotal(0),
      m_actionListCount(0),
      m_actionTotal(0),
      m_arenaIndex(-1),
      m_bLoaded(false),
      m_bDone(false)
{
    (void)Initialise(scene, stream);
    m_bDone = false;
}

Arena::~Arena()
{
    if (m_bLoaded)
        Unload();
}

void Arena::Clear()
{
    // Counts are zeroed together with the arrays, so GetRecordCount never reports records that
    // were thrown away.
    m_agentCount = m_attributeTotal = m_actionListCount = m_actionTotal = 0;
    m_records.clear();
    m_attributes.clear();
    m_actionLists.clear();
    m_actions.clear();
}

bool Arena::Initialise(WorldScene& scene, std::istringstream& in)
{
    Clear();
    std::string name;
    bv::u32 number = 0;
    // The name and the number are read only to step past them; name is reused later as scratch
    // space.
    if (!ReadLevelWord(in, name, "arena name") || !ReadLevelValue(in, number) || !ReadLevelInt(in, m_left) ||
        !ReadLevelInt(in, m_right) || !ReadLevelInt(in, m_top) || !ReadLevelInt(in, m_bottom))
        return Refuse(in, "body header does not read");
    bv::u32 agents = 0, attributes = 0, lists = 0, actions = 0;
    if (!ReadLevelValue(in, agents) || !ReadLevelValue(in, attributes) || !ReadLevelValue(in, lists) ||
        !ReadLevelValue(in, actions))
        return Refuse(in, "counts do not read");
    // Six numbers a record, two an attribute, one a list, three an action.
    if (!LevelCountFits(in, bv::u64(agents) * 6 + bv::u64(attributes) * 2 + bv::u64(lists) + bv::u64(actions) * 3, 1))
        return Refuse(in, "counts past the end of the text");
    m_records.resize(agents);
    m_attributes.resize(attributes);
    m_actions.resize(actions);
    // Reserved, not resized: each list is built in place below with a pointer into m_actions,
    // which already has its final size, so those pointers stay valid.
    m_actionLists.reserve(lists);

    bv::u32 used = 0;
    for (bv::AgentEntry& record : m_records) {
        bv::s32 x = 0, y = 0;
        if (!ReadLevelValue(in, record.m_elementTypeId) || !ReadLevelWord(in, name, "agent name") ||
            !ReadLevelValue(in, record.m_styleHash) || !ReadLevelValue(in, record.m_attributeCount) ||
            !ReadLevelInt(in, x) || !ReadLevelInt(in, y)) {
            Clear();
            return Refuse(in, "agent record does not read");
        }
        // Written as a subtraction so used + count cannot overflow; used never exceeds attributes,
        // so the difference never wraps. E.g. with 5 attributes and 3 used, a count of 3 is
        // refused.
        if (record.m_attributeCount > attributes - used) {
            Clear();
            return Refuse(in, "agent attributes run past the attribute total");
        }
        record.m_vPosition = bv::Vector3(bv::Fixed(x), bv::Fixed(y), bv::Fixed());
        // The record carries the scene and this container to CreateAgent in Load.
        record.m_pScene = &scene;
        record.m_pContainer = this;
        // Pairs are taken in record order, so record k's pairs start where record k-1's ended;
        // Load walks them in the same way.
        for (bv::u32 i = 0; i < record.m_attributeCount; ++i, ++used) {
            bv::KeyValuePair& pair = m_attributes[used];
            if (!ReadLevelValue(in, pair.m_key) || !ReadLevelValue(in, pair.m_value)) {
                Clear();
                return Refuse(in, "agent attribute does not read");
            }
        }
    }
    bv::AgentContext* context = GetContextPool().m_pAgentContext;
    bv::u32 first = 0;
    for (bv::u32 l = 0; l < lists; ++l) {
        bv::u32 count = 0;
        if (!ReadLevelValue(in, count)) {
            Clear();
            return Refuse(in, "action list does not read");
        }
        // Same subtraction form as the attribute check; the lists share m_actions back to back.
        if (count > actions - first) {
            Clear();
            return Refuse(in, "action lists run past the action total");
        }
        m_actionLists.emplace_back(context, count, m_actions.data() + first);
        first += count;
    }
    for (bv::Action& action : m_actions) {
        if (!ReadLevelValue(in, action.m_agentIndex) || !ReadLevelValue(in, action.m_key) ||
            !ReadLevelValue(in, action.m_value)) {
            Clear();
            return Refuse(in, "action does not read");
        }
    }
    // Counts are set only after every field has read, so a failed body leaves them at zero from
    // Clear.
    m_agentCount = agents;
    m_attributeTotal = attributes;
    m_actionListCount = lists;
    m_actionTotal = actions;
    return true;
}

void Arena::Load()
{
    if (m_bLoaded)
        return;
    // Set before any agent is created, so a second Load, even one made during creation, returns at
    // once.
    m_bLoaded = true;
    // Queued, so that the agents join together after every record is built.
    m_bUpdating = true;
    const StyleManager* styles = StyleManager::sm_pInstance;
    bv::u32 first = 0;
    for (bv::u32 i = 0; i < m_agentCount; ++i) {
        bv::AgentEntry& record = m_records[i];
        // The view starts at the running offset, in the same order Initialise filled the pairs.
        const bv::AttributeList attributes(m_attributes.data() + first, record.m_attributeCount);
        first += record.m_attributeCount;
        // A style is looked up only for a non-zero id and when the style manager exists; otherwise
        // the factory gets null.
        const bv::AgentStyle* style =
            record.m_styleHash != 0 && styles != nullptr ? styles->GetStyle(record.m_styleHash) : nullptr;
        bv::Agent* agent = m_scene.GetFactoryManager().CreateAgent(&record, style, attributes);
        // A skipped record's attributes have already been counted into first, so later records
        // still find their own pairs.
        if (agent == nullptr)
            continue;
        if (agent->IsA(bv::Character::typeInfo)) {
            char name[64];
            // snprintf cuts the label to the 63 characters that fit. The arena is shown 1-based,
            // so an unset index of -1 reads as a:0.
            std::snprintf(name, sizeof name, "%s [%p] [a:%d,id:%d]", agent->GetTypeInfo()->name,
                          static_cast<void*>(agent), m_arenaIndex + 1, int(i));
            static_cast<bv::Character*>(agent)->GetTileAnimation()->SetDebugName(name);
        }
        AddAgent(agent);
    }
    m_bUpdating = false;
    ProcessQueues();
}

void Arena::Unload()
{
    if (!m_bLoaded)
        return;
    m_bLoaded = false;
    // Every agent is de-initialised before the first one is destroyed.
    DeinitAllAgents();
    DestroyAllAgents();
}

void Arena::Update(bv::u32 dt)
{
    if (!m_bLoaded)
        return;
    bv::AgentContainer::Update(dt);
    // Once set, done stays set: CheckDone is not asked again, even if a guard joins later.
    if (!m_bDone)
        m_bDone = CheckDone();
}

bool Arena::CheckDone()
{
    // An arena with no guard among its agents, including an empty one, is done on its first loaded
    // update.
    for (bv::Agent* agent : m_agents)
        if (agent->IsA(PlatformerCharacter::typeInfo) && static_cast<PlatformerCharacter*>(agent)->IsArenaGuard())
            return false;
    return true;
}

void Arena::PrePhysics()
{
    if (!m_bLoaded)
        return;
    // Marked as updating while m_agents is walked, so agents added or removed by an entity's
    // PrePhysics go through the container's queues.
    m_bUpdating = true;
    // Only enabled entities take part; other kinds of agent are passed over.
    for (size_t i = 0; i < m_agents.size(); ++i)
        if (m_agents[i]->IsA(bv::Entity::typeInfo) && m_agents[i]->IsEnabled())
            static_cast<bv::Entity*>(m_agents[i])->PrePhysics();
    m_bUpdating = false;
}

void Arena::PostPhysics()
{
    if (!m_bLoaded)
        return;
    m_bUpdating = true;
    for (size_t i = 0; i < m_agents.size(); ++i)
        if (m_agents[i]->IsA(bv::Entity::typeInfo) && m_agents[i]->IsEnabled())
            static_cast<bv::Entity*>(m_agents[i])->PostPhysics();
    m_bUpdating = false;
}

void Arena::Execute(bv::ActionList& list)
{
    const bv::Action* actions = list.GetActions();
    for (bv::u32 i = 0; i < list.GetCount(); ++i) {
        // A null result from the lookup skips just that action; the rest still run.
        bv::Agent* agent = GetAgentById(actions[i].m_agentIndex);
        if (agent != nullptr)
            agent->HandleAction(actions[i].m_key, actions[i].m_value);
    }
}

bv::Vector3 Arena::GetSpawnPos(bv::u32 spawnId)
{
    for (bv::Agent* agent : m_agents) {
        if (!agent->IsA(SpawnPoint::typeInfo))
            continue;
        const SpawnPoint* point = static_cast<SpawnPoint*>(agent);
        // Spawn id 0 matches any point, so the first spawn point in agent order wins.
        if (spawnId == 0 || point->GetSpawnId() == spawnId)
            return point->GetPosition();
    }
    // The zero vector for "none found" cannot be told apart from a real spawn point at the origin.
    return bv::Vector3();
}

void Arena::DrawDebugHandles()
{
    bv::DebugOverlay* overlay = bv::DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    // Colour as an RGB vector: red 0, green 1, blue 0.
    const bv::Vector3 green(bv::Fixed(), bv::Fixed(1), bv::Fixed());
    for (bv::Agent* agent : m_agents) {
        if (!agent->IsA(bv::Character::typeInfo) || !agent->IsEnabled())
            continue;
        const bv::Vector3 at = static_cast<bv::Character*>(agent)->GetTileAnimation()->GetPosition();
        overlay->AddString(false, at, bv::Camera::s_pCurrentCamera, green, "%p", static_cast<void*>(agent));
        // The arena index is placed at y minus 15, so it does not sit on top of the address label.
        overlay->AddString(false, bv::Vector3(at.x, at.y - bv::Fixed(15), at.z), bv::Camera::s_pCurrentCamera, green,
                           "%d", m_arenaIndex);
    }
}

}  // namespace bvfw
