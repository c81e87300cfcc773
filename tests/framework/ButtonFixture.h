#pragma once
// Buttons, menus and on-screen input in tests: the animation fixture (GL on
// llvmpipe, device tree, path registry) with input, one frame stepper and
// the button animation "Btn": one sequence per button state, each a solid
// 32 x 32 square of its own colour with the hotspot, bounds and origin
// points every button reads. The background "Bg" covers the whole screen.

#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/input/Input.h"
#include "tests/support/AnimFixture.h"

#include "device/DeviceControl.h"

#include <memory>
#include <string>

namespace bvtest {

class ButtonTestBase : public AnimTest {
protected:
    struct StateColour {
        const char* name;
        AnimFileBuilder::Colour colour;
    };
    /// Every state sequence of "Btn" and its colour.
    static constexpr StateColour kStates[] = {
        {"Active", {0, 255, 0, 255}},   {"Inactive", {128, 128, 128, 255}}, {"Select", {0, 0, 255, 255}},
        {"Trigger", {255, 0, 0, 255}},  {"Activate", {255, 255, 0, 255}},   {"Prompt", {255, 0, 255, 255}},
        {"Highlight", {0, 255, 255, 255}},
    };

    void SetUp() override
    {
        AnimTest::SetUp();
        bv::Input::Create(1);
        WriteButton("Btn", 0, 0, 32, 32);
        AnimFileBuilder bg;
        bg.AddSequence("Idle").AddFrames(1, 16, 16, {0, 0, 0, 255}).AddRect("_bounds", 0, 0, 320, 240);
        Write(bg, "Bg");
        data_.reset(new bv::TileAnimData("Btn", false, false));
    }
    void TearDown() override
    {
        data_.reset();
        AnimTest::TearDown();
    }

    /// A button animation: a 32 x 32 square from (0, 0) of animation space
    /// (also its bounds), the hotspot (left, top, right, bottom) and the
    /// origin point, all in animation space.
    void WriteButton(const std::string& name, int16_t left, int16_t top, int16_t right, int16_t bottom,
                     int16_t originX = 0, int16_t originY = 0) const
    {
        AnimFileBuilder b;
        for (const StateColour& s : kStates)
            b.AddSequence(s.name)
                .AddFrames(2, 32, 32, s.colour)
                .AddPoint("Origin", originX, originY)
                .AddRect("Hotspot0", left, top, right, bottom)
                .AddRect("_bounds", 0, 0, 32, 32);
        Write(b, name);
    }

    static bv::Screen* Screen0() { return bv::ScreenManager::GetMainScreen(); }
    static bv::u32 Hash(const char* name) { return bv::HashString(name); }

    /// One frame: the clock moves, the game host and input update.
    static void Frame(bv::u32 ms = 33)
    {
        device::AdvanceClock(ms);
        const bv::u32 delta = bv::GameHost::s_pGameHost->Update();
        bv::Input::s_pInput->Update(delta);
    }
    /// The stylus goes down at, moves to or comes up from device pixel (x, y)
    /// (the virtual pixel, upright) in the next frame; the device repeats a
    /// held stylus every frame.
    static void TouchDown(int x, int y) { device::StylusDown(int16_t(x), int16_t(y)); }
    static void TouchMove(int x, int y) { device::StylusMove(int16_t(x), int16_t(y)); }
    static void TouchUp() { device::StylusUp(); }

    std::unique_ptr<bv::TileAnimData> data_;
};

}  // namespace bvtest
