/*
 * A cut-scene base that adds the title's button handling and helpers for scripting derived films.
 * HandleInput runs the framework's input first, then leaves on Home or clicks. Skip and Home both
 * empty the script and stop every sound before their own click. The helpers place animations, read
 * background points, turn animation callbacks into queued sounds and queue visibility changes on
 * the same sequencer.
 */
#include "common/GameNisScene.h"

#include "common/ClipSound.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Button.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ExitReason.h"
#include "framework/SceneManager.h"

namespace game {

namespace {

constexpr bv::u32 kClickButtons = bv::Button::eUp | bv::Button::eDown | bv::Button::eLeft | bv::Button::eRight |
                                  bv::Button::eB | bv::Button::eHint;
constexpr bv::u32 kClickCategory = 0;
constexpr bv::u32 kHomeCategory = 11;
constexpr bv::u32 kCueCategory = 10;

void PlayOwnCopy(const char* clip, bv::u32 category)
{
    ClipSound::PlayNow(clip, category);
}

}  // namespace

// The animation is built over the data, so the data member must be declared and made first.
GameNisScene::Member::Member(const char* name)
    : data(new bv::TileAnimData(name, false, false)), animation(new bv::TileAnimation(data.get()))
{
}

GameNisScene::Member::~Member()
{
    // The animation plays the data: it goes first.
    animation.reset();
    data.reset();
}

GameNisScene::GameNisScene(const char* animation) : bvfw::NisScene(animation, nullptr) {}

GameNisScene::~GameNisScene() {}

void GameNisScene::ClearScript()
{
    if (!m_sequencer.IsEmpty())
        m_sequencer.Empty();
}

void GameNisScene::Skip()
{
    // The script is emptied before sounds stop so no queued step starts a sound again, and the
    // click comes after StopAll so it survives.
    ClearScript();
    bv::SoundManager::sm_pInstance->StopAll();
    PlayOwnCopy(kClick, kClickCategory);
    bvfw::NisScene::Skip();
}

bool GameNisScene::HandleInput(bvfw::NisView& view)
{
    bvfw::NisScene::HandleInput(view);

    bv::u32 triggered = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            triggered = controller->triggered;
    }
    if ((triggered & bv::Button::eMenu) != 0) {
        // Home leaves even an unskippable cut-scene; it does not complete it.
        ClearScript();
        bv::SoundManager::sm_pInstance->StopAll();
        PlayOwnCopy(kHomeClick, kHomeCategory);
        bvfw::SceneManager::sm_pInstance->DoneScene(bvfw::ExitReason::eLeave);
    } else if ((triggered & kClickButtons) != 0) {
        PlayOwnCopy(kClick, kClickCategory);
    }
    return true;
}

bv::Vector2 GameNisScene::ScreenCentre()
{
    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    // Without a main screen the centre is the origin.
    if (screen == nullptr)
        return bv::Vector2(bv::Fixed(0), bv::Fixed(0));
    // Halves are whole pixels: a width of 255 gives 127.
    return bv::Vector2(bv::Fixed(int(screen->GetVirtualWidth() / 2)), bv::Fixed(int(screen->GetVirtualHeight() / 2)));
}

bv::Vector2 GameNisScene::BackgroundPoint(const char* name) const
{
    const bv::Vector3 p = m_pAnimation->GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
    // The point's depth is dropped.
    return bv::Vector2(p.x, p.y);
}

void GameNisScene::Place(bv::TileAnimation* animation, const bv::Vector2& at, const char* sequence)
{
    animation->SetAnchor(bv::HashString("Origin"));
    animation->SetPosition(at);
    animation->Hold(bv::HashString(sequence), 0, animation->GetHFlip(), animation->GetVFlip());
}

void GameNisScene::PollCues(bv::TileAnimation* film, const Cue* cues, size_t count)
{
    // A value of 0 means no callback value is pending.
    const bv::u32 value = film->GetCallback(kCueSeries);
    if (value == 0)
        return;
    // Cleared before matching, so an unknown value is dropped rather than read again next time.
    film->ClearPendingCallback(kCueSeries);
    for (size_t i = 0; i < count; ++i) {
        // The first cue whose hashed value equals the callback wins; with cues {a, b, c}, a hit on
        // c queues c's clip and then the completion step.
        if (value != bv::HashString(cues[i].value))
            continue;
        SeqStreamingSound(cues[i].clip, false, kCueCategory);
        if (i + 1 == count)
            SeqComplete();
        return;
    }
}

void GameNisScene::SeqVisible(bv::TileAnimation* animation, bool visible)
{
    // Queued, so the change happens when the sequencer reaches it, after the earlier steps.
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<bv::Animation, bool, &bv::Animation::SetVisible>,
        static_cast<bv::Animation*>(animation), visible));
}

}  // namespace game
