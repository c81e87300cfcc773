/*
 * Runs the title in an SDL window with keyboard, mouse and sound. RunWindowed sets up the device,
 * opens a 640 by 480 window over a 320 by 240 streaming texture, and installs a frame callback
 * that copies screen-sized frames into that texture during Update. Each pass of the loop drains
 * SDL events into device input and suspend/resume, runs one session frame, presents the texture if
 * a frame came, advances a virtual clock when one is chosen, and sleeps to the fps pace.
 * OpenDisplay tells whether a visible display can be reached and keeps SDL's video connection open
 * when it can.
 */
#include "host/WindowedRun.h"

#include "device/CButtonMPI.h"
#include "device/DeviceControl.h"
#include "host/AppSession.h"
#include "host/DeviceSetup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

using namespace Quorvale::Oskil;

// Window pixels per device pixel in each direction.
constexpr int kScale = 2;
constexpr int kScreenW = 320;
constexpr int kScreenH = 240;

// Unmapped keys give 0, which the press and release calls below receive unchanged.
uint32_t ButtonForKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_UP: return kButtonUp;
    case SDLK_DOWN: return kButtonDown;
    case SDLK_RIGHT: return kButtonRight;
    case SDLK_LEFT: return kButtonLeft;
    case SDLK_z: return kButtonA;
    case SDLK_x: return kButtonB;
    case SDLK_h: return kButtonHint;
    case SDLK_p: return kButtonPause;
    case SDLK_ESCAPE: return kButtonMenu;
    default: return 0;
    }
}

// Divides by the scale and clamps into the screen: window x 601 gives 300, and anything past the
// edge gives 319 (239 for y).
int16_t ToScreen(int windowCoord, int size)
{
    return int16_t(std::clamp(windowCoord / kScale, 0, size - 1));
}

// Runs on SDL's audio thread; len is in bytes of the requested format, so a 2048-byte buffer is
// 512 stereo frames.
void FeedAudio(void*, Uint8* stream, int len)
{
    // 16-bit stereo: four bytes a frame.
    device::ReadAudioOutput(reinterpret_cast<int16_t*>(stream), uint32_t(len) / 4u);
}

// Owns what SDL made and frees it in reverse order of creation, then shuts SDL down, so every
// return of RunWindowed after this object is declared, the early failures included, leaves SDL
// closed.
struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_AudioDeviceID audio = 0;
    ~Sdl()
    {
        if (audio != 0)
            SDL_CloseAudioDevice(audio);
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace

// Refuses when neither DISPLAY nor WAYLAND_DISPLAY is set, so SDL is not asked to probe at all; on
// success the video subsystem stays initialised.
bool OpenDisplay()
{
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr)
        return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // When the display named cannot be reached, SDL falls back to a driver
    // that draws nowhere: a run there would be a window no one can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The connection stays open for the run: an X server left without
    // clients resets, and turns away whoever connects meanwhile.
    return true;
}

int RunWindowed(const HostOptions& o)
{
    // Only an explicit --clock virtual gives a virtual clock; Default means real time here.
    const device::ClockMode clock =
        o.clock == HostOptions::Clock::Virtual ? device::ClockMode::Virtual : device::ClockMode::Real;
    std::string error;
    // --out decides the device folder's default even in a windowed run; with none it is
    // host-out/device.
    if (!SetUpDevice(o, clock, o.out.empty() ? std::string("host-out/device") : o.out + "/device", error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return kExitUsage;
    }

    // The software renderer draws the frames; no GL context of SDL's may
    // meet the title's EGL one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Sdl sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "host: no window: %s\n", SDL_GetError());
        return kExitNoWindow;
    }
    sdl.window = SDL_CreateWindow("Title", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW * kScale,
                                  kScreenH * kScale, 0);
    // Each object is made only if the one before exists, so the single null check on the texture
    // covers all three, and the Sdl destructor frees whichever were made.
    sdl.renderer = sdl.window != nullptr ? SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    sdl.texture = sdl.renderer != nullptr ? SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB565,
                                                              SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH)
                                          : nullptr;
    if (sdl.texture == nullptr) {
        std::fprintf(stderr, "host: no window: %s\n", SDL_GetError());
        return kExitNoWindow;
    }
    // Clears the window to black so it shows nothing stale before the title's first frame.
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderPresent(sdl.renderer);

    // Sound: the mixer's real-time output, pulled by SDL's audio thread.
    // Without a sound card the title runs silent.
    if (clock == device::ClockMode::Real && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = int(device::kAudioRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = FeedAudio;
        // With no allowed changes SDL converts to exactly this spec, which FeedAudio's four bytes
        // per frame relies on.
        sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (sdl.audio != 0)
            SDL_PauseAudioDevice(sdl.audio, 0);
        else
            std::fprintf(stderr, "host: no sound: %s\n", SDL_GetError());
    }

    // Frames are presented on this thread, inside Update.
    bool dirty = false;
    // The callback captures sdl and dirty by reference, so it must be removed before they go out
    // of scope; both return paths below clear it. Frames of any other size are dropped.
    device::SetFrameCallback([&](const device::Frame& f) {
        if (f.width == uint32_t(kScreenW) && f.height == uint32_t(kScreenH)) {
            // The pitch is 640 bytes: 320 RGB565 pixels of two bytes each.
            SDL_UpdateTexture(sdl.texture, nullptr, f.pixels.data(), kScreenW * 2);
            dirty = true;
        }
    });

    AppSession session(o.quiet ? nullptr : stdout);
    const int started = session.Start(o.library);
    // Start failed before Enter, so Exit is not called on this path.
    if (started != kExitClean) {
        device::SetFrameCallback(nullptr);
        return started;
    }
    session.Enter();

    // At 30 fps the period is 33333 us; the virtual clock then moves 33 ms a frame, since the
    // division by 1000 truncates.
    const uint32_t periodUs = 1000000u / o.fps;
    uint64_t next = SDL_GetPerformanceCounter();
    const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
    const char* why = "frame limit";
    uint32_t frame = 0;
    bool running = true;
    // frames 0 means no limit. After the loop frame counts the frames run: a closed window breaks
    // before the increment, while the frame in which the title popped still counts.
    for (; running && (o.frames == 0 || frame < o.frames); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                why = "window closed";
                running = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Key repeats are ignored, so a held key stays one press until its release.
                if (e.key.repeat == 0) {
                    const uint32_t bit = ButtonForKey(e.key.keysym.sym);
                    if (e.type == SDL_KEYDOWN)
                        device::PressButtons(bit);
                    else
                        device::ReleaseButtons(bit);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    device::StylusDown(ToScreen(e.button.x, kScreenW), ToScreen(e.button.y, kScreenH));
                break;
            case SDL_MOUSEMOTION:
                // Motion becomes a stylus move only while the stylus is down; hovering sends
                // nothing.
                if (device::IsStylusDown())
                    device::StylusMove(ToScreen(e.motion.x, kScreenW), ToScreen(e.motion.y, kScreenH));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    device::StylusUp();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    session.Suspend(frame);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED)
                    session.Resume(frame);
                break;
            default:
                break;
            }
        }
        if (!running)
            break;
        // A false return means the title popped itself; this pass still presents and paces before
        // the loop ends.
        if (!session.Frame(frame)) {
            why = "PopApp";
            running = false;
        }
        // Presents only when a frame arrived this pass; otherwise the window keeps the last
        // picture.
        if (dirty) {
            SDL_RenderClear(sdl.renderer);
            SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
            SDL_RenderPresent(sdl.renderer);
            dirty = false;
        }
        if (clock == device::ClockMode::Virtual) {
            device::AdvanceClock(periodUs / 1000u);
            device::AdvanceAudio(periodUs / 1000u);
        }
        // The host paces the frames; a late frame is not caught up.
        next += ticksPerSecond * periodUs / 1000000u;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(uint32_t((next - now) * 1000u / ticksPerSecond));
        else
            next = now;
    }
    // why stays "frame limit" unless the window closed or the title popped.
    session.Exit(frame, why);
    device::SetFrameCallback(nullptr);
    // Stops the audio callback before returning; the Sdl destructor then closes the device.
    if (sdl.audio != 0)
        SDL_PauseAudioDevice(sdl.audio, 1);
    std::printf("host: %u frames (%s)\n", frame, why);
    return kExitClean;
}

}  // namespace host
