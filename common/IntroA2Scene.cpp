/*
 * The background holds Idle while the film member plays Idle from frame 0 in the scene's engine.
 * Play queues nothing. Each Update polls the film for its three cues before the base cut-scene
 * update, so a cue's line is queued before the script advances.
 */
#include "common/IntroA2Scene.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

const GameNisScene::Cue IntroA2Scene::kCues[3] = {
    {"QTQN0031", "QTQN0031"},
    {"QTQN0032", "QTQN0032"},
    {"QTQN0033", "QTQN0033"},
};

IntroA2Scene::IntroA2Scene() : GameNisScene(kAnimation), m_film(kFilmAnimation)
{
    m_pAnimation->Hold(bv::HashString("Idle"), 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
    m_film->SetAnchor(bv::HashString("Origin"));
    m_film->SetPosition(ScreenCentre());
    m_film->Play(bv::HashString("Idle"), 0);
    m_engine.AddAnimation(m_film.get());
    m_engine.m_bDepthTest = true;
}

IntroA2Scene::~IntroA2Scene()
{
    // Emptied before the film leaves the engine, since queued items may refer to it.
    m_sequencer.Empty();
    m_engine.RemoveAnimation(m_film.get());
}

void IntroA2Scene::Play() {}

void IntroA2Scene::Update(bv::u32 ms)
{
    PollCues(m_film.get(), kCues, 3);
    GameNisScene::Update(ms);
}

}  // namespace game
