#pragma once
// The tests' face of the mesh model writer (tools/formats/MeshModelWriter.h,
// where the layout is described): the same writer, plus WriteTo, which fails
// the test when the file cannot be written.

#include "tools/formats/MeshModelWriter.h"

#include <string>

namespace bvtest {

class MeshModelBuilder : public bvformat::MeshModelWriter {
public:
    MeshModelBuilder() = default;
    MeshModelBuilder(const MeshModelWriter& writer) : MeshModelWriter(writer) {}

    static MeshModelBuilder Simple(uint32_t vertexCount, uint32_t frameCount)
    {
        return MeshModelWriter::Simple(vertexCount, frameCount);
    }
    static MeshModelBuilder Cube() { return MeshModelWriter::Cube(); }

    /// Builds and writes the file; fails the test when it cannot.
    void WriteTo(const std::string& path, bool streamed = false) const;
};

}  // namespace bvtest
