// What the engine and the framework load by name as the title starts: the
// screen-transition model, the debug overlay's and the debug-settings
// scene's "Debug" font and the hang screen's font.

#include "engine/graphics/DebugOverlay.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(Startup)
{
    refs.Model("ScreenTransition").ModelMaterial("ScreenTransition", "ScreenCapture");
    refs.Font("Debug", bv::DebugOverlay::kFontSize);
    refs.Font("Debug", 9);     // the debug-settings scene
    refs.Font("QVCurry", 12);  // the hang and assertion screen
}
