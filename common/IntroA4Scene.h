#pragma once
// Activity 4's intro (scene 27) over "A4_Background": the hero talks, the
// ship's bell rings, then the close-up film "A4_Intro" takes over; its cues
// queue the lines and its last cue completes the scene.

#include "common/GameNisScene.h"

namespace game {

class IntroA4Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "A4_Background";
    static constexpr const char* kMusic = "MUS_RiduVariv";
    /// The close-up film's cues in order; the last one completes the scene.
    static const Cue kCues[4];

    /// Places every animation and starts the music from its beginning.
    IntroA4Scene();
    ~IntroA4Scene() override;
    void Play() override;
    /// The film's cue, then the cut-scene.
    void Update(bv::u32 ms) override;

protected:
    Member m_closeUp;
    Member m_hero;
    Member m_bell;
};

}  // namespace game
