/*
 * Lays out a formatted message into an off-screen text surface, then runs its own frame loop until
 * the player may leave. Each pass advances the host clock and input, clears the window, covers the
 * 320×240 view with an opaque black quad, draws the surface over it and swaps buffers. The loop
 * ends only when bit kButtonA is set in controller 0's triggered mask and enough time has passed
 * since the loop was entered. Afterwards the font goes back to the manager and the surface is
 * deleted.
 */
#include "engine/foundation/HangWithMessage.h"

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"

#include <GLES/gl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace bv {

namespace {

constexpr u32 kButtonA = 0x10;
constexpr u32 kMinimumMs = 5001;
// Two pixels narrower than the 320-pixel surface the lines are drawn into.
constexpr u32 kLineWidth = 318;

}  // namespace

void HangWithMessage(const char* format, ...)
{
    // With no font manager or no font, the screen still runs, but no text is drawn.
    Font* font = FontManager::sm_pInstance != nullptr ? FontManager::sm_pInstance->GetFont("QVCurry", 12) : nullptr;

    TextProperties properties;
    properties.colour = Vector3(Fixed(0), Fixed(1), Fixed(0));
    properties.alpha = Fixed(1);
    properties.shadowColour = Vector3(Fixed(0.5), Fixed(0.5), Fixed(0.5));
    properties.shadowAlpha = Fixed(0.75);
    properties.hAlign = TextProperties::eLeft;
    properties.vAlign = TextProperties::eTop;
    properties.shadowOffsetX = 2;
    properties.shadowOffsetY = 2;
    properties.shadow = 0;

    char text[255];
    va_list args;
    va_start(args, format);
    // Output longer than the array is cut off instead of running past it.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    TextSurface* surface = new TextSurface();
    surface->Initialise(320, 240, 200);

    if (font != nullptr) {
        // A line takes characters until it measures over 318 pixels,
        // keeping the one that made it too wide.
        const Fixed limit(kLineWidth);
        const Fixed lineHeight(u32(font->GetHeight()));
        Fixed top(0);
        std::string line;
        for (const char* p = text; *p != '\0'; ++p) {
            line.push_back(*p);
            // The look-ahead at p[1] flushes what remains at the last character, so the final
            // short line is drawn too. An empty message draws no line at all.
            if (font->MeasureText(line.c_str()).x > limit || p[1] == '\0') {
                surface->DrawText(line.c_str(), font, Fixed(0), top, properties);
                top += lineHeight;
                line.clear();
            }
        }
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // An orthographic view with y pointing down, so the quad and the surface work in screen pixels
    // with 0,0 at the top left. glOrthox takes 16.16 values, hence .raw.
    glOrthox(0, Fixed(320).raw, Fixed(240).raw, 0, 0, Fixed(-1000).raw);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    GameHost* host = GameHost::s_pGameHost;
    Input* input = Input::s_pInput;
    // The wait is timed from here, after the text has been laid out.
    const u32 start = host != nullptr ? host->GetCurrentMilliseconds() : 0u;
    // Two triangles of three shorts per vertex, covering 0 to 320 by 0 to 240 at z 0.
    static const GLshort screenQuad[] = {0, 0, 0, 320, 0, 0, 0, 240, 0, 0, 240, 0, 320, 0, 0, 320, 240, 0};
    for (;;) {
        u32 now = 0;
        if (host != nullptr) {
            // Update also advances the host's frame counter and delta, so the game's timing state
            // keeps moving during the wait.
            host->Update();
            now = host->currentTime;
        }
        if (input != nullptr)
            input->Update(0);
        if (WindowManager::sm_pInstance != nullptr)
            WindowManager::sm_pInstance->Clear();

        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // The quad is untextured: no texture coordinates are read for it.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_SHORT, 0, screenQuad);
        // Fixed::kOne is 1.0 in 16.16, so the quad is fully opaque black.
        glColor4x(0, 0, 0, Fixed::kOne);
        glDrawArrays(GL_TRIANGLES, 0, 6);

        // Sets the current colour back to opaque white, so the quad's black is not left as the
        // current colour when the surface is drawn.
        glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        surface->Draw();
        if (ScreenManager::Get() != nullptr)
            ScreenManager::Get()->SwapBuffers(0);

        Controller* controller = input != nullptr ? input->GetController(0) : nullptr;
        const bool pressedA = controller != nullptr && (controller->triggered & kButtonA) != 0;
        // The unsigned subtraction still gives the right elapsed time when the millisecond clock
        // wraps.
        if (now - start >= kMinimumMs && pressedA)
            break;
        // Without a clock and input nobody could continue: one frame only.
        if (host == nullptr || input == nullptr)
            break;
    }

    if (font != nullptr)
        FontManager::sm_pInstance->ReleaseFont(font);
    delete surface;
}

}  // namespace bv
