/*
 * Runs the tracing activity. Each entry takes the next shape from a cycle that lasts the whole
 * process, and the scene sequencer demonstrates the shape's outline point by point before the
 * player traces it. Finishing the outline queues a wait and then the switch to the treasure, where
 * the player rubs away sand. When the treasure reports done, the scene awards five doubloons,
 * plays the ending lines and wipe, and queues the kept item that leaves the scene. m_bBusy shuts
 * the shape to input during the demonstration. Hints from the button or the idle timer act only on
 * an empty sequencer, alternating help for the shape or treasure with a back-button line.
 */
#include "common/activity/a7/A7Scene.h"

#include "common/ClipSound.h"
#include "common/activity/a7/A7Shape.h"
#include "common/activity/a7/A7Treasure.h"
#include "common/activity/a7/MyDoneSceneSeqItem.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Button.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ExitReason.h"
#include "framework/HoldAnimSequenceSeqItem.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/WaitOnAnimSeqItem.h"
#include "framework/WaitSeqItem.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;

constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kOrigin = bv::HashString("Origin");

// The demonstration's pace: one point every 64 ms, then a pause.
constexpr bv::u32 kPointStepMs = 64;
// The pause after the last point, before the shape returns to Idle.
constexpr bv::u32 kAfterDemonstrationMs = 200;
// Used for the pause before the treasure switch and for the pauses of the ending.
constexpr bv::u32 kEndingWaitMs = 1000;
constexpr bv::u32 kDubloonsWon = 5;

// The point skipped by the numbers 4 and 5: reaching it moves on at once.
constexpr bv::u32 kNumber4SkipIndex = 8;
constexpr bv::u32 kNumber5SkipIndex = 11;

// Indexed by A7ShapeType, so it must follow the enum's order; each is also the name of the shape's
// animation data.
const char* const kShapeNames[kA7ShapeTypeCount] = {
    "A7_Number1", "A7_Number2", "A7_Number3", "A7_Number4", "A7_Number5", "A7_Circle", "A7_Triangle", "A7_Square",
};

struct TraceLines {
    const char* first;
    const char* second;
};
// Indexed by A7ShapeType. The five numbers share one first line and the three shapes share
// another; the second line is each shape's own.
const TraceLines kTraceLines[kA7ShapeTypeCount] = {
    {"QTNA0115", "QTNA0166"}, {"QTNA0115", "QTNA0167"}, {"QTNA0115", "QTNA0168"}, {"QTNA0115", "QTNA0169"},
    {"QTNA0115", "QTNA0170"}, {"QTNA0116", "QTNA0126"}, {"QTNA0116", "QTNA0128"}, {"QTNA0116", "QTNA0127"},
};

// The shape cycle lives as long as the process: each visit goes on from the
// last one's shape, whichever way that visit ended.
A7ShapeType shapeList[kA7ShapeTypeCount];
// Position in shapeList of the next shape to load.
bv::u32 currentShapeIndex = 0;
// False until the first scene copies the cycle. ResetShapeCycle sets it back, so the next
// constructor starts again from the first shape.
bool initialized = false;

/// "N%03d" of the index.
bv::u32 PointSequence(int index)
{
    char name[128] = {};
    // Index 7 gives N007; index 1234 gives N1234, still well inside the buffer.
    std::snprintf(name, sizeof(name), "N%03d", index);
    return bv::HashString(name);
}

}  // namespace

// The first entry gets Number1, the second Triangle, and so on, wrapping after Number3.
const A7ShapeType A7Scene::kShapeCycle[kA7ShapeTypeCount] = {
    A7Number1, A7Triangle, A7Square, A7Number4, A7Circle, A7Number2, A7Number5, A7Number3,
};

const char* A7Scene::NameFromType(A7ShapeType type)
{
    // Expects a type below kA7ShapeTypeCount.
    return kShapeNames[type];
}

void A7Scene::ResetShapeCycle()
{
    initialized = false;
    currentShapeIndex = 0;
}

A7Scene::A7Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_bFinished(false),
      m_bBusy(false),
      m_eShapeType(A7Number1),
      m_iHintCounter(0),
      m_DubloonCounter(m_animDataMap, &m_worldAnimationEngine)
{
    m_pBackground.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("A7_Background")));
    m_pBackground->SetDepth(bv::Fixed(100));
    m_worldAnimationEngine.AddAnimation(m_pBackground.get());

    m_pStartHere.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("A7_StartHere")));
    m_pStartHere->SetAnchor(kOrigin);
    m_pStartHere->Play(kIdle, 0);
    m_pStartHere->SetLoop(true);
    m_pStartHere->SetDepth(bv::Fixed(1));
    m_pStartHere->SetVisible(false);
    m_worldAnimationEngine.AddAnimation(m_pStartHere.get());

    // Only the first scene of the process, or the first after ResetShapeCycle, copies the cycle
    // and starts at 0; later scenes carry on from currentShapeIndex.
    if (!initialized) {
        initialized = true;
        std::copy(kShapeCycle, kShapeCycle + kA7ShapeTypeCount, shapeList);
        currentShapeIndex = 0;
    }

    m_DubloonCounter.SetVisible(false);

    // The timer calls InactivityTimerCallback after kIdleSeconds; input and queued reset items
    // restart it.
    m_pIdleTimer.reset(new bv::Timer(bv::Fixed(kIdleSeconds), true,
                                     &bv::TimerCallback<A7Scene, &A7Scene::InactivityTimerCallback>, this, 0, true));
}

A7Scene::~A7Scene()
{
    // Queued items point at the shape, the wipe and the scene itself.
    m_SceneSequencer.Empty();
    RemoveAnimation(m_pBackground);
    // Each animation leaves the engine before its owner deletes it.
    if (m_pTreasure) {
        m_worldAnimationEngine.RemoveAnimation(m_pTreasure.get());
        m_pTreasure.reset();
    }
    RemoveAnimation(m_pStartHere);
    RemoveAnimation(m_pSand);
    RemoveAnimation(m_pScreenWipe);
    UnloadShape();
    m_pIdleTimer.reset();
}

bv::TileAnimation* A7Scene::GetBackButtonAnimation() const
{
    return m_pBackButton->GetAnimation();
}

void A7Scene::QueueVo(const char* clip)
{
    // Voice lines go on the scene's own sequencer in category 1, one after another.
    ClipSound::Queue(m_SceneSequencer, clip, kVoiceCategory, false);
}

void A7Scene::QueueResetInactivityTimer()
{
    // Queued rather than called, so the timer restarts only after the items before it finish, and
    // the player gets the full idle span after the lines.
    m_SceneSequencer.AppendItem(
        new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A7Scene, &A7Scene::ResetInactivityTimer>, this));
}

// ---------------------------------------------------------------------------
// Shapes

void A7Scene::Enter()
{
    GameActivityScene::Enter();
    // The shape is chosen on entering, so the cycle advances once per entry.
    NextShape();
}

void A7Scene::Leave()
{
    // Emptied first, because queued items point at the shape and the scene.
    m_SceneSequencer.Empty();
    GameActivityScene::Leave();
}

void A7Scene::NextShape()
{
    // At index 7 this loads shapeList[7], Number3, and wraps the index to 0 for the next entry.
    const A7ShapeType type = shapeList[currentShapeIndex];
    if (++currentShapeIndex >= bv::u32(kA7ShapeTypeCount))
        currentShapeIndex = 0;
    LoadShape(type);
}

void A7Scene::LoadShape(A7ShapeType type)
{
    UnloadShape();
    m_pShape.reset(new A7Shape(m_animDataMap.GetAnimData(NameFromType(type))));
    m_eShapeType = type;
    // Types before kA7FirstShape are the numbers; the flag picks the number or shape hint line.
    m_pShape->SetIsNumber(int(type) < kA7FirstShape);
    m_pShape->Play(kIdle, 0);
    m_pShape->SetLoop(false);
    m_pShape->SetDepth(bv::Fixed(50));
    m_worldAnimationEngine.AddAnimation(m_pShape.get());
    // Home still leaves; the line says why nothing can be traced.
    if (m_pShape->GetPointCount() == 0)
        bv::AutomationPrintf("A7: shape %s cannot be traced: it has no outline points", NameFromType(type));
    // The two lines are queued first, so on the sequencer they come before the demonstration.
    PlayTraceVoiceOver(type);
    PlayTraceAnimation();
}

void A7Scene::UnloadShape()
{
    if (!m_pShape)
        return;
    m_worldAnimationEngine.RemoveAnimation(m_pShape.get());
    m_pShape.reset();
}

void A7Scene::PlayTraceVoiceOver(A7ShapeType type)
{
    QueueVo(kTraceLines[type].first);
    QueueVo(kTraceLines[type].second);
}

void A7Scene::PlayTraceAnimation()
{
    m_bBusy = true;
    // A 12-point shape queues N001 to N012, each followed by 64 ms, so about 768 ms plus the 200
    // ms pause. With no shape or no points, the queue goes straight to the pause, the marker and
    // the closing line.
    const int points = m_pShape ? int(m_pShape->GetPointCount()) : 0;
    for (int i = 1; i <= points; ++i) {
        m_SceneSequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pShape.get(), PointSequence(i), 0, 0, true));
        m_SceneSequencer.AppendItem(new bvfw::WaitSeqItem(kPointStepMs));
    }
    m_SceneSequencer.AppendItem(new bvfw::WaitSeqItem(kAfterDemonstrationMs));
    if (m_pShape)
        m_SceneSequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pShape.get(), kIdle, 0, 0, true));
    m_SceneSequencer.AppendItem(
        new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A7Scene, &A7Scene::DisplayStartHere>, this));
    QueueVo("QTNA0117");
    // Kept: it opens the shape to the stylus and the hints again.
    m_SceneSequencer.AppendItem(
        (new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A7Scene, &A7Scene::FinishedTraceAnimation>, this))->Keep());
}

void A7Scene::FinishedTraceAnimation()
{
    m_bBusy = false;
}

void A7Scene::DisplayStartHere()
{
    if (!m_pShape)
        return;
    // The marker sits on the shape's current point.
    m_pStartHere->SetPosition(m_pShape->currentPoint());
    m_pStartHere->SetVisible(true);
}

void A7Scene::HideStartHere()
{
    m_pStartHere->SetVisible(false);
}

void A7Scene::PlayStrokeAnimation(int index, int)
{
    if (m_pShape)
        m_pShape->Play(PointSequence(index), 0);
}

void A7Scene::HandleShapeMagic()
{
    if (!m_pShape)
        return;
    // On Number4, reaching point 8 of 12 moves the index to 9 and plays N009, so point 9 is never
    // traced by hand.
    const bv::u32 index = m_pShape->GetCurrentPointIndex();
    if (!SkipsPoint(m_eShapeType, index, m_pShape->GetPointCount()))
        return;
    m_pShape->SetCurrentPointIndex(index + 1);
    PlayStrokeAnimation(int(index + 1));
}

bool A7Scene::SkipsPoint(A7ShapeType type, bv::u32 index, bv::u32 pointCount)
{
    // Number5 at index 11 skips only when the outline has at least 14 points, since 11 + 2 must be
    // below the count.
    const bool skip = (type == A7Number4 && index == kNumber4SkipIndex) ||
                      (type == A7Number5 && index == kNumber5SkipIndex);
    // The skipped point must leave one to trace towards: an outline with
    // fewer points than the skip expects ends normally instead of reading
    // past its stroke.
    return skip && uint64_t(index) + 2 < pointCount;
}

// ---------------------------------------------------------------------------
// Input

void A7Scene::StylusDown(bv::Vector2 position)
{
    // Every touch restarts the idle timer, even while the demonstration keeps the shape shut.
    ResetInactivityTimer();
    if (!m_bBusy) {
        if (m_pShape) {
            m_pShape->TouchDown(position);
            // When the shape asks for the marker, it is shown with the QTNA0118 line and a queued
            // timer reset, then the request is cleared so the next touch does not repeat it.
            if (m_pShape->GetShowMarker()) {
                DisplayStartHere();
                QueueVo("QTNA0118");
                QueueResetInactivityTimer();
                m_pShape->ClearShowMarker();
            }
        } else if (m_pTreasure) {
            m_pTreasure->TouchDown(position);
        }
    }
    // The base sees every tap, busy or not.
    GameActivityScene::StylusDown(position);
}

void A7Scene::StylusHeld(bv::Vector2 position)
{
    ResetInactivityTimer();
    if (m_bBusy)
        return;
    if (m_pShape)
        EventHeldShape(position);
    else if (m_pTreasure)
        EventHeldTreasure(position);
}

void A7Scene::StylusUp(bv::Vector2 position)
{
    ResetInactivityTimer();
    if (m_bBusy)
        return;
    if (m_pShape)
        m_pShape->TouchUp(position);
    else if (m_pTreasure)
        m_pTreasure->TouchUp(position);
}

void A7Scene::EventHeldShape(bv::Vector2 position)
{
    // Once the outline is done, further moves are ignored until the switch to the treasure.
    if (m_pShape->IsFinishedDrawingShape())
        return;
    const bv::u32 result = m_pShape->TouchMoved(position);
    if (result != A7Shape::kPointReached && result != A7Shape::kLastPointReached)
        return;
    // Shows the stroke up to the point just reached; HandleShapeMagic may then advance it one
    // further.
    PlayStrokeAnimation(int(m_pShape->GetCurrentPointIndex()));
    HandleShapeMagic();
    if (result == A7Shape::kPointReached) {
        HideStartHere();
        return;
    }
    // Input stays locked until SwitchToTreasureScene. The counter restarts, so the first hint on
    // the treasure is the treasure line.
    LockInput();
    m_iHintCounter = 0;
    // The whole outline.
    PlayStrokeAnimation(int(m_pShape->GetCurrentPointIndex()) + 1);
    m_SceneSequencer.AppendItem(new bvfw::WaitSeqItem(kEndingWaitMs));
    m_SceneSequencer.AppendItem(
        (new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A7Scene, &A7Scene::SwitchToTreasureScene>, this))->Keep());
    HideStartHere();
}

void A7Scene::EventHeldTreasure(bv::Vector2 position)
{
    // Sand follows the stylus until the treasure opens, restarting Idle only after its last run
    // has ended.
    if (!m_pTreasure->IsOpened()) {
        m_pSand->SetVisible(true);
        m_pSand->SetPosition(position);
        if (m_pSand->IsAnimEnded())
            m_pSand->Play(kIdle, 0);
    } else {
        m_pSand->SetVisible(false);
    }
    // The treasure gets every move, opened or not; Update reads its IsDone.
    m_pTreasure->TouchMoved(position);
}

// ---------------------------------------------------------------------------
// The treasure

void A7Scene::SwitchToTreasureScene()
{
    // Runs from the kept queue item after the outline's wait, and gives input back as the treasure
    // arrives.
    UnlockInput();
    UnloadShape();
    ClipSound::Queue(m_SceneSequencer, "h_OROM_CorrectAnswerSfx_6", kEffectCategory, false);
    QueueVo("QTQN0028");
    QueueVo("QTNA0119");

    // A wipe, treasure or sand left from an earlier switch is removed before the new one is made,
    // so a repeated switch does not stack animations.
    RemoveAnimation(m_pScreenWipe);
    m_pScreenWipe.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("A7_ScreenWipe")));
    m_pScreenWipe->Play(bv::HashString("FadeIn"), 0);
    m_worldAnimationEngine.AddAnimation(m_pScreenWipe.get());

    ClipSound::PlayNow("SFX_PixieDust", kEffectCategory);

    if (m_pTreasure) {
        m_worldAnimationEngine.RemoveAnimation(m_pTreasure.get());
        m_pTreasure.reset();
    }
    m_pTreasure.reset(new A7Treasure(m_animDataMap.GetAnimData("A7_Rub")));
    m_pTreasure->Play(kIdle, 0);
    m_pTreasure->SetLoop(false);
    m_pTreasure->SetDepth(bv::Fixed(50));
    m_worldAnimationEngine.AddAnimation(m_pTreasure.get());

    RemoveAnimation(m_pSand);
    m_pSand.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("A7_Sand")));
    m_pSand->SetLoop(false);
    m_pSand->SetDepth(bv::Fixed(25));
    m_pSand->SetAnchor(kOrigin);
    m_pSand->SetVisible(false);
    m_worldAnimationEngine.AddAnimation(m_pSand.get());

    QueueResetInactivityTimer();
}

void A7Scene::FinishedTreasureScene()
{
    // Update calls this on every frame while the treasure is done; only the first call awards and
    // queues the ending.
    if (m_bFinished)
        return;
    m_DubloonCounter.AddDubloons(kDubloonsWon);
    ResetInactivityTimer();
    // The idle timer is switched off so no timed hint can join the ending.
    m_pIdleTimer->SetEnabled(false);
    LockInput();
    // A hint still playing ends here, its button's look put back first.
    m_SceneSequencer.Interrupt();

    m_SceneSequencer.AppendItem(
        new bvfw::PlayAnimSequenceSeqItem(m_pTreasure.get(), bv::HashString("CoinsAppear"), 0, 0, true));
    ClipSound::Queue(m_SceneSequencer, "SFX_Bling", kEffectCategory, true);
    QueueVo("QTTL0015");
    m_SceneSequencer.AppendItem(new bvfw::WaitSeqItem(kEndingWaitMs));
    QueueVo("QTTV0029");
    m_SceneSequencer.AppendItem(
        new bvfw::PlayAnimSequenceSeqItem(m_pTreasure.get(), bv::HashString("CoinsDrop"), 0, 0, true));
    ClipSound::Queue(m_SceneSequencer, "SFX_TinklingDrop", kEffectCategory, false);
    ClipSound::Queue(m_SceneSequencer, "SFX_ScreenTransition", kEffectCategory, true);
    if (m_pScreenWipe) {
        m_SceneSequencer.AppendItem(
            new bvfw::PlayAnimSequenceSeqItem(m_pScreenWipe.get(), bv::HashString("FadeOut"), 0, 0, true));
        m_SceneSequencer.AppendItem(new bvfw::WaitOnAnimSeqItem(m_pScreenWipe.get()));
    }
    m_SceneSequencer.AppendItem(new bvfw::WaitSeqItem(kEndingWaitMs));
    // Kept, so an interrupt cannot drop the exit.
    m_SceneSequencer.AppendItem((new MyDoneSceneSeqItem(bvfw::ExitReason::eDone))->Keep());
    m_bFinished = true;
}

// ---------------------------------------------------------------------------
// The frame and hints

void A7Scene::Update(bv::u32 dt)
{
    m_SceneSequencer.Update(dt);
    m_pIdleTimer->Update(dt);
    // Seconds in 16.16; a long suspend is clamped so the value cannot wrap.
    const int64_t ms = std::min<bv::u32>(dt, 32767u);
    // dt 16 gives 16 × 65536 / 1000 = 1048 raw, about 0.016 s. The clamp at 32767 gives 2147418
    // raw, inside 32 bits.
    m_DubloonCounter.Update(bv::Fixed::FromRaw(int32_t(ms * 65536 / 1000)));
    // WARNING: the shape and the treasure are in the animation engine too,
    // which updates them again below. Kept on purpose: their sequences run
    // at twice their frame rate and the shape's quiet time grows by 2 x dt,
    // so the sand sound stops after about half a second of stillness.
    if (m_pShape) {
        m_pShape->Update(dt);
    } else if (m_pTreasure) {
        m_pTreasure->Update(dt);
        // The treasure branch runs only once the shape is unloaded.
        if (m_pTreasure->IsDone())
            FinishedTreasureScene();
    }
    GameActivityScene::Update(dt);
}

void A7Scene::ResetInactivityTimer()
{
    m_pIdleTimer->Reset();
}

void A7Scene::InactivityTimerCallback(bv::u32)
{
    // Passes false, so the base's hint handling runs only for a pressed hint.
    PressedHint(false);
}

void A7Scene::PressedHint()
{
    PressedHint(true);
}

void A7Scene::PressedHint(bool pressed)
{
    // A hint never cuts anything: while busy or with anything queued, both the button and the
    // timer do nothing.
    if (m_bBusy || !m_SceneSequencer.IsEmpty())
        return;
    if (pressed)
        GameActivityScene::PressedHint();
    // Odd counts point at the back button and even ones help with the shape or treasure, so hints
    // alternate help, back, help.
    if (m_iHintCounter % 2 == 1) {
        bv::TileAnimation* button = m_pBackButton->GetAnimation();
        // The button is held on Highlight during the line, then back on the sequence named by its
        // state. That last item is kept, so an interrupt still restores the look.
        m_SceneSequencer.AppendItem(new bvfw::HoldAnimSequenceSeqItem(button, bv::HashString("Highlight"), 0));
        QueueVo("QTNA0113");
        m_SceneSequencer.AppendItem(
            (new bvfw::HoldAnimSequenceSeqItem(button, bv::HashString(m_pBackButton->GetState()), 0))->Keep());
    } else if (m_pShape) {
        QueueVo(m_pShape->IsNumber() ? "QTNA0122" : "QTNA0123");
    } else if (m_pTreasure) {
        QueueVo("QTNA0124");
    }
    // Queued after the line, so the next timed hint comes a full span after it ends.
    QueueResetInactivityTimer();
    ++m_iHintCounter;
}

}  // namespace game
