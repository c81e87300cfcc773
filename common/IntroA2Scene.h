#pragma once
// Activity 2's intro (scene 23): the background "A2_Background" held on
// "Idle" under the intro film "A2_Intro", which plays from the first frame.
// The script is built only by the film's cues: each queues its line, and
// the last line completes the scene.

#include "common/GameNisScene.h"

namespace game {

class IntroA2Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "A2_Background";
    static constexpr const char* kFilmAnimation = "A2_Intro";
    /// The film's cues in order; the last one completes the scene.
    static const Cue kCues[3];

    /// Sets the film up as it plays: anchored on "Origin" at the screen
    /// centre, playing "Idle" from frame 0, with the depth test on.
    IntroA2Scene();
    ~IntroA2Scene() override;
    /// Nothing: the cues build the script.
    void Play() override;
    /// The film's cue, then the cut-scene.
    void Update(bv::u32 ms) override;

protected:
    Member m_film;
};

}  // namespace game
