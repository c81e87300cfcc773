/*
 * Builds the .anim and .tex images with the inherited Build, then writes both into folder and
 * returns the layout Build reported.
 */
#include "tests/support/AnimFileBuilder.h"

#include "tests/support/TempDir.h"

namespace bvtest {

AnimFileBuilder::Layout AnimFileBuilder::WriteTo(const std::string& folder, const std::string& name) const
{
    Bytes anim, tex;
    Layout layout;
    Build(anim, tex, &layout);
    TempDir::WriteFile(folder + "/" + name + ".anim", anim);
    TempDir::WriteFile(folder + "/" + name + ".tex", tex);
    return layout;
}

}  // namespace bvtest
