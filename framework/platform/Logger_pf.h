#pragma once
// Platform half of bvfw::Logger: no members. Its source file holds every
// Logger member that appends a record to the platform's activity log.

namespace bvfw {

class Logger_pf {
protected:
    Logger_pf() = default;
    ~Logger_pf() = default;
};

}  // namespace bvfw
