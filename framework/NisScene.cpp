/*
 * Runs a cut-scene's animations and script and turns either a skip or the script's last item into
 * one report to the scene manager. The constructor loads the animations, Enter adds the main one
 * to the engine, and Play builds the script. Each update runs the sequencer before the engine.
 * Complete guards the report with a flag, so a skip and the script's own Complete item never both
 * end the scene.
 */
#include "framework/NisScene.h"

#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayMemorySoundSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SceneManager.h"
#include "framework/WaitSeqItem.h"

#include <GLES/gl.h>

namespace bvfw {

namespace {

// A, B, left shoulder, right shoulder.
constexpr bv::u32 kSkipButtons = 0x10 | 0x20 | 0x40 | 0x80;
constexpr bv::u32 kScriptPriority = 100;

// The caller owns the result, placed at the origin with the given depth: 2 for the main animation
// and 1 for the second.
bv::TileAnimation* MakeAnimation(bv::TileAnimData* data, bv::Fixed depth)
{
    bv::TileAnimation* animation = new bv::TileAnimation(data);
    animation->SetPosition(bv::Vector3(bv::Fixed(0), bv::Fixed(0), depth));
    return animation;
}

}  // namespace

NisScene::NisScene(const char* animation, const char* secondAnimation)
    : m_view(*this),
      m_pAnimData(nullptr),
      m_pAnimation(nullptr),
      m_pSecondAnimData(nullptr),
      m_pSecondAnimation(nullptr),
      m_bSkippable(true),
      m_bComplete(false)
{
    m_view.SetScreen(bv::ScreenManager::GetMainScreen());

    m_pAnimData = new bv::TileAnimData(animation, false, false);
    m_pAnimation = MakeAnimation(m_pAnimData, bv::Fixed(2));
    const bv::u32 black = bv::HashString("Black");
    // Holding frame 0 of "Black" keeps the main animation on that frame until Play's script starts
    // "Page1".
    if (m_pAnimation->HasSequence(black))
        m_pAnimation->Hold(black, 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());

    if (secondAnimation != nullptr) {
        m_pSecondAnimData = new bv::TileAnimData(secondAnimation, false, false);
        m_pSecondAnimation = MakeAnimation(m_pSecondAnimData, bv::Fixed(1));
        const bv::u32 idle = bv::HashString("Idle");
        if (m_pSecondAnimation->HasSequence(idle))
            m_pSecondAnimation->Hold(idle, 0, m_pSecondAnimation->GetHFlip(), m_pSecondAnimation->GetVFlip());
    }

    m_engine.m_bDepthTest = false;
    m_engine.m_bAlphaTest = false;
}

NisScene::~NisScene()
{
    // The script may still point at the animations.
    m_sequencer.Empty();
    // The animation leaves the engine before it is deleted, so the engine keeps no pointer to a
    // freed animation.
    m_engine.RemoveAnimation(m_pAnimation);
    delete m_pAnimation;
    delete m_pAnimData;
    // The second data and animation are set together, so the data pointer tells whether both
    // exist.
    if (m_pSecondAnimData != nullptr) {
        m_engine.RemoveAnimation(m_pSecondAnimation);
        delete m_pSecondAnimation;
        delete m_pSecondAnimData;
    }
}

void NisScene::Update(bv::u32 ms)
{
    m_sequencer.Update(ms);
    m_engine.Update(ms);
}

void NisScene::Enter()
{
    m_engine.AddAnimation(m_pAnimation);
}

void NisScene::Leave() {}

void NisScene::Play()
{
    // Emptying first makes a second Play restart the script instead of appending to it.
    if (!m_sequencer.IsEmpty())
        m_sequencer.Empty();
    // Not noWait, so the 2 s wait starts only when "Page1" ends: a 3 s page ends the scene about 5
    // s after Play.
    SeqAnim(m_pAnimation, bv::HashString("Page1"), false);
    SeqWait(2000);
    SeqComplete();
}

bv::u32 NisScene::GetNumViews()
{
    return 1;
}

bv::Window* NisScene::GetView(bv::u32 /*index*/)
{
    return &m_view;
}

void NisScene::Skip()
{
    Complete();
}

void NisScene::Draw(NisView& /*view*/)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_engine.Draw();
    glPopMatrix();
}

bool NisScene::HandleInput(NisView& view)
{
    bv::Controller* controller = bv::Input::s_pInput != nullptr ? bv::Input::s_pInput->GetController(0) : nullptr;
    // A scene that is not skippable still returns true, so it swallows every input.
    if (!m_bSkippable)
        return true;
    // Only triggered bits count, so a button held down without a new press does not skip.
    if (controller != nullptr && (controller->triggered & kSkipButtons) != 0) {
        Skip();
        return true;
    }
    bv::Screen* screen = view.GetScreen();
    // Only the first touch state is read.
    if (screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates.front().triggered)
        Skip();
    return true;
}

bool NisScene::IsComplete()
{
    return m_bComplete;
}

void NisScene::Complete()
{
    if (m_bComplete)
        return;
    // The flag is set before the report, so a call made during DoneScene returns at once.
    m_bComplete = true;
    SceneManager::sm_pInstance->DoneScene(ExitReason::eDone);
}

bool NisScene::IsSkippable() const
{
    return m_bSkippable;
}

void NisScene::SetSkippable(bool skippable)
{
    m_bSkippable = skippable;
}

Sequencer::iterator NisScene::SeqComplete()
{
    // ClassFunc binds Complete to this scene, so the item ends the scene through the same guarded
    // path as a skip.
    return m_sequencer.AppendItem(new ClassFuncSeqItem(&ClassFunc<NisScene, &NisScene::Complete>, this, 0));
}

Sequencer::iterator NisScene::SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bool noWait)
{
    return m_sequencer.AppendItem(new PlayAnimSequenceSeqItem(animation, sequence, 0, 0, noWait));
}

Sequencer::iterator NisScene::SeqWait(int ms)
{
    return m_sequencer.AppendItem(new WaitSeqItem(bv::u32(ms), 0));
}

Sequencer::iterator NisScene::SeqStreamingSound(std::string name, bool noWait, bv::u32 category)
{
    return m_sequencer.AppendItem(
        new PlayStreamingSoundSeqItem(name.c_str(), category, 0, noWait, kScriptPriority));
}

Sequencer::iterator NisScene::SeqMemorySound(std::string name, bool noWait, bv::u32 category)
{
    return m_sequencer.AppendItem(new PlayMemorySoundSeqItem(name.c_str(), category, 0, noWait, kScriptPriority));
}

}  // namespace bvfw
