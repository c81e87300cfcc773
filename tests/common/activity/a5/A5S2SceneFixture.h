/*
 * Builds each test's world in a fixed order: settings with the current-treasure value registered,
 * a save game created and read, a scene manager given a scene row with id 17, then one-frame
 * animation files for the named assets, and only last the scene itself. The inspector reads and
 * writes the scene's members directly, so a test can pick a map, set the found count and the
 * villain flag, and jump the hunt forward without playing it. TearDown frees the scene first and
 * then the managers in the reverse order of their creation.
 */
#pragma once
// A clue-hunt scene built on hand-made animations, for the layout tests: the
// activity layer's own animations, the three map backgrounds (every named
// point apart on the screen) and the 29 clue objects. The inspector sets the
// map, loads its background and lays it out again.

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/activity/a5/A5S2Character.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "device/DeviceControl.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Each accessor returns a reference into the live scene, so assigning through it changes that
// scene at once, as the walk test does with the found count and the villain flag.
struct A5S2SceneInspector {
    static void Layout(A5S2Scene& scene, bv::s32 map)
    {
        scene.ClearLayout();
        // The background is reloaded only on a change of map or when none is loaded yet, so
        // repeated layouts of one map reuse the loaded background while the spots are cleared and
        // populated each time.
        if (map != scene.m_iMapId || !scene.m_pBackground) {
            scene.m_iMapId = map;
            scene.LoadBackground();
        }
        scene.PopulateMap();
    }
    static A5S2Dialogue& Dialogue(A5S2Scene& scene) { return scene.m_Dialogue; }
    static bv::u16& CorrectCollected(A5S2Scene& scene) { return scene.m_iCorrectCollected; }
    static bool& GrawShown(A5S2Scene& scene) { return scene.m_QuestionManager.m_bGrawShown; }
    /// Skips the hunt to the X: three found, the walker's last target set.
    static void SkipToTheX(A5S2Scene& scene, A5S2TreasureSpot* last)
    {
        // Empties the question sequencer, sets three found and the character's target, and only
        // then enables the final spot, so the target is already in place when
        // EnableFinalTreasureSpot runs.
        scene.m_QuestionManager.GetSequencer().Empty();
        scene.m_iCorrectCollected = 3;
        scene.m_pCharacter->SetTarget(last);
        scene.EnableFinalTreasureSpot();
    }
    static void SkipHints(A5S2Scene& scene) { scene.m_QuestionManager.m_iHintCount = 0; }
    static bool ReminderPlaying(const A5S2Scene& scene) { return scene.m_bInactivitySequencePlaying; }
};

}  // namespace game

namespace bvtest {

class A5S2SceneTest : public AnimTest {
protected:
    /// Where the background puts each named point: x = 20 + 24 i, y = 40 + 10 i.
    static std::vector<std::pair<std::string, bv::Vector2>> BackgroundPoints()
    {
        // Thirteen names with i from 0, so Point_0 sits at (20, 40), PixieDustCluePoint (i = 4) at
        // (116, 80) and PixieDust_Stand (i = 5) at (140, 90); no two points share an x or a y.
        static const char* const names[] = {"Point_0",  "Point_1",  "Point_2",     "Point_3",
                                            "PixieDustCluePoint", "PixieDust_Stand", "XPoint_0", "XPoint_1",
                                            "XPoint_2", "XPoint_3", "XPoint_Tree", "Character_1_Start",
                                            "GrawAppear"};
        std::vector<std::pair<std::string, bv::Vector2>> points;
        int i = 0;
        for (const char* name : names) {
            points.emplace_back(name, bv::Vector2(bv::Fixed(20 + 24 * i), bv::Fixed(40 + 10 * i)));
            ++i;
        }
        return points;
    }

    void SetUp() override
    {
        AnimTest::SetUp();
        device::SetCurrentPlayer(0);
        bv::Settings::Create();
        // The current-treasure setting is registered before GameSaveGame::Create and ReadAllData
        // run; the result of the read is discarded.
        bv::Settings::s_pSettings->RegisterU32("TTH Current Treasure", 0, 0, 29, 1, "Tavi");
        game::GameSaveGame::Create();
        (void)game::GameSaveGame::s_pSaveGame->ReadAllData();
        game::GameSceneManager::Create();
        // A value-initialised row with only its id set to 17 becomes the scene manager's scene
        // data.
        bvfw::SceneData row{};
        row.id = 17;
        game::GameSceneManager::Get()->SetSceneData(row);
        // Each listed sequence gets one 8 by 8 frame of a single colour and an Origin point at 0,
        // 0, and the builder is then written under the given name.
        auto plain = [this](const char* name, std::vector<const char*> sequences) {
            AnimFileBuilder b;
            for (const char* s : sequences)
                b.AddSequence(s).AddFrames(1, 8, 8, {255, 255, 255, 255}).AddPoint("Origin", 0, 0);
            Write(b, name);
        };
        plain("DPad", {"Idle", "IdleHighlight"});
        plain("Stylus", {"Show", "Blank"});
        plain("TrainingOverlay", {"Idle", "Flash"});
        plain("BackButton", {"Active", "Inactive", "Trigger"});
        plain("M6_ScreenWipe", {"Idle", "FadeOut"});
        plain("A5S2_Character", {"Idle", "WalkRight", "WalkLeft", "LookUp", "BG0_GrawOut"});
        plain("A5_TreasureForPopUp", {"Skateboard"});
        plain("A5S2_X", {"Idle", "Highlight"});
        plain("A5S2_Doubloon", {"Idle"});
        plain("A1_Highlight", {"Idle"});

        // All three backgrounds carry the same Idle frame and the same thirteen points, so every
        // map places its spots at identical coordinates.
        for (const char* name : {"A5S2_Background", "A5S2_Background2", "A5S2_Background3"}) {
            AnimFileBuilder b;
            auto& idle = b.AddSequence("Idle");
            idle.AddFrames(1, 16, 16, {0, 0, 255, 255});
            for (const auto& p : BackgroundPoints())
                idle.AddPoint(p.first.c_str(), p.second.x.ToInt(), p.second.y.ToInt());
            Write(b, name);
        }

        AnimFileBuilder clues;
        // Each clue name yields two sequences, name_Idle and name_Hover, each a 16 by 16 frame
        // with Origin at its centre (8, 8) and a Collision rect over the whole frame.
        auto addClues = [&clues](const char* const* table, bv::u32 count) {
            for (bv::u32 i = 0; i < count; ++i)
                for (const char* suffix : {"_Idle", "_Hover"})
                    clues.AddSequence(std::string(table[i]) + suffix)
                        .AddFrames(1, 16, 16, {255, 0, 0, 255})
                        .AddPoint("Origin", 8, 8)
                        .AddRect("Collision", 0, 0, 16, 16);
        };
        addClues(game::A5S2TreasureSpot::m_ShipwreckBeachClueAssetNames,
                 game::A5S2TreasureSpot::kShipwreckBeachClueCount);
        addClues(game::A5S2TreasureSpot::m_VellmoorJungleClueAssetNames,
                 game::A5S2TreasureSpot::kVellmoorJungleClueCount);
        addClues(game::A5S2TreasureSpot::m_VellcrestClueAssetNames, game::A5S2TreasureSpot::kVellcrestClueCount);
        // One file holds the clues of all three maps: 10 + 9 + 10 = 29 names, 58 sequences.
        Write(clues, "A5S2_Clues");

        // Built last, once every animation file above has been written.
        scene_.reset(new game::A5S2Scene(true));
    }

    void TearDown() override
    {
        // The scene is freed while the managers, settings and animation state it was built with
        // are still alive.
        scene_.reset();
        game::GameSceneManager::Destroy();
        game::GameSaveGame::Destroy();
        bv::Settings::Destroy();
        AnimTest::TearDown();
    }

    void Layout(bv::s32 map) { game::A5S2SceneInspector::Layout(*scene_, map); }

    std::unique_ptr<game::A5S2Scene> scene_;
};

}  // namespace bvtest
