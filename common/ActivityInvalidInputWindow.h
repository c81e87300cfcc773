#pragma once
// The prompt an activity shows for the wrong kind of input: a blinking "DPad"
// or "Stylus" animation with the narrator's hint, every second time only.
//
// Stand-in: the window lands separately and replaces this file; the activity
// scene uses only these operations, under their own names and signatures.
// Here the prompts queue nothing, so an open window closes itself at the next
// input pass.

#include "engine/graphics/Window.h"

namespace bv {
class TileAnimation;
}

namespace game {

class GameActivityScene;

class ActivityInvalidInputWindow : public bv::Window {
public:
    ActivityInvalidInputWindow();
    ~ActivityInvalidInputWindow() override;

    /// All three are borrowed from the scene that embeds the window.
    void Bind(bv::TileAnimation* dpad, bv::TileAnimation* stylus, GameActivityScene* scene);
    virtual void StylusIsInvalid();
    virtual void DPadIsInvalid();

    void Draw() override;
    /// Asks the scene to close the window.
    bool HandleInput() override;

private:
    GameActivityScene* m_pScene;
    bv::TileAnimation* m_pDPad;
    bv::TileAnimation* m_pStylus;
};

}  // namespace game
