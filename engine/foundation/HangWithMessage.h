#pragma once
// The message screen: shows a formatted message (at most 254 characters) in
// green on a black screen, drawing the frames itself, and blocks the game
// thread until at least 5001 ms have passed on the game host's clock and A
// is pressed; a press within the first five seconds is ignored. Needs the
// game host, input, the window manager, the screen manager and the font
// manager ("QVCurry" size 12); without the game host or input it shows one
// frame and returns.

namespace bv {

void HangWithMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bv
