#include "framework/CommandManager.h"

namespace bvfw {

void CommandManager::Update(bv::u32 dt)
{
    (void)dt;
    if (m_commands.empty())
        return;
    // Off the queue before the handler runs, so a handler that queues more
    // cannot disturb the one it is handling.
    const bv::u32 command = m_commands.front();
    m_commands.pop_front();
    HandleCommand(command);
}

void CommandManager::Run(bv::u32 command)
{
    m_commands.push_back(command);
}

bool CommandManager::HandleCommand(bv::u32 command)
{
    (void)command;
    return false;
}

}  // namespace bvfw
