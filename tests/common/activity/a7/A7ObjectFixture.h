#pragma once
// The sand-tracing objects outside the scene: the display and an animation
// folder (bvtest::AnimTest), a sound player over the lock-step audio
// stand-in with the two sand loops as WAV files, and a sound manager with
// the voice (1) and effect (10) categories whose plays are noted by name.
// Voice and effect clips have no files: their items end in their first frame
// after the manager has been asked to play them.

#include "engine/foundation/Settings.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/SoundRule.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

#include "device/DeviceControl.h"

#include <memory>
#include <string>
#include <vector>

namespace a7test {

struct Played {
    std::string name;
    bv::u32 category;
    bool operator==(const Played& o) const { return name == o.name && category == o.category; }
};

/// Notes each sound the manager lets play, once, in its own category.
class PlayedRule : public bv::SoundRule {
public:
    explicit PlayedRule(std::vector<Played>* played) : bv::SoundRule(kAny, kAny, kAny, kPrePlay), m_played(played) {}
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult&) override
    {
        if (owner == target)
            m_played->push_back({sound->GetName(), owner->m_id});
        return false;
    }

private:
    std::vector<Played>* m_played;
};

class A7ObjectTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        bv::Settings::Create();
        bv::Settings* s = bv::Settings::s_pSettings;
        s->RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global");
        s->RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global");
        s->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
        for (const char* loop : {"SFX_SandDrawingLoop", "SFX_SandSweptLoop"})
            bvtest::TempDir::WriteFile(tree_->Title(std::string("Audio/") + loop + ".wav"),
                                       bvtest::WavBuilder::Pcm16(1, 16000, std::vector<int16_t>(1600, 1000)));
        bv::SoundPlayer::Create(16, false);
        bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        bv::u32 ids[] = {1, 10};
        bv::u32 maxima[] = {1, 2};
        bv::SoundManager::Create(2, ids, maxima);
        bv::SoundManager::sm_pInstance->AddRule(new PlayedRule(&played_));
    }
    void TearDown() override
    {
        bv::SoundManager::Destroy();
        bv::SoundPlayer::m_pSoundPlayer->Shutdown();
        bv::SoundPlayer::Destroy();
        bv::Settings::Destroy();
        bvtest::AnimTest::TearDown();
    }

    /// One sound frame: the mix, the player and the manager.
    static void SoundFrame(bv::u32 ms = 33)
    {
        device::AdvanceAudio(ms);
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
        bv::SoundManager::sm_pInstance->Update(ms);
    }

    std::vector<std::string> PlayedNames() const
    {
        std::vector<std::string> names;
        for (const Played& p : played_)
            names.push_back(p.name);
        return names;
    }

    std::vector<Played> played_;
};

}  // namespace a7test
