#pragma once
// The tests' face of the tile-animation writer (tools/formats/AnimFileWriter.h,
// where the format and the builder calls are described): the same writer,
// plus WriteTo, which fails the test when the files cannot be written.
//
//   bvtest::AnimFileBuilder anim;
//   anim.AddSequence("Idle").AddFrames(4, 64, 48, {255, 0, 0, 255});
//   anim.WriteTo(tree.Title("AnimData"), "Hero");    // Hero.anim, Hero.tex

#include "tools/formats/AnimFileWriter.h"

#include <string>

namespace bvtest {

class AnimFileBuilder : public bvformat::AnimFileWriter {
public:
    /// Builds and writes folder/name.anim and folder/name.tex (creating the
    /// folder); fails the test when it cannot.
    Layout WriteTo(const std::string& folder, const std::string& name) const;
};

}  // namespace bvtest
