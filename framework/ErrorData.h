#pragma once

namespace bvfw {

/// Taken by Logger::LogError, which records nothing.
struct ErrorData {};

}  // namespace bvfw
