#pragma once

namespace bv {

class AgentEngine;

/// A scene's agent engine, borrowed.
struct AgentContext {
    AgentEngine* m_pEngine;
};

}  // namespace bv
