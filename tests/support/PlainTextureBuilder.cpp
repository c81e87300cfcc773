/*
 * Builds the texture bytes and writes them to path through TempDir.
 */
#include "tests/support/PlainTextureBuilder.h"

#include "tests/support/TempDir.h"

namespace bvtest {

void PlainTextureBuilder::WriteTo(const std::string& path) const
{
    TempDir::WriteFile(path, Build());
}

}  // namespace bvtest
