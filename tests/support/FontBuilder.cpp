/*
 * Writes the font's data and sheet as two files sharing the base name for name and size, through
 * TempDir::WriteFile.
 */
#include "tests/support/FontBuilder.h"

#include "tests/support/TempDir.h"

namespace bvtest {

void FontBuilder::WriteTo(const std::string& folder, const std::string& name, uint32_t size) const
{
    const std::string base = folder + "/" + BaseName(name, size);
    TempDir::WriteFile(base + ".fdata", BuildData());
    TempDir::WriteFile(base + ".ftex", BuildSheet());
}

}  // namespace bvtest
