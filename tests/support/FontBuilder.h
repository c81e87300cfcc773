#pragma once
// The tests' face of the bitmap font writer (tools/formats/FontWriter.h,
// where the format is described): the same writer, plus WriteTo, which fails
// the test when the files cannot be written.
//
//   bvtest::FontBuilder font(12);            // line height 12
//   font.Add('A', 10, 12, 1);                // solid 10-wide quad
//   font.WriteTo(folders.title + "/Fonts", "QVCurry", 12);

#include "tools/formats/FontWriter.h"

#include <string>

namespace bvtest {

class FontBuilder : public bvformat::FontWriter {
public:
    explicit FontBuilder(uint16_t lineHeight) : FontWriter(lineHeight) {}

    /// Writes both files into folder (made if needed); fails the test when it cannot.
    void WriteTo(const std::string& folder, const std::string& name, uint32_t size) const;
};

}  // namespace bvtest
