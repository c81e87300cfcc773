#include "framework/CommandManager.h"

namespace bvfw {

void CommandManager::Update(bv::u32 dt)
{
    (void)dt;
    if (m_count == 0)
        return;
    // Off the queue before the handler runs, which may queue more.
    const bv::u32 command = m_ring[m_head];
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    HandleCommand(command);
}

void CommandManager::Run(bv::u32 command)
{
    if (m_count == m_ring.size()) {
        // Full: unroll into storage twice the size, oldest first.
        std::vector<bv::u32> grown(m_ring.empty() ? 8 : 2 * m_ring.size());
        for (std::size_t i = 0; i < m_count; ++i)
            grown[i] = m_ring[(m_head + i) % m_ring.size()];
        m_ring.swap(grown);
        m_head = 0;
    }
    m_ring[(m_head + m_count) % m_ring.size()] = command;
    ++m_count;
}

bool CommandManager::HandleCommand(bv::u32 command)
{
    (void)command;
    return false;
}

}  // namespace bvfw
