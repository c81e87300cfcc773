#pragma once

namespace bvfw {

/// Taken by Logger::LogDebug, which records nothing.
struct DebugData {};

}  // namespace bvfw
