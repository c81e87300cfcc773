/*
 * Turns stylus movements into treasure stages: TouchMoved plays one sequence per stage, TouchUp
 * stops the sand loop and spaces out the prompt, and TouchDown or TouchUp past the sand stages
 * raise the done flag. The stage only climbs, so each Stroke sequence and Open play at most once.
 */
#include "common/activity/a7/A7Treasure.h"

#include "common/ClipSound.h"
#include "engine/foundation/HashString.h"
#include "engine/sound/MemorySound.h"

#include <cstdio>

namespace game {

namespace {

constexpr bv::s32 kMovesPerStage = 4;
constexpr bv::s32 kLiftsPerPrompt = 8;
constexpr bv::u32 kVoiceCategory = 1;

}  // namespace

A7Treasure::A7Treasure(bv::TileAnimData* data)
    : bv::TileAnimation(data),
      m_iStage(0),
      m_LastTouch(),
      m_bDone(false),
      m_iMoveCounter(0),
      m_bOpened(false),
      m_iLiftCounter(kLiftsPerPrompt)
{
    m_pSandSound.reset(new bv::MemorySound("SFX_SandSweptLoop", true));
    m_pSandSound->SetLoop(true);
}

A7Treasure::~A7Treasure()
{
    StopSandSound();
}

void A7Treasure::StopSandSound()
{
    if (m_pSandSound->IsPlaying())
        m_pSandSound->Stop();
}

void A7Treasure::Update(bv::u32 dt)
{
    m_Sequencer.Update(dt);
    bv::TileAnimation::Update(dt);
}

void A7Treasure::TouchDown(bv::Vector2)
{
    if (m_iStage > kLastSandStage)
        FinishedPlayingGame();
}

void A7Treasure::TouchMoved(bv::Vector2 position)
{
    // An event at the same spot adds no movement; the first real one starts the sand loop.
    if (position != m_LastTouch) {
        ++m_iMoveCounter;
        if (!m_pSandSound->IsPlaying())
            m_pSandSound->Play();
    }
    // Every fifth movement.
    if (m_iMoveCounter > kMovesPerStage) {
        m_iMoveCounter = 0;
        ++m_iStage;
        // Stages 1 to 14 play Stroke1 to Stroke14; after 75 movements stage 15 plays Open, and at
        // 80 stage 16 ends the game.
        if (m_iStage <= kLastSandStage) {
            char name[128] = {};
            std::snprintf(name, sizeof(name), "Stroke%d", int(m_iStage));
            Play(bv::HashString(name), 0);
        } else if (m_iStage == kOpenStage) {
            m_bOpened = true;
            Play(bv::HashString("Open"), 0);
        } else {
            StopSandSound();
            FinishedPlayingGame();
        }
    }
    m_LastTouch = position;
}

void A7Treasure::TouchUp(bv::Vector2)
{
    StopSandSound();
    // Once the sand is gone, a lift counts as the finishing tap.
    if (m_iStage > kLastSandStage) {
        FinishedPlayingGame();
        return;
    }
    // Starting at 8, the first lift already speaks the prompt.
    if (++m_iLiftCounter > kLiftsPerPrompt) {
        m_iLiftCounter = 0;
        ClipSound::Queue(m_Sequencer, "QTNA0121", kVoiceCategory, false);
    }
}

}  // namespace game
