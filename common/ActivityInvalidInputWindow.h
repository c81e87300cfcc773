#pragma once
// The prompt an activity gives for the wrong kind of input: D-pad where only
// the stylus works blinks the scene's "Stylus" animation with the narrator's
// stylus hint; the stylus where the D-pad is wanted blinks "DPad" with the
// D-pad hint. Each kind prompts only every second time; the other times it
// plays a dead click. While open, every sound category but 8 (where the hint
// plays) is paused with the background music.
//
// Embedded in game::GameActivityScene, which binds it to its two animations
// and itself, pauses itself, calls DPadIsInvalid or StylusIsInvalid and opens
// the window in the window manager's normal list. Once the prompt has run
// out, the next input pass asks the scene to close the window, which restores
// the sound and resumes the scene. Draws nothing: the animations are the
// scene's. Needs the sound manager while open. Game thread only.

#include "engine/foundation/Types.h"
#include "engine/graphics/Window.h"
#include "engine/sound/StreamingSound.h"
#include "framework/Sequencer.h"

namespace bv {
class TileAnimation;
}

namespace game {

class GameActivityScene;

class ActivityInvalidInputWindow : public bv::Window {
    BV_RTTI(ActivityInvalidInputWindow, bv::Window)

public:
    ActivityInvalidInputWindow();
    ~ActivityInvalidInputWindow() override;

    void Update(bv::u32 ms) override;
    void Draw() override;
    /// Open; pauses the background music and categories 1 to 7 and 9 to 11.
    void Open() override;
    /// Closed; cuts the prompt off, stops both hints, hides both animations
    /// and resumes what Open paused.
    void Close() override;
    /// Passes the input on while a prompt runs; after it, asks the scene to
    /// close the window and takes the input.
    bool HandleInput() override;

    /// Queues the D-pad prompt, or plays the dead click; nothing while a
    /// prompt runs.
    virtual void StylusIsInvalid();
    /// Queues the stylus prompt, or plays the dead click; nothing while a
    /// prompt runs.
    virtual void DPadIsInvalid();

    /// All three are borrowed from the scene that embeds the window.
    void Bind(bv::TileAnimation* dpad, bv::TileAnimation* stylus, GameActivityScene* scene);

private:
    /// Hides both animations and queues the hint clip, then four blinks of
    /// the animation between the two sequences, a quarter second each.
    void QueuePrompt(bv::TileAnimation* animation, bv::StreamingSound* hint, const char* clip, const char* on,
                     const char* off);

    GameActivityScene* m_pScene;
    bv::TileAnimation* m_pDPad;
    bv::TileAnimation* m_pStylus;
    bvfw::Sequencer m_Sequencer;
    bv::StreamingSound m_StylusHintSound;
    bv::StreamingSound m_DPadHintSound;
    bool m_bDPadToggle;
    bool m_bStylusToggle;
};

}  // namespace game
