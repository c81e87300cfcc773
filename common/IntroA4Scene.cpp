/*
 * Builds Activity 4's intro on the scene's engine. The constructor places the background, the
 * hidden close-up film, the hero and the bell. Play queues the hero's talk around the first line,
 * then the bell and its effect, then swaps everything for the film. Update polls the film's cues
 * before the base scene advances. The destructor empties the sequencer before removing the three
 * members from the engine, so no queued step is left that refers to them.
 */
#include "common/IntroA4Scene.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"

namespace game {

// The count here must stay equal to the 4 that Update passes to PollCues, or cues are skipped or
// read past the end.
const GameNisScene::Cue IntroA4Scene::kCues[4] = {
    {"QTTV0042", "QTTV0042"},
    {"SFX_VessaHappyBell", "SFX_VessaHappyBell"},
    {"QTTV0043", "QTTV0043"},
    {"QTTV0044", "QTTV0044"},
};

IntroA4Scene::IntroA4Scene() : GameNisScene(kAnimation), m_closeUp("A4_Intro"), m_hero("A4_Tavi"), m_bell("A4_PA")
{
    // The background and the close-up share this centre, so the film lies exactly over the
    // background.
    const bv::Vector2 centre = ScreenCentre();
    Place(m_pAnimation, centre, "Intro");

    Place(m_closeUp.get(), centre, "Idle");
    // The film stays hidden until Play's SeqVisible step shows it after the bell.
    m_closeUp->SetVisible(false);
    m_engine.AddAnimation(m_closeUp.get());

    Place(m_hero.get(), BackgroundPoint("Tavi"), "LeanBack");
    m_hero->SetVisible(true);
    m_engine.AddAnimation(m_hero.get());

    // The bell goes at the background's own position rather than at a named point, keeping the
    // background's x and y only.
    const bv::Vector3& at = m_pAnimation->GetPosition();
    Place(m_bell.get(), bv::Vector2(at.x, at.y), "Bell");
    m_bell->SetVisible(true);
    m_engine.AddAnimation(m_bell.get());

    m_engine.m_bDepthTest = true;
    bv::SoundManager::sm_pInstance->PlayBackgroundMusic(kMusic, true);
}

IntroA4Scene::~IntroA4Scene()
{
    m_sequencer.Empty();
    for (Member* m : {&m_closeUp, &m_hero, &m_bell})
        m_engine.RemoveAnimation(m->get());
}

void IntroA4Scene::Play()
{
    ClearScript();
    // In the script, the hero's four IdleTalk steps come before the first spoken line.
    for (int i = 0; i < 4; ++i)
        SeqAnim(m_hero.get(), bv::HashString("IdleTalk"), false);
    SeqStreamingSound("QTTV0042", true, 10);
    static const char* const talk[] = {"LeanBack", "IdleTalk", "IdleTalk", "IdleTalk", "IdleTalk", "OneArm", "Nod",
                                       "Idle10Talk", "LeanFwd", "IdleTalk", "TwoArms", "LookUp"};
    for (const char* sequence : talk)
        SeqAnim(m_hero.get(), bv::HashString(sequence), false);
    SeqAnim(m_hero.get(), bv::HashString("Idle"), true);
    SeqAnim(m_bell.get(), bv::HashString("Bell"), true);
    SeqStreamingSound("SFX_VessaHappyBell", false, 10);
    // The hero and bell are hidden and the film shown in one run of steps. The background then
    // holds "CloseUp" beneath the film.
    SeqVisible(m_hero.get(), false);
    SeqVisible(m_bell.get(), false);
    SeqVisible(m_closeUp.get(), true);
    SeqAnim(m_pAnimation, bv::HashString("CloseUp"), true);
    SeqAnim(m_closeUp.get(), bv::HashString("Idle"), true);
}

void IntroA4Scene::Update(bv::u32 ms)
{
    // The film's cues are read before the base update runs this frame's script.
    PollCues(m_closeUp.get(), kCues, 4);
    GameNisScene::Update(ms);
}

}  // namespace game
