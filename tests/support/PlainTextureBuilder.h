#pragma once
// The tests' face of the plain texture writer (tools/formats/PlainTextureWriter.h):
// the same writer, plus WriteTo, which fails the test when the file cannot be
// written.

#include "tools/formats/PlainTextureWriter.h"

#include <string>

namespace bvtest {

class PlainTextureBuilder : public bvformat::PlainTextureWriter {
public:
    PlainTextureBuilder() = default;
    PlainTextureBuilder(const PlainTextureWriter& writer) : PlainTextureWriter(writer) {}

    /// width × height pixels following a pattern seeded by seed.
    static PlainTextureBuilder Pattern(uint32_t pixelFormat, uint32_t width, uint32_t height, uint32_t seed)
    {
        return PlainTextureWriter::Pattern(pixelFormat, width, height, seed);
    }

    void WriteTo(const std::string& path) const;
};

}  // namespace bvtest
