#pragma once
// Activity 3's intro (scene 25) over "A3_Background": the crew member talks
// among idling bugs and rising bubbles, then the close-up film "A3_Intro"
// takes over; its cues queue the lines and its last cue completes the
// scene. Four extra scripts animate the bugs and bubbles beside the main
// script from the first frame.

#include "common/GameNisScene.h"
#include "framework/Sequencer.h"

namespace game {

class IntroA3Scene : public GameNisScene {
public:
    static constexpr const char* kAnimation = "A3_Background";
    static constexpr const char* kMusic = "MUS_ZimbleValley";
    /// The close-up film's cues in order; the last one completes the scene.
    static const Cue kCues[3];

    /// Places every animation and starts the music from its beginning.
    IntroA3Scene();
    ~IntroA3Scene() override;
    void Play() override;
    /// The four extra scripts, the film's cue, then the cut-scene.
    void Update(bv::u32 ms) override;

    /// Shows the close-up film alone over the background's "CloseUp".
    void SetupCloseUp();

protected:
    Member m_closeUp;
    Member m_crew;
    Member m_bigBugs;
    Member m_middleBugs;
    Member m_smallBugs;
    Member m_bubble1;
    Member m_bubble2;
    Member m_gems;
    bvfw::Sequencer m_bigBugScript;
    bvfw::Sequencer m_middleBugScript;
    bvfw::Sequencer m_smallBugScript;
    bvfw::Sequencer m_bubbleScript;

private:
    /// Plays each sequence from frame 0 and waits for its end.
    static void QueueIdles(bvfw::Sequencer& script, bv::TileAnimation* animation, const char* const* sequences,
                           size_t count);
};

}  // namespace game
