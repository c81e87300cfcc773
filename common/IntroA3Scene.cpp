/*
 * Builds the third intro from eight member animations, added to the scene engine at construction,
 * where background music also starts. Play queues the main script (crew talk around two lines,
 * SetupCloseUp, the close-up film and a third line) plus four side scripts for the three bug
 * groups and the two bubbles. Update advances the side scripts, polls the close-up for cues, then
 * runs the base update. SetupCloseUp swaps the view: the close-up shows, every other member hides
 * and the background holds CloseUp.
 */
#include "common/IntroA3Scene.h"

#include "common/GameUtil.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"

namespace game {

const GameNisScene::Cue IntroA3Scene::kCues[3] = {
    {"a1", "QTTL0026"},
    {"a2", "QTTL0027"},
    {"a3", "QTTL0027a"},
};

namespace {

constexpr bv::u32 kCueCategory = 10;

bvfw::SequencerItem* PlayItem(bv::TileAnimation* animation, const char* sequence, bool noWait)
{
    // Every item queued through here starts the sequence at frame 0 with a zero extra argument.
    return new bvfw::PlayAnimSequenceSeqItem(animation, bv::HashString(sequence), 0, 0, noWait);
}

}  // namespace

IntroA3Scene::IntroA3Scene()
    : GameNisScene(kAnimation),
      m_closeUp("A3_Intro"),
      m_crew("A3_Tollo"),
      m_bigBugs("A3_Bugs"),
      m_middleBugs("A3_BugsMid"),
      m_smallBugs("A3_BugsSml"),
      m_bubble1("A3_Bubble_Blue"),
      m_bubble2("A3_Bubble_Blue"),
      m_gems("A3_Gems")
{
    // The close-up sits at the same centre as the background but stays hidden until SetupCloseUp
    // shows it.
    const bv::Vector2 centre = ScreenCentre();
    Place(m_pAnimation, centre, "Idle");

    Place(m_closeUp.get(), centre, "A3_Intro");
    m_closeUp->SetVisible(false);
    m_engine.AddAnimation(m_closeUp.get());

    const struct {
        bv::TileAnimation* animation;
        const char* point;
        const char* sequence;
    } placed[] = {
        {m_bigBugs.get(), "Bug1", "Idle1"},
        {m_middleBugs.get(), "Bug0", "Idle1"},
        {m_smallBugs.get(), "Bug2", "Idle1"},
        {m_bubble2.get(), "IntroBubble2", "Blue_Spawn"},
        {m_bubble1.get(), "IntroBubble1", "Blue_Spawn"},
    };
    // Bugs and bubbles take their positions from the background's named points; bubble 2 is added
    // before bubble 1.
    for (const auto& p : placed) {
        Place(p.animation, BackgroundPoint(p.point), p.sequence);
        p.animation->SetVisible(true);
        m_engine.AddAnimation(p.animation);
    }

    // Held on frame 0 of Idle without Place, so no position is set for the gems here.
    m_gems->Hold(bv::HashString("Idle"), 0, m_gems->GetHFlip(), m_gems->GetVFlip());
    m_gems->SetVisible(true);
    m_engine.AddAnimation(m_gems.get());

    Place(m_crew.get(), centre, "Idle");
    m_crew->SetVisible(true);
    m_engine.AddAnimation(m_crew.get());

    m_engine.m_bDepthTest = true;
    // Started at construction, so the music runs before Play queues any script.
    bv::SoundManager::sm_pInstance->PlayBackgroundMusic(kMusic, true);
}

IntroA3Scene::~IntroA3Scene()
{
    m_sequencer.Empty();
    // The main script is emptied before the animations leave the engine; the members themselves
    // are destroyed after this body.
    for (Member* m : {&m_closeUp, &m_crew, &m_bigBugs, &m_middleBugs, &m_smallBugs, &m_bubble1, &m_bubble2, &m_gems})
        m_engine.RemoveAnimation(m->get());
    // The extra scripts point at the animations: they go before them.
    m_bigBugScript.Empty();
    m_middleBugScript.Empty();
    m_smallBugScript.Empty();
    m_bubbleScript.Empty();
}

void IntroA3Scene::QueueIdles(bvfw::Sequencer& script, bv::TileAnimation* animation, const char* const* sequences,
                              size_t count)
{
    for (size_t i = 0; i < count; ++i)
        script.AppendItem(PlayItem(animation, sequences[i], false));
}

void IntroA3Scene::Play()
{
    ClearScript();
    SeqStreamingSound("SFX_BubblesFloatUp", true, kCueCategory);
    // Crew talk runs between the bubble sound and the first line: four IdleTalk passes, then the
    // nine gestures below.
    for (int i = 0; i < 4; ++i)
        SeqAnim(m_crew.get(), bv::HashString("IdleTalk"), false);
    SeqStreamingSound("QTTL0026", true, kCueCategory);
    static const char* const talk[] = {"ArmsFront", "IdleTalk",  "Point",    "Idle18Talk", "OneArm",
                                       "ArmsFront", "IdleTalk", "IdleTalk", "IdleTalk"};
    for (const char* sequence : talk)
        SeqAnim(m_crew.get(), bv::HashString(sequence), false);
    // Queued rather than called, so the switch happens when the gestures end, not when Play runs.
    m_sequencer.AppendItem(
        new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<IntroA3Scene, &IntroA3Scene::SetupCloseUp>, this));
    SeqAnim(m_closeUp.get(), bv::HashString("A3_Intro"), true);
    SeqStreamingSound("QTTL0027", true, kCueCategory);

    static const char* const big[] = {"Idle0", "Idle0", "Idle2", "Idle1", "Lookaround0"};
    static const char* const middle[] = {"Idle2", "Idle2", "Idle1", "Idle0", "Lookaround2"};
    static const char* const small[] = {"Idle1", "Idle2", "Idle0", "Idle0", "Lookaround1"};
    // Each bug group gets its own script of five sequences, run only from Update, so the three
    // groups move independently of the main script.
    QueueIdles(m_bigBugScript, m_bigBugs.get(), big, 5);
    QueueIdles(m_middleBugScript, m_middleBugs.get(), middle, 5);
    QueueIdles(m_smallBugScript, m_smallBugs.get(), small, 5);

    // Both bubbles spawn, then both hover, then both are set to loop.
    m_bubbleScript.AppendItem(PlayItem(m_bubble1.get(), "Blue_Spawn", true));
    m_bubbleScript.AppendItem(PlayItem(m_bubble2.get(), "Blue_Spawn", false));
    m_bubbleScript.AppendItem(PlayItem(m_bubble1.get(), "Blue_Hover", true));
    m_bubbleScript.AppendItem(PlayItem(m_bubble2.get(), "Blue_Hover", false));
    m_bubbleScript.AppendItem(GameUtil::SetLoopItem(m_bubble1.get(), true));
    m_bubbleScript.AppendItem(GameUtil::SetLoopItem(m_bubble2.get(), true));
}

void IntroA3Scene::Update(bv::u32 ms)
{
    // The side scripts advance with the same frame time before the cues are polled. The base
    // update comes last, so the main script sees any line a cue queued this frame.
    m_bigBugScript.Update(ms);
    m_middleBugScript.Update(ms);
    m_smallBugScript.Update(ms);
    m_bubbleScript.Update(ms);
    PollCues(m_closeUp.get(), kCues, 3);
    GameNisScene::Update(ms);
}

// Runs from the main script. It hides the seven other members and holds the background on CloseUp
// frame 0, leaving the close-up film over it.
void IntroA3Scene::SetupCloseUp()
{
    m_closeUp->SetVisible(true);
    for (Member* m : {&m_crew, &m_bigBugs, &m_middleBugs, &m_smallBugs, &m_bubble1, &m_bubble2, &m_gems})
        (*m)->SetVisible(false);
    m_pAnimation->Hold(bv::HashString("CloseUp"), 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
}

}  // namespace game
