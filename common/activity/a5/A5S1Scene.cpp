/*
 * Builds and runs the map-puzzle scene. The constructor sets the device's view frame; Enter then
 * picks map and level from the save record, creates the background, the hidden stylus prompt and
 * the board, and starts the question manager in its introduction. Each frame, Update advances the
 * manager's script first, then handles a skipping touch and a D-pad press, and finally updates the
 * board and the framework scene. Input handlers forward to the board, and every input lock also
 * sends a held piece back. The destructor empties the script before tearing down the animations
 * its items point at.
 */
#include "common/activity/a5/A5S1Scene.h"

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameUtil.h"
#include "common/activity/a5/A5S1PuzzleMap.h"
#include "common/activity/a5/A5S2BackgroundScenes.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"

namespace game {

namespace {

// This must equal the question manager's voice category, so a touch stops the lines that manager
// queued.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::Fixed kBackgroundDepth = bv::Fixed(5);
constexpr bv::Fixed kPromptDepth = bv::Fixed(1);

// A missing save record reads as location 0, which gives the beach map.
bv::u32 SavedHuntLocation()
{
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    return save != nullptr ? save->GetData_HuntLocation() : 0u;
}

}  // namespace

unsigned short A5S1Scene::ChooseMap(bv::u32 huntLocation)
{
    // Example: location 1 gives map 2 and location 2 gives map 3; 0, 3 or anything larger gives
    // map 1, the beach.
    if (huntLocation == 0 || huntLocation >= kMapCount)
        return A5S2BackgroundScenes::ShipwreckBeach;
    return static_cast<unsigned short>(huntLocation + 1);
}

unsigned short A5S1Scene::ChooseLevel(GameSaveGame* save, unsigned short map)
{
    // No record, a hunt location of 0, or the map's first visit each give level 1 and leave the
    // saved last level untouched.
    if (save == nullptr || save->GetData_HuntLocation() == 0 || save->GetData_FirstLocationVisit(map))
        return 1;
    bv::GameHost::GenerateRandomSeed();
    const bv::u32 last = save->GetData_LastMapLevel();
    // Ends: at most one of the three levels equals the saved one.
    bv::u32 level;
    // Draws 1 to 3 until the result differs from the saved last level. With last 2, only 1 or 3 is
    // kept; a saved value outside 1 to 3 accepts the first draw.
    do {
        level = bv::GameHost::GetRandomU32(2147483647u) % 3u + 1u;
    } while (level == last);
    // Saved at once, so the next drawn level avoids this one.
    save->SetData_LastMapLevel(uint16_t(level));
    return static_cast<unsigned short>(level);
}

const char* A5S1Scene::ViewFrameName(unsigned short map)
{
    // Any map number other than 2 or 3 falls back to the beach frame.
    switch (map) {
    case A5S2BackgroundScenes::VellmoorJungle:
        return "TTHJungle";
    case A5S2BackgroundScenes::Vellcrest:
        return "TTHPeak";
    default:
        return "TTHBeach";
    }
}

A5S1Scene::A5S1Scene(bool firstVisit) : GameActivityScene(firstVisit), m_QuestionManager(this)
{
    // Set at construction, before Enter, by the same map rule Enter uses.
    if (GameSceneManager* scenes = GameSceneManager::Get())
        scenes->ChangeViewFrame(ViewFrameName(ChooseMap(SavedHuntLocation())));
}

A5S1Scene::~A5S1Scene()
{
    // The script's items point at the background, the prompt and the board.
    m_QuestionManager.GetSequencer().Empty();
    // Taken out of the engine here, before the unique pointers delete them after this body.
    RemoveAnimation(m_pBackground);
    RemoveAnimation(m_pStylusPrompt);
    m_pPuzzleMap.reset();
}

void A5S1Scene::Enter()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    const unsigned short map = ChooseMap(SavedHuntLocation());
    const unsigned short level = ChooseLevel(save, map);

    // Background data is named by map, so map 2 loads "A5S1_Background2". It holds "Level_" plus
    // the level, the same name PlayHint uses to restore the map.
    m_pBackground.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("A5S1_Background" + std::to_string(map))));
    m_worldAnimationEngine.AddAnimation(m_pBackground.get());
    m_pBackground->SetPosition(bv::Vector3(bv::Fixed(0), bv::Fixed(0), kBackgroundDepth));

    m_LevelName = "Level_" + std::to_string(level);
    m_pBackground->Hold(bv::HashString(m_LevelName.c_str()));

    // The prompt stays hidden until a D-pad press queues its show script.
    m_pStylusPrompt.reset(new bv::TileAnimation(m_animDataMap.GetAnimData("Stylus")));
    m_worldAnimationEngine.AddAnimation(m_pStylusPrompt.get());
    m_pStylusPrompt->SetVisible(false);
    m_pStylusPrompt->SetAnchor(bv::HashString("Origin"));
    m_pStylusPrompt->SetAnchorEnabled(true);
    const bv::Vector2 corner = StylusPromptCorner();
    m_pStylusPrompt->SetPosition(bv::Vector3(corner.x, corner.y, kPromptDepth));

    // The board is built before the introduction state is set, because Introduction reads the
    // board's puzzle level for the praise quota.
    m_pPuzzleMap.reset(new A5S1PuzzleMap(this, map, level, m_contextPool, m_animDataMap));
    m_QuestionManager.SetState(bvfw::QuestionManager::eIntroduction);
    bvfw::ActivityScene::Enter();
}

void A5S1Scene::Leave()
{
    bvfw::ActivityScene::Leave();
}

void A5S1Scene::Pause() {}

void A5S1Scene::Resume()
{
    // Releasing at (0, 0) ends any drag in progress, and the board judges the piece where it lies.
    StylusUp(bv::Vector2(bv::Fixed(0), bv::Fixed(0)));
}

void A5S1Scene::LockInput()
{
    bvfw::ActivityScene::LockInput();
    // Every lock of this scene passes here. A piece held now would miss its
    // stylus up and stick to the next touch; it goes back unjudged instead.
    if (m_pPuzzleMap)
        m_pPuzzleMap->ReturnHeldPiece();
}

void A5S1Scene::UnlockInput()
{
    bvfw::ActivityScene::UnlockInput();
}

void A5S1Scene::StylusDown(bv::Vector2 p)
{
    GameActivityScene::StylusDown(p);
    if (m_pPuzzleMap)
        m_pPuzzleMap->StylusDown(p);
}

void A5S1Scene::StylusUp(bv::Vector2 p)
{
    // There is no base call: only the board handles stylus up.
    if (m_pPuzzleMap)
        m_pPuzzleMap->StylusUp(p);
}

void A5S1Scene::PressedHint()
{
    GameActivityScene::PressedHint();
    // A Hint press counts as activity, so the inactivity reminder restarts before the hint state
    // is set.
    if (m_pPuzzleMap)
        m_pPuzzleMap->ResetInactivityTimer();
    m_QuestionManager.SetState(bvfw::QuestionManager::ePlayHint);
}

void A5S1Scene::Update(bv::u32 dt)
{
    bvfw::Sequencer& script = m_QuestionManager.GetSequencer();
    // The script advances first, so a state it sets this frame is seen by the checks below.
    script.Update(dt);

    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    const bvfw::QuestionManager::eState state = m_QuestionManager.GetState();
    // The raw touch state is read rather than the input handlers, because the script keeps input
    // locked. Only the introduction and wrong-drop feedback can be skipped this way.
    if (screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates.front().triggered &&
        (state == bvfw::QuestionManager::eIntroduction || state == bvfw::QuestionManager::eFeedbackWa)) {
        if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
            sounds->Stop(kVoiceCategory);
        // The steps that end the round or restore a look stay queued.
        script.Interrupt();
        // The queued unlock may have been interrupted away, so the scene unlocks itself.
        UnlockInput();
    }

    // This runs only while input is unlocked, and the queued lock blocks another prompt while this
    // one plays. The hide step is kept, so an Interrupt still leaves the prompt hidden.
    if (!IsInputLocked() && DPadTriggered() && m_pStylusPrompt) {
        m_QuestionManager.SeqFunction(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S1Scene, &A5S1Scene::LockInput>, this));
        script.AppendItem(GameUtil::SetVisibleItem(m_pStylusPrompt.get(), true));
        m_QuestionManager.SeqAnim(m_pStylusPrompt.get(), bv::HashString("Show"), 0, true);
        m_QuestionManager.SeqPlayVO(m_Dialogue.m_StylusPrompt);
        m_QuestionManager.SeqWait(1000);
        script.AppendItem(GameUtil::SetVisibleItem(m_pStylusPrompt.get(), false)->Keep());
        m_QuestionManager.SeqFunction(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S1Scene, &A5S1Scene::UnlockInput>, this));
    }

    // The board updates after the script, so it sees locks and unlocks the script applied this
    // frame.
    if (m_pPuzzleMap)
        m_pPuzzleMap->Update(dt);
    bvfw::ActivityScene::Update(dt);
}

}  // namespace game
