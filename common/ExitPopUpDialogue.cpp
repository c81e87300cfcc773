/*
 * Maps an exit kind to its line in kClips. Kind 32 skips index 2.
 */
#include "common/ExitPopUpDialogue.h"

namespace game {

const char* ExitPopUpDialogue::PromptFor(bv::u32 kind)
{
    switch (kind) {
    case 1:
        return kClips[0];
    case 31:
        return kClips[1];
    case 32:
        return kClips[3];
    default:
        return nullptr;
    }
}

}  // namespace game
