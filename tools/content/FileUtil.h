#pragma once
// File helpers of the content generator: whole-file reads, writes that
// replace a file atomically (temporary sibling + rename, so an interrupted
// run leaves old or new bytes, never a mix), and running a tool.

#include <cstdint>
#include <string>
#include <vector>

namespace bvcontent {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out);
/// Creates the folders on the way.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
/// Runs argv[0] (found on PATH) with its output discarded; false with a
/// message when it cannot start or does not exit with 0.
bool RunTool(const std::vector<std::string>& argv, std::string& error);

}  // namespace bvcontent
