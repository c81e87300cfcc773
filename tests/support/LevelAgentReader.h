#pragma once
// A level-element reader of the kind a world scene gives bv::LevelLoader,
// shared by the loader's tests and its fuzz harness (header only, so the
// harness needs no test library). It knows three element kinds:
//
//   "AgentRecord": element type id, name word, style id, attribute count C,
//                  x, y, then C pairs (action hash, value); the agent is built
//                  through the factory registry and added to the agent engine.
//   "ActionRun":   count N, then N actions (agent index, action hash, value),
//                  sent to the engine's agents by index.
//   anything else: one word, dropped.
//
// Every count is checked against what remains of the text before room is
// reserved, and an agent is built only once its whole record has been read:
// a malformed record fails the stream and leaves nothing behind.

#include "engine/agent/Action.h"
#include "engine/agent/ActionList.h"
#include "engine/agent/AgentEngine.h"
#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentFactoryManager.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/AttributeList.h"
#include "engine/agent/KeyValuePair.h"
#include "engine/agent/LevelLoader.h"
#include "engine/foundation/HashString.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bvtest {

class LevelAgentReader {
public:
    static constexpr bv::u32 kAgentRecord = bv::HashString("AgentRecord");
    static constexpr bv::u32 kActionRun = bv::HashString("ActionRun");
    /// Words longer than this are malformed, as in the world scene's bodies.
    static constexpr size_t kMaxWord = 31;

    LevelAgentReader(bv::AgentFactoryManager& factories, bv::Scene& scene, bv::AgentEngine& engine)
        : m_factories(factories), m_scene(scene), m_engine(engine)
    {
    }

    /// Styles by id, borrowed; id 0 means none.
    std::map<bv::u32, const bv::AgentStyle*> styles;
    /// Elements read in full, of any kind.
    int elementsRead = 0;

    static void Callback(void* context, bv::LevelLoader*, bv::u32 id, std::istringstream& in)
    {
        LevelAgentReader& self = *static_cast<LevelAgentReader*>(context);
        const bool read = id == kAgentRecord ? self.ReadAgent(in) : id == kActionRun ? self.ReadActions(in)
                                                                                      : ReadWord(in);
        if (!read)
            in.setstate(std::ios::failbit);
        else
            ++self.elementsRead;
    }

private:
    // Every record needs at least one character and one separator per number.
    static bool Fits(std::istringstream& in, bv::u32 count, uint64_t numbersEach)
    {
        return uint64_t(count) * numbersEach * 2 <= uint64_t(in.rdbuf()->in_avail());
    }

    static bool ReadWord(std::istringstream& in)
    {
        std::string word;
        return static_cast<bool>(in >> word) && word.size() <= kMaxWord;
    }

    bool ReadAgent(std::istringstream& in)
    {
        bv::u32 type = 0, styleId = 0, count = 0;
        int32_t x = 0, y = 0;
        if (!(in >> type) || !ReadWord(in) || !(in >> styleId >> count >> x >> y) || !Fits(in, count, 2))
            return false;
        m_pairs.resize(count);
        for (bv::KeyValuePair& pair : m_pairs)
            if (!(in >> pair.m_key >> pair.m_value))
                return false;
        bv::AgentEntry entry = {type, styleId, count, bv::Vector3(bv::Fixed(x), bv::Fixed(y), bv::Fixed()),
                                &m_scene, &m_engine};
        auto style = styles.find(styleId);
        bv::Agent* agent = m_factories.CreateAgent(&entry, styleId != 0 && style != styles.end() ? style->second : nullptr,
                                                   bv::AttributeList(m_pairs.data(), count));
        if (agent != nullptr)
            m_engine.AddAgent(agent);
        return true;
    }

    bool ReadActions(std::istringstream& in)
    {
        bv::u32 count = 0;
        if (!(in >> count) || !Fits(in, count, 3))
            return false;
        m_actions.resize(count);
        for (bv::Action& action : m_actions)
            if (!(in >> action.m_agentIndex >> action.m_key >> action.m_value))
                return false;
        const bv::ActionList list(nullptr, count, m_actions.data());
        for (bv::u32 i = 0; i < list.GetCount(); ++i) {
            const bv::Action& action = list.GetActions()[i];
            if (action.m_agentIndex < m_engine.GetAgentCount())
                m_engine.GetAgentById(action.m_agentIndex)->HandleAction(action.m_key, action.m_value);
        }
        return true;
    }

    bv::AgentFactoryManager& m_factories;
    bv::Scene& m_scene;
    bv::AgentEngine& m_engine;
    std::vector<bv::KeyValuePair> m_pairs;
    std::vector<bv::Action> m_actions;
};

}  // namespace bvtest
