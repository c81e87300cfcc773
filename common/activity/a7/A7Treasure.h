#pragma once
// The buried treasure of the sand-tracing activity: a tile animation the
// child rubs free with the stylus. Every fifth movement shows the next of
// fourteen sand stages ("Stroke1" to "Stroke14"), the fifteenth opens it
// ("Open") and the sixteenth, or a tap or lift on the open treasure, sets
// the done flag. A looping sand sound plays while the stylus moves; lifting
// it before the treasure opens now and then speaks a prompt.
//
// Made by the sand-tracing scene once the outline is traced; the scene
// forwards its stylus events, polls the done flag every frame and plays the
// coin sequences of its ending. Both the scene and its animation engine
// call Update every frame, so the treasure's sequences run at twice their
// frame rate. Game thread only.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Sequencer.h"

#include <memory>

namespace bv {
class MemorySound;
}

namespace game {

class A7Treasure : public bv::TileAnimation {
public:
    /// Stage 15 is the open treasure; above it the game is over.
    static constexpr bv::s32 kLastSandStage = 14;
    static constexpr bv::s32 kOpenStage = 15;

    explicit A7Treasure(bv::TileAnimData* data);
    /// Stops the sand sound when it plays.
    ~A7Treasure() override;
    A7Treasure(const A7Treasure&) = delete;
    A7Treasure& operator=(const A7Treasure&) = delete;

    /// The treasure's sequencer, then the animation.
    void Update(bv::u32 dt) override;

    /// Ends the game once the treasure is open; nothing before.
    void TouchDown(bv::Vector2 position);
    /// A held-stylus event: a movement when the position changed.
    void TouchMoved(bv::Vector2 position);
    void TouchUp(bv::Vector2 position);
    void FinishedPlayingGame() { m_bDone = true; }

    bool IsDone() const { return m_bDone; }
    bool IsOpened() const { return m_bOpened; }
    bv::s32 GetStage() const { return m_iStage; }
    bv::s32 GetMoveCounter() const { return m_iMoveCounter; }
    bv::MemorySound& GetSandSound() { return *m_pSandSound; }
    bvfw::Sequencer& GetSequencer() { return m_Sequencer; }

private:
    void StopSandSound();

    bv::s32 m_iStage;
    bv::Vector2 m_LastTouch;
    bool m_bDone;
    /// Movements since the last stage.
    bv::s32 m_iMoveCounter;
    /// The prompt after a lift.
    bvfw::Sequencer m_Sequencer;
    bool m_bOpened;
    bv::s32 m_iLiftCounter;
    std::unique_ptr<bv::MemorySound> m_pSandSound;
};

}  // namespace game
