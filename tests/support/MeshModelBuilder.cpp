/*
 * Builds the model bytes, resident or streamed, and writes them to path through TempDir.
 */
#include "tests/support/MeshModelBuilder.h"

#include "tests/support/TempDir.h"

namespace bvtest {

void MeshModelBuilder::WriteTo(const std::string& path, bool streamed) const
{
    TempDir::WriteFile(path, Build(streamed));
}

}  // namespace bvtest
