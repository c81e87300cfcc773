#pragma once
// The placeholder title folder for end-to-end tests: content/manifest.json
// written by the content generator into a test's title folder. Clips are
// cached beside the test executable, so only the first run of a build pays
// for speech and tones; pictures are made afresh (they take milliseconds).
//
// When the title's scenes exist, the headless end-to-end run starts the title
// on a DeviceTree whose title folder was filled by this, visits every scene
// and expects no "missing" and no "sequence not found" debug line.

#include "tools/content/Manifest.h"

#include <string>

namespace bvtest {

/// Writes the manifest's folder into titleFolder; fails the test (naming
/// every fault) when the manifest is malformed or an asset cannot be made.
/// Returns the manifest read.
bvcontent::Manifest WriteGeneratedContent(const std::string& manifestPath, const std::string& titleFolder);

/// The folder the build wrote from content/manifest.json (the target
/// test_generated_title), shared by every test: read it, never change it.
/// Fails the test when the build did not write it.
const std::string& GeneratedTitle();
/// A copy of GeneratedTitle in titleFolder, for a test that changes what the
/// folder holds. Returns content/manifest.json read.
bvcontent::Manifest CopyGeneratedTitle(const std::string& titleFolder);

}  // namespace bvtest
