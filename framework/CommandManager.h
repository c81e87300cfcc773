#pragma once
// A first-in, first-out queue of numeric commands handed out one per update
// to HandleCommand, which a subclass overrides to act on them. Commands run
// during a frame (from input or scripts) are thus carried out one at a time
// on later updates. Owned by whoever creates it. Game thread only.

#include "engine/foundation/Types.h"

#include <cstddef>
#include <vector>

namespace bvfw {

class CommandManager {
public:
    CommandManager() = default;
    /// Drops the queued commands without handling them.
    virtual ~CommandManager() = default;
    CommandManager(const CommandManager&) = delete;
    CommandManager& operator=(const CommandManager&) = delete;

    /// Takes the oldest command off the queue, then hands it to
    /// HandleCommand; nothing when the queue is empty. dt is not used.
    virtual void Update(bv::u32 dt);
    /// Queues the command after those already waiting. A handler may call
    /// it: the command waits for a later update.
    virtual void Run(bv::u32 command);
    /// The subclass's handler. Here: nothing, and false. The answer is not
    /// used by Update.
    virtual bool HandleCommand(bv::u32 command);

private:
    // A ring over storage that only grows, so a steady stream of commands
    // allocates nothing. The oldest command is at m_head.
    std::vector<bv::u32> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

}  // namespace bvfw
