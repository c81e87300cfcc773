#pragma once
// What an activity's shared services run on, for tests: the display (virtual
// clock, game host, screen manager, GL on llvmpipe), a device folder tree
// with the path registry, the sound settings, the sound player over the
// lock-step audio stand-in with the title's sound manager, the font manager
// with a "QVCurry" size 9 font of the digits, the save record read for the
// player, the badge manager over a 31-row table and the title's scene
// manager (so doubloon badges are awarded). Frame() runs one title frame in
// the scene's order: audio and sounds, then the scene's animation engine
// (update and draw); the test then runs the object under test.

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameSoundManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/FontManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/BadgeManager.h"
#include "tests/common/ClipsHeard.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/GLFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace bvtest {

class ActivityServicesTest : public DisplayTest {
protected:
    static constexpr bv::u32 kBadgeCount = 31;
    /// Every digit glyph's advance in the test font, whole pixels.
    static constexpr int kDigitAdvance = 6;

    void SetUp() override
    {
        DisplayTest::SetUp();
        tree_.reset(new DeviceTree());
        bv::PathRegistry::Create();
        bv::Settings::Create();
        bv::Settings* s = bv::Settings::s_pSettings;
        s->RegisterU32("Sound Duck Amount", 15, 0, 100, 5, "1.Global");
        s->RegisterU32("Sound Duck Step", 5, 1, 10, 1, "1.Global");
        s->RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
        bv::SoundPlayer::Create(16, false);
        bv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        game::GameSoundManager::Create();

        FontBuilder font(9);
        for (char c = '0'; c <= '9'; ++c)
            font.Add(uint16_t(c), 5, kDigitAdvance, 1, font.Pattern(5, uint16_t(c)));
        font.WriteTo(tree_->Title("Fonts"), "QVCurry", 9);
        bv::FontManager::Create();

        game::GameSaveGame::Create();
        game::GameSaveGame::s_pSaveGame->ReadAllData();
        for (bv::u32 i = 0; i < kBadgeCount; ++i)
            badges_[i] = {i, i + 1, false};
        bvfw::BadgeManager::Create();
        bvfw::BadgeManager::sm_pInstance->SetBadges(badges_, kBadgeCount);
        game::GameSceneManager::Create();
        animData_.reset(new bv::AnimDataMap());
    }

    void TearDown() override
    {
        // The data's textures go while the display is still up.
        animData_.reset();
        game::GameSceneManager::Destroy();
        bvfw::BadgeManager::Destroy();
        game::GameSaveGame::Destroy();
        bv::FontManager::Destroy();
        bv::SoundManager::Destroy();
        bv::SoundPlayer::m_pSoundPlayer->Shutdown();
        bv::SoundPlayer::Destroy();
        bv::Settings::Destroy();
        bv::PathRegistry::Destroy();
        tree_.reset();
        DisplayTest::TearDown();
    }

    /// The frame's audio and sounds, then the engine's animations, updated
    /// and drawn under the 2D pixel projection.
    void Frame(bv::u32 ms)
    {
        device::AdvanceClock(ms);
        bv::GameHost::s_pGameHost->Update();
        device::AdvanceAudio(ms);
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
        bv::SoundManager::sm_pInstance->Update(ms);
        engine_.Update(ms);
        UsePixelProjection();
        engine_.Draw();
    }

    void Clips(const std::vector<std::string>& names) { InstallToneClips(*tree_, names); }
    static game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }
    std::string AnimFolder() const { return tree_->Title("AnimData"); }

    std::unique_ptr<DeviceTree> tree_;
    bvfw::BadgeManager::Badge badges_[kBadgeCount];
    std::unique_ptr<bv::AnimDataMap> animData_;
    bv::AnimationEngine engine_;
};

}  // namespace bvtest
