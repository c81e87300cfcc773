#pragma once
// Activity 7, sand tracing (scene 19): the child traces a number or a shape
// in the sand point by point, then rubs the sand off a buried treasure,
// which opens and pays five doubloons. No question manager and no level:
// each visit traces the next shape of a fixed cycle of eight that lives as
// long as the process, then plays the treasure stage once, and the scene
// ends itself with exit reason 2; the back button leaves at any time.
//
// Made by the title's scene factory and deleted when the scene manager
// leaves it. The frame: input handlers first (while neither paused nor
// input-locked), then Update. Everything the scene queues runs on its own
// sequencer, not on the common layer's. Game thread only.

#include "common/DubloonCounter.h"
#include "common/GameActivityScene.h"
#include "common/activity/a7/A7ShapeType.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/Sequencer.h"

#include <memory>

namespace bv {
class TileAnimation;
}

namespace game {

class A7Shape;
class A7Treasure;

class A7Scene : public GameActivityScene {
public:
    /// Seconds without a stylus event before an idle hint, and between them.
    static constexpr bv::s32 kIdleSeconds = 10;
    /// The order in which visits trace the shapes.
    static const A7ShapeType kShapeCycle[kA7ShapeTypeCount];

    explicit A7Scene(bool firstVisit);
    /// Empties the scene's sequencer (its items point into the scene), then
    /// takes each animation out of the engine before deleting it.
    ~A7Scene() override;

    void Update(bv::u32 dt) override;
    /// The common layer, then the next shape of the cycle.
    void Enter() override;
    void Leave() override;
    void StylusDown(bv::Vector2 position) override;
    void StylusUp(bv::Vector2 position) override;
    void StylusHeld(bv::Vector2 position) override;
    /// The hint button: the hint with its button effects.
    void PressedHint() override;
    using GameActivityScene::PressedHint;
    /// pressed: from the hint button (its sound and count), else from the
    /// idle timer. Refused while the demonstration plays or the scene's
    /// sequencer is not empty.
    void PressedHint(bool pressed);

    void NextShape();
    void LoadShape(A7ShapeType type);
    void UnloadShape();
    void PlayTraceVoiceOver(A7ShapeType type);
    void PlayTraceAnimation();
    void FinishedTraceAnimation();
    void DisplayStartHere();
    void HideStartHere();
    /// The shape's sequence "N%03d" of the index; the second argument is
    /// unused.
    void PlayStrokeAnimation(int index, int = 0);
    /// The numbers 4 and 5 pass over one point (index 8, index 11).
    void HandleShapeMagic();
    /// Whether HandleShapeMagic moves on from the point index reached: only
    /// where a point is left to trace towards after the skipped one.
    static bool SkipsPoint(A7ShapeType type, bv::u32 index, bv::u32 pointCount);
    void EventHeldShape(bv::Vector2 position);
    void EventHeldTreasure(bv::Vector2 position);
    void SwitchToTreasureScene();
    /// Acts once: pays, locks input and queues the ending.
    void FinishedTreasureScene();
    void InactivityTimerCallback(bv::u32);
    void ResetInactivityTimer();

    /// Animation-data name of a type; the type is one of the eight.
    static const char* NameFromType(A7ShapeType type);
    /// For tests: the next scene made starts the cycle again.
    static void ResetShapeCycle();

    // Read by tests and tools.
    A7Shape* GetShape() const { return m_pShape.get(); }
    A7Treasure* GetTreasure() const { return m_pTreasure.get(); }
    A7ShapeType GetShapeType() const { return m_eShapeType; }
    bool IsBusy() const { return m_bBusy; }
    bool IsFinished() const { return m_bFinished; }
    bv::u32 GetHintCounter() const { return m_iHintCounter; }
    bvfw::Sequencer& GetSceneSequencer() { return m_SceneSequencer; }
    const bv::Timer& GetIdleTimer() const { return *m_pIdleTimer; }
    bv::TileAnimation* GetStartHere() const { return m_pStartHere.get(); }
    bv::TileAnimation* GetSandPuff() const { return m_pSand.get(); }
    bv::TileAnimation* GetScreenWipe() const { return m_pScreenWipe.get(); }
    bv::TileAnimation* GetBackButtonAnimation() const;

private:
    void QueueVo(const char* clip);
    void QueueResetInactivityTimer();

    bvfw::Sequencer m_SceneSequencer;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<bv::TileAnimation> m_pStartHere;
    std::unique_ptr<bv::TileAnimation> m_pSand;
    std::unique_ptr<bv::TileAnimation> m_pScreenWipe;
    std::unique_ptr<bv::Timer> m_pIdleTimer;
    std::unique_ptr<A7Shape> m_pShape;
    std::unique_ptr<A7Treasure> m_pTreasure;
    bool m_bFinished;
    /// Set while a new shape's demonstration plays.
    bool m_bBusy;
    A7ShapeType m_eShapeType;
    bv::u32 m_iHintCounter;
    DubloonCounter m_DubloonCounter;
};

}  // namespace game
