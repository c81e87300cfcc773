/*
 * Keeps one sequencer that gates the whole window: the scene reports wrong input through
 * DPadIsInvalid or StylusIsInvalid, which flip a per-kind toggle and either queue a prompt or play
 * a dead click. Update runs the queued items, and while any remain, both further invalid reports
 * and HandleInput are ignored. Once the queue is empty, HandleInput hands closing back to the
 * scene. Open and Close are a matched pair: Close undoes Open's sound pausing and also cuts off
 * whatever prompt is still queued.
 */
#include "common/ActivityInvalidInputWindow.h"

#include "common/ClipSound.h"
#include "common/GameActivityScene.h"
#include "common/GameUtil.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayMyStreamingSoundSeqItem.h"
#include "framework/WaitSeqItem.h"

namespace game {

namespace {

// The hint plays here and keeps playing while the window is open.
constexpr bv::u32 kHintCategory = 8;
constexpr bv::u32 kDeadClickCategory = 10;
// Each blink is 250 ms on plus 250 ms off, so four blinks hold the animation for 2,000 ms before
// the final hide.
constexpr bv::u32 kBlinkMs = 250;
constexpr int kBlinks = 4;

// Wraps TileAnimation::Hold, with the hashed sequence name as its argument, in a sequencer item,
// so a blink step runs only when the sequencer reaches it.
bvfw::SequencerItem* MakeHold(bv::TileAnimation* animation, const char* sequence)
{
    return new bvfw::ClassFuncSeqItemWithParam<bv::u32>(
        &bvfw::ClassFuncWithParam<bv::TileAnimation, bv::u32, &bv::TileAnimation::Hold>, animation,
        bv::HashString(sequence));
}

void PlayDeadClick()
{
    ClipSound::PlayNow("h_OROM_DeadClickSfx_6", kDeadClickCategory);
}

// Categories 1 to 11 but the hint's, in ascending order.
template <class F>
void ForEachPausedCategory(F f)
{
    // Covers ten categories. Open and Close both go through this helper, so every category Close
    // resumes is one that Open paused.
    for (bv::u32 c = 1; c <= 11; ++c)
        if (c != kHintCategory)
            f(c);
}

}  // namespace

// Both toggles start false, so the first invalid input of each kind flips its toggle to true and
// prompts, and the second plays the dead click.
ActivityInvalidInputWindow::ActivityInvalidInputWindow()
    : m_pScene(nullptr),
      m_pDPad(nullptr),
      m_pStylus(nullptr),
      m_StylusHintSound("CANA0063", true),
      m_DPadHintSound("CANA0062", true),
      m_bDPadToggle(false),
      m_bStylusToggle(false)
{
}

ActivityInvalidInputWindow::~ActivityInvalidInputWindow() = default;

void ActivityInvalidInputWindow::Bind(bv::TileAnimation* dpad, bv::TileAnimation* stylus, GameActivityScene* scene)
{
    m_pDPad = dpad;
    m_pStylus = stylus;
    m_pScene = scene;
}

// Queues 19 items in order: the looping hint clip, show, four rounds of on, wait, off, wait, then
// hide. Both animations are hidden first, so only the prompted one appears.
void ActivityInvalidInputWindow::QueuePrompt(bv::TileAnimation* animation, bv::StreamingSound* hint,
                                             const char* clip, const char* on, const char* off)
{
    m_pDPad->SetVisible(false);
    m_pStylus->SetVisible(false);
    m_Sequencer.AppendItem(new bvfw::PlayMyStreamingSoundSeqItem(hint, kHintCategory, clip, 0, true));
    m_Sequencer.AppendItem(GameUtil::SetVisibleItem(animation, true));
    for (int i = 0; i < kBlinks; ++i) {
        m_Sequencer.AppendItem(MakeHold(animation, on));
        m_Sequencer.AppendItem(new bvfw::WaitSeqItem(kBlinkMs));
        m_Sequencer.AppendItem(MakeHold(animation, off));
        m_Sequencer.AppendItem(new bvfw::WaitSeqItem(kBlinkMs));
    }
    m_Sequencer.AppendItem(GameUtil::SetVisibleItem(animation, false));
}

// The early return keeps a running prompt from being restarted and leaves the toggle unchanged
// until the queue drains. D-pad input on a stylus-only activity blinks the stylus animation.
void ActivityInvalidInputWindow::DPadIsInvalid()
{
    if (!m_Sequencer.IsEmpty())
        return;
    m_bDPadToggle = !m_bDPadToggle;
    if (!m_bDPadToggle) {
        // Nothing queued: the window closes at the next input pass.
        PlayDeadClick();
        return;
    }
    QueuePrompt(m_pStylus, &m_StylusHintSound, "SLNA0004", "Show", "Blank");
}

void ActivityInvalidInputWindow::StylusIsInvalid()
{
    if (!m_Sequencer.IsEmpty())
        return;
    m_bStylusToggle = !m_bStylusToggle;
    if (!m_bStylusToggle) {
        PlayDeadClick();
        return;
    }
    // Puts the D-pad animation back on frame 0 of "Idle" with its current flips before the blink
    // starts. QueuePrompt alternates it between "IdleHighlight" and "Idle".
    m_pDPad->Hold(bv::HashString("Idle"), 0, m_pDPad->GetHFlip(), m_pDPad->GetVFlip());
    QueuePrompt(m_pDPad, &m_DPadHintSound, "SLNA0003", "IdleHighlight", "Idle");
}

// Pauses the music only when it is playing and not already paused.
void ActivityInvalidInputWindow::Open()
{
    bv::Window::Open();
    bv::SoundManager* const sounds = bv::SoundManager::sm_pInstance;
    bv::StreamingSound* const music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying() && !music->IsPaused())
        music->Pause();
    ForEachPausedCategory([sounds](bv::u32 c) { sounds->Pause(c); });
}

// Empties the sequencer before stopping the hints, so no queued item can restart a hint or show an
// animation after the window has closed.
void ActivityInvalidInputWindow::Close()
{
    bv::Window::Close();
    m_Sequencer.Empty();
    m_StylusHintSound.Stop();
    m_DPadHintSound.Stop();
    m_pDPad->SetVisible(false);
    m_pStylus->SetVisible(false);
    bv::SoundManager* const sounds = bv::SoundManager::sm_pInstance;
    bv::StreamingSound* const music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying() && music->IsPaused())
        music->Resume();
    ForEachPausedCategory([sounds](bv::u32 c) { sounds->Resume(c); });
}

void ActivityInvalidInputWindow::Update(bv::u32 ms)
{
    m_Sequencer.Update(ms);
}

void ActivityInvalidInputWindow::Draw() {}

// After a dead click the queue is empty, so the very next input closes the window.
bool ActivityInvalidInputWindow::HandleInput()
{
    if (!m_Sequencer.IsEmpty())
        return false;
    m_pScene->CloseActivityInvalidInputWindow();
    return true;
}

}  // namespace game
