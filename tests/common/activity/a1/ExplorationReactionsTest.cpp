// The exploration screens reacting inside the real title on the placeholder
// folder: each object's reaction by state, the coconut game, the portals, the
// animations' sound cues, the idle reminders, the hint and the awards.

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameTitle.h"
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationScene.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ExitReason.h"
#include "framework/WaitSeqItem.h"
#include "tests/common/activity/a1/ExplorationTestHelpers.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;
using game::ClickableObject;
using game::ExplorationScene;
using game::GameSceneManager;
// A clip as the driver records it: name, sound category and a time in ms.
typedef ActivityDriver::Clip Clip;
typedef std::vector<Clip> Clips;

constexpr bv::u32 kExploration = 12;

// Sequence names are hashed the way the engine hashes them, so they match what the driver
// recorded.
bv::u32 Hash(const std::string& s) { return bv::HashString(s.c_str()); }

std::string Bare(std::string name) { return bvtest::BareClip(std::move(name)); }

/// The clips heard from index from on, without the extension the sound
/// services may have added.
Clips HeardFrom(const ActivityDriver& d, size_t from = 0)
{
    // The copy starts at index from, so a caller can skip clips it has already checked; Run passes
    // the count it read at the tap.
    Clips heard;
    for (size_t i = from; i < d.Clips().size(); ++i)
        heard.push_back({Bare(d.Clips()[i].name), d.Clips()[i].category, d.Clips()[i].ms});
    return heard;
}

ClickableObject* Find(const std::vector<ClickableObject*>& list, const std::string& name)
{
    return bvtest::FindClickable(list, name);
}

bool Played(const ActivityDriver& d, const std::string& label, const std::string& sequence)
{
    const std::vector<ActivityDriver::Played>& s = d.Sequences();
    // Only animations passed to Watch are recorded, under their label, so an unwatched animation
    // never counts as played.
    return std::find(s.begin(), s.end(), ActivityDriver::Played{label, Hash(sequence)}) != s.end();
}

std::string Describe(const Clips& clips)
{
    std::string out;
    for (const Clip& c : clips)
        out += c.name + "/" + std::to_string(c.category) + " ";
    return out;
}

class ExplorationReactionsTest : public bvtest::ActivityTest {
protected:
    /// A later visit with the welcome heard: the screen opens unlocked and
    /// quiet once its own loading script has run.
    ExplorationScene* Open(int screen)
    {
        // The first call starts the title and marks the first visit over, so no welcome plays;
        // later calls reuse the running title.
        ActivityDriver& d = Driver();
        if (!d.Entered()) {
            d.Start();
            game::GameSaveGame::s_pSaveGame->SetData_FirstExplorationVisit(false);
        }
        // These statics are set before the scene opens, because the opened scene reads its screen
        // and the intro flag from them.
        GameSceneManager::m_bTitleIntroPlayed = true;
        GameSceneManager::m_iExplorationScreen = screen;
        // Labels on the previous screen's animations are dropped before that screen goes away.
        d.UnwatchAll();
        if (!d.Open(kExploration))
            return nullptr;
        ExplorationScene* scene = d.SceneAs<ExplorationScene>();
        // Steps up to 300 frames until the loading script empties; the scene is returned even if
        // it has not emptied.
        if (scene != nullptr)
            d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300);
        return scene;
    }
    /// Watches the screen's crew, treasure room, bell, crab and highlight
    /// under fixed labels.
    void WatchCast(ExplorationScene* scene)
    {
        ActivityDriver& d = Driver();
        const struct {
            bv::TileAnimation* anim;
            const char* label;
        } cast[] = {{scene->m_pTaviAnim, "Tavi"},  {scene->m_pQuinAnim, "Quin"},
                    {scene->m_pTolloAnim, "Tollo"}, {scene->m_pTreasureRoomAnim, "Room"},
                    {scene->m_pBellAnim, "Bell"},   {scene->m_pCrabAnim, "Crab"},
                    {scene->m_pHighlightAnim, "Ring"}, {scene->m_pNumberAnim, "Number"}};
        // Some screens lack some of the cast (screen 1 has no heroine), so null members are
        // skipped.
        for (const auto& c : cast)
            if (c.anim != nullptr)
                d.Watch(c.anim, c.label);
    }
};

// One reaction: the object in a state, the clips it plays at once and then
// queued (in category 1, "L" stands for the object's own list of that state,
// "L1" for its first clip and "V" for the villain's next cannon line), and
// sequences that must start ("own" is the object itself). A script that ends
// on a looping sequence never empties: frames says how long to listen.
struct Reaction {
    const char* object;
    int state;
    Clips now;
    Clips queued;
    std::vector<std::pair<const char*, const char*>> sequences;
    // At 0, Run steps until both sequencers are empty; otherwise it steps exactly this many
    // frames.
    int frames = 0;
};

class ExplorationReactionsTable : public ExplorationReactionsTest {
protected:
    // Opens the screen once and plays every row on that same scene. Each row sets the state
    // directly, builds the expected queue, taps through HandleClickable without touching the
    // screen, and then compares what is heard at once, what is heard later and which sequences
    // started.
    void Run(int screen, const std::vector<Reaction>& rows)
    {
        ActivityDriver& d = Driver();
        ExplorationScene* scene = Open(screen);
        ASSERT_NE(scene, nullptr);
        WatchCast(scene);
        for (const Reaction& r : rows) {
            SCOPED_TRACE(std::string(r.object) + " state " + std::to_string(r.state));
            ClickableObject* c = Find(scene->m_AnimatedClickables, r.object);
            ASSERT_NE(c, nullptr);
            // A crew member is already watched under its own label.
            std::string own = "own";
            // If the object is a crew member, its sequences are looked up under the crew label.
            // Any other object is watched as "own" for this row only and unwatched at the end of
            // the row.
            const std::pair<bv::TileAnimation*, const char*> crew[] = {
                {scene->m_pTaviAnim, "Tavi"}, {scene->m_pQuinAnim, "Quin"}, {scene->m_pTolloAnim, "Tollo"}};
            for (const auto& m : crew)
                if (m.first == c->m_pAnim)
                    own = m.second;
            if (own == "own")
                d.Watch(c->m_pAnim, own);
            // Setting the state directly reaches any state without tapping through the earlier
            // ones.
            c->m_iState = r.state;
            Clips queued;
            // States count from 1, so state s reads list s-1. The list is read before
            // HandleClickable moves the state on.
            const std::vector<const std::string*>& list = c->m_vStateClips[r.state - 1];
            for (const Clip& q : r.queued) {
                if (q.name == "L") {
                    for (const std::string* clip : list)
                        queued.push_back({Bare(*clip), 1});
                } else if (q.name == "L1") {
                    ASSERT_FALSE(list.empty());
                    queued.push_back({Bare(*list.front()), 1});
                } else if (q.name == "V") {
                    const auto& z = scene->m_ZeroToThree;
                    // The villain's next line: the shuffled m_ZeroToThree at cursor mod 4 gives
                    // the index into the cannon list. For example, cursor 5 reads items[1].
                    queued.push_back({*scene->m_EX5Dialogue.m_WaterCannonList1[z.items[z.cursor % 4]], 1});
                } else {
                    queued.push_back(q);
                }
            }
            d.ClearClips();
            d.ClearSequences();
            scene->HandleClickable(c);
            // The state wraps at the count: state 3 of a 3-state object becomes 1, and state 2
            // becomes 3.
            EXPECT_EQ(c->m_iState, r.state < c->m_iNumStates ? r.state + 1 : 1);
            // Clips recorded during the call itself, before any frame is stepped, are the ones
            // played at once.
            const Clips now = HeardFrom(d);
            EXPECT_EQ(now, r.now) << Describe(now);
            // A script that ends on a loop never empties, so those rows step a fixed count. The
            // others wait up to 900 frames for both the main and the side sequencer to empty.
            if (r.frames > 0)
                d.Step(r.frames);
            else
                ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty() && scene->GetSideSequencer().IsEmpty(); },
                                      900),
                          0);
            d.Step(12);  // cues late in the state's sequence
            // The reward pop-up's own sound is not the reaction's.
            Clips later = HeardFrom(d, now.size());
            // The badge sound is removed here, after now.size() has already excluded the immediate
            // clips.
            later.erase(std::remove(later.begin(), later.end(), Clip{"h_OROM_BadgeSfx_6", 10}), later.end());
            EXPECT_EQ(later, queued) << Describe(later);
            for (const auto& s : r.sequences)
                EXPECT_TRUE(Played(d, std::string(s.first) == "own" ? own : s.first, s.second))
                    << s.first << " " << s.second;
            // Only the label this row added is removed; the cast stays watched for the next rows.
            if (own == "own")
                d.Unwatch(c->m_pAnim);
        }
        d.UnwatchAll();
    }
};

TEST_F(ExplorationReactionsTable, TheFirstScreenByObjectAndState)
{
    Run(0, {
               {"EX1_Tavi", 1, {}, {{"L1", 1}}, {{"own", "EX1_Tavi_1"}, {"Room", "EX_1_TreasureRoom_PixieDust"}}},
               {"EX1_Tavi", 2, {}, {{"L", 1}}, {{"own", "EX1_Tavi_2"}}},
               {"EX1_Quin", 1, {}, {{"QTQN0018", 1}}, {{"own", "EX1_QuinOneArm"}, {"own", "EX1_QuinLeanFwd"}}},
               {"EX1_Quin", 2, {}, {{"QTQN0019", 1}}, {{"own", "EX1_QuinNod"}}},
               // The drawer shuts on the sequence's own cue, at once.
               {"EX1_Barrel", 1, {}, {{"SFX_DrawerOpen", 10}, {"SFX_DrawerClose", 10}}, {{"own", "EX1_Barrel_1"}}},
               {"EX1_Barrel", 2, {}, {{"SFX_Drawer2Open", 10}}, {{"own", "EX1_Barrel_2"}, {"Quin", "EX1_QuinBarrel"}}},
               {"EX1_Barrel", 3, {}, {{"SFX_Drawer2Open", 10}}, {{"own", "EX1_Barrel_3"}, {"Tollo", "EX1_TolloBarrel"}}},
               {"EX1_Book", 1, {{"SFX_QuinBook", 10}}, {{"QTQN0024", 1}}, {{"own", "EX1_Book_1"}, {"Quin", "EX1_QuinPoint"}}},
               {"EX1_Basket", 2, {}, {{"L1", 1}}, {{"own", "EX1_Basket_2"}, {"Quin", "EX1_QuinTwoArms"}}},
               {"EX1_Basket", 3, {}, {{"L1", 1}}, {{"Tollo", "EX1_TolloFruitBasket"}}},
               {"EX1_Picture", 2, {}, {{"L", 1}}, {{"own", "EX1_Picture_2"}, {"Tavi", "EX1_TaviDrawing_2"}}},
               {"EX1_Tollo", 1, {{"SFX_NestUp", 10}}, {}, {{"own", "EX1_Tollo_1"}}},
               {"EX1_Jewels", 4, {}, {}, {{"own", "EX1_Jewels_4"}}},
               {"EX1_Hoop", 1, {{"SFX_Hoop1", 10}}, {}, {{"own", "EX1_Hoop_1"}}},
           });
}

TEST_F(ExplorationReactionsTable, TheMiddleScreensByObjectAndState)
{
    Run(2, {
               {"EX3_Tavi", 1, {}, {{"QTTV0020", 1}}, {{"Tavi", "EX3_TaviLeanBack"}}},
               {"EX3_Tavi", 2, {}, {{"QTTV0021", 1}}, {{"Ring", "EX3_Highlight"}}},
               {"EX3_Quin", 2, {}, {{"QTQN0014", 1}}, {{"Quin", "EX3_QuinTwoArms"}}},
               {"EX3_Tollo", 2, {}, {{"QTTL0006", 1}}, {{"Ring", "EX3_Highlight"}, {"Tollo", "EX3_TolloNod"}}},
               {"EX3_Clam", 1, {}, {{"SFX_ClamCastanets", 1}}, {{"own", "EX3_Clam_1"}}},
               {"EX3_Clam", 2, {}, {{"SFX_ClamLaa", 1}}, {{"own", "EX3_Clam_2"}}},
               {"EX3_TriangleShell", 1, {}, {{"L1", 1}}, {{"own", "EX3_TriangleShell_1"}}},
               // The shell moves on the side script while the heroine speaks.
               {"EX3_TriangleShell", 2, {}, {{"SFX_ShellUp", 1}, {"QTQN0015", 1}},
                {{"Quin", "EX3_QuinTriShellSync1"}, {"own", "EX3_TriangleShellSync2"}}},
               {"EX3_Barrel", 1, {}, {{"SFX_BarrelRustle", 10}}, {{"own", "EX3_Barrel_1"}}},
               {"EX3_TTH", 1, {}, {{"h_OROM_MenuSelectSfx_6", 10}, {"L", 1}}, {{"own", "EX3_TTH_pressed"}}},
           });
    // The scene from the last Run is still open, so its portals and the barrel keep the state the
    // rows left.
    ExplorationScene* scene = Driver().SceneAs<ExplorationScene>();
    ASSERT_NE(scene, nullptr);
    // The sign hid every portal but the chest and the bottle.
    for (ClickableObject* p : scene->m_Portals)
        EXPECT_EQ(p->m_pAnim->IsVisible(), p->m_iTarget == 6 || p->m_iTarget == 3) << p->m_sName;
    // The barrel's last reaction earns badge 3; the first two do not.
    EXPECT_FALSE(ActivityDriver::BadgeEarned(3));
    ClickableObject* barrel = Find(scene->m_AnimatedClickables, "EX3_Barrel");
    // State 3 is the barrel's last reaction; the rows above tapped only states 1 to 3 without
    // earning the badge, as the check before shows.
    barrel->m_iState = 3;
    scene->HandleClickable(barrel);
    EXPECT_TRUE(ActivityDriver::BadgeEarned(3));
}

TEST_F(ExplorationReactionsTable, TheLastTwoScreensByObjectAndState)
{
    // Graw's script ends on a looping sequence, so these rows listen for 90 and 200 frames instead
    // of waiting for an empty sequencer.
    Run(3, {
               {"EX4_Graw", 1, {{"SFX_BoatWobble", 10}}, {{"QTGW0003", 1}}, {{"own", "EX4_Graw_1"}}, 90},
               {"EX4_Graw", 2, {}, {{"QTGW0004", 1}, {"QTGW0005", 1}}, {{"own", "EX4_Graw_2"}, {"own", "EX4_Graw_2_Sync3"}}, 200},
               {"EX4_SmallShell", 1, {}, {{"SFX_SmallCrabScuttle", 1}}, {{"own", "EX4_SmallShell_1"}}},
               {"EX4_Starfish", 2, {},
                {{"SFX_StarfishUp", 1}, {"QTQN0026", 1}, {"QTQN0027", 1}, {"SFX_StarfishDown", 1}},
                {{"own", "EX4_Starfish_Sync4"}}},
               {"EX4_ConchShell", 3, {}, {{"SFX_ConchHonks", 1}}, {{"own", "EX4_ConchShell_3"}}},
               {"EX4_BeachBall", 1, {}, {{"SFX_BeachballOff", 10}}, {{"own", "EX4_BeachBall_1"}}},
           });
    // Badge 2 is not earned by the screen-3 rows; by the end of the screen-4 rows it is, along
    // with badges 6 and 7.
    EXPECT_FALSE(ActivityDriver::BadgeEarned(2));
    Run(4, {
               {"EX5_Tavi", 1, {}, {{"QTTV0031", 1}}, {{"Tavi", "EX5_Tavi_1"}, {"Ring", "EX3_Highlight"}}},
               {"EX5_Tavi", 2, {{"SFX_VessaBellClick", 10}}, {{"L", 1}}, {{"own", "EX5_Tavi_2"}, {"Bell", "EX5_Bell_1"}}},
               {"EX5_Mop", 1, {{"SFX_MopSwab", 10}}, {{"QTTL0018", 1}}, {{"own", "EX5_Mop_1"}, {"Tollo", "EX5_Tollo_Mop"}}},
               {"EX5_Porthole", 1, {}, {{"SFX_PortholeSquirt", 1}, {"QTGW0009", 1}}, {{"own", "EX5_Porthole_1"}}},
               // Only its own sounds: the list of the state is not played.
               {"EX5_Seagull", 1, {}, {{"SFX_SeagullUp", 10}}, {{"own", "EX5_Seagull_1"}}},
               {"EX5_Seagull", 2, {}, {{"SFX_SeagullSquawk", 10}}, {{"own", "EX5_Seagull_2"}}},
               // The cannon's cue queues the cannon and one villain line.
               {"EX5_WaterCannon", 1, {}, {{"SFX_WaterCannon", 1}, {"V", 1}}, {{"own", "EX5_WaterCannon_1"}}, 120},
           });
    EXPECT_TRUE(ActivityDriver::BadgeEarned(2));
    EXPECT_TRUE(ActivityDriver::BadgeEarned(6));
    EXPECT_TRUE(ActivityDriver::BadgeEarned(7));
}

TEST_F(ExplorationReactionsTest, TheBandScreenKeepsPlayingAndCountsEachInstrumentOnce)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = Open(1);
    ASSERT_NE(scene, nullptr);
    ClickableObject* guitar = Find(scene->m_AnimatedClickables, "EX2_Guitar");
    ClickableObject* accordion = Find(scene->m_AnimatedClickables, "EX2_Accordian");
    ClickableObject* canaries = Find(scene->m_AnimatedClickables, "EX2_Canaries");
    ClickableObject* monkey = Find(scene->m_AnimatedClickables, "EX2_Monkey");
    ASSERT_TRUE(guitar && accordion && canaries && monkey);

    d.ClearClips();
    // Three taps on the guitar play its three riffs in order but count one instrument.
    for (int i = 0; i < 3; ++i) {
        scene->HandleClickable(guitar);
        d.Step(2);
    }
    EXPECT_EQ(scene->m_iInstrumentsPlayed, 1u);
    EXPECT_EQ(HeardFrom(d), (Clips{{"SFX_GuitarRiff_01", 1}, {"SFX_GuitarRiff_02", 1}, {"SFX_GuitarRiff_03", 1}}));
    // A reaction here stops nothing already playing.
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    // The canaries' tap counts no instrument and does not stop category 1.
    scene->HandleClickable(canaries);
    EXPECT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    EXPECT_EQ(scene->m_iInstrumentsPlayed, 1u);

    // The monkey starts the band, the second instrument: badge 5. His
    // sequence cues the in-memory bongo loop.
    d.ClearClips();
    d.Watch(monkey->m_pAnim, "Monkey");
    scene->HandleClickable(monkey);
    // The monkey's first tap starts a looping band and earns badge 5, because two instruments have
    // now been played. Badge 4 is left for the third.
    EXPECT_TRUE(scene->m_bMonkeyBand);
    EXPECT_TRUE(monkey->m_pAnim->GetLoop());
    EXPECT_TRUE(ActivityDriver::BadgeEarned(5));
    EXPECT_FALSE(ActivityDriver::BadgeEarned(4));
    d.Step(20);
    EXPECT_TRUE(Played(d, "Monkey", "EX2_Monkey_2"));
    const Clips heard = HeardFrom(d);
    EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"SFX_BongoLoop", 5}), heard.end()) << Describe(heard);
    // Again: the band stops with its category.
    scene->HandleClickable(monkey);
    EXPECT_FALSE(scene->m_bMonkeyBand);
    EXPECT_FALSE(bv::SoundManager::sm_pInstance->IsPlaying(5));
    d.Step(2);
    EXPECT_TRUE(Played(d, "Monkey", "EX2_Monkey_idle"));
    EXPECT_EQ(scene->m_iInstrumentsPlayed, 2u);
    d.UnwatchAll();
    // The third instrument: badge 4.
    scene->HandleClickable(accordion);
    EXPECT_EQ(scene->m_iInstrumentsPlayed, 3u);
    EXPECT_TRUE(ActivityDriver::BadgeEarned(4));

    // Elsewhere a reaction stops what plays.
    scene = Open(2);
    ASSERT_NE(scene, nullptr);
    scene->HandleClickable(Find(scene->m_AnimatedClickables, "EX3_Quin"));
    d.Step(2);
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    scene->HandleClickable(Find(scene->m_AnimatedClickables, "EX3_Clam"));
    EXPECT_FALSE(bv::SoundManager::sm_pInstance->IsPlaying(1));
}

TEST_F(ExplorationReactionsTest, TheHoopAndParrotRoutineIgnoresTheirTapsUntilItEnds)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = Open(0);
    ASSERT_NE(scene, nullptr);
    ClickableObject* parrot = Find(scene->m_AnimatedClickables, "EX1_Kivvet");
    ClickableObject* hoop = Find(scene->m_AnimatedClickables, "EX1_Hoop");
    ASSERT_TRUE(parrot && hoop);

    d.ClearClips();
    // Tapping the parrot starts the routine at once: the hoop is hidden and the parrot's cue
    // plays, with no frame stepped.
    ASSERT_TRUE(d.TapAnimation(*parrot->m_pAnim));
    EXPECT_TRUE(scene->m_bHoopBusy);
    EXPECT_FALSE(hoop->m_pAnim->IsVisible());
    EXPECT_EQ(HeardFrom(d), (Clips{{"SFX_KivvetTwoPoints", 10}}));
    // A second tap on the busy parrot only clicks.
    d.ClearClips();
    ASSERT_TRUE(d.TapAnimation(*parrot->m_pAnim));
    EXPECT_EQ(HeardFrom(d), (Clips{{"h_OROM_DefaultClickSfx_6", 8}}));
    // The parrot's sequence ends: the hoop is back, the routine over.
    ASSERT_GT(d.StepUntil([&] { return !scene->m_bHoopBusy; }, 100), 0);
    EXPECT_TRUE(hoop->m_pAnim->IsVisible());

    // The hoop's second trick hides the parrot, and then the hoop ignores taps.
    hoop->m_iState = 2;
    d.ClearClips();
    d.Watch(scene->m_pTaviAnim, "Tavi");
    ASSERT_TRUE(d.TapAnimation(*hoop->m_pAnim));
    EXPECT_TRUE(scene->m_bHoopBusy);
    EXPECT_FALSE(parrot->m_pAnim->IsVisible());
    ASSERT_FALSE(d.Clips().empty());
    EXPECT_EQ(HeardFrom(d).front(), (Clip{"SFX_Hoop2", 10}));
    // The tap above moved the state on, so it is set back to 2. Only a click on this second tap
    // then shows that a busy hoop ignores the tap, not that it reacts in another state.
    hoop->m_iState = 2;
    d.ClearClips();
    ASSERT_TRUE(d.TapAnimation(*hoop->m_pAnim));
    EXPECT_EQ(HeardFrom(d), (Clips{{"h_OROM_DefaultClickSfx_6", 8}}));
    ASSERT_GT(d.StepUntil([&] { return !scene->m_bHoopBusy; }, 100), 0);
    EXPECT_TRUE(parrot->m_pAnim->IsVisible());
    EXPECT_TRUE(Played(d, "Tavi", "EX1_TaviBasketBallHoop_2"));
    d.UnwatchAll();
}

TEST_F(ExplorationReactionsTest, TheCoconutGameOverSeeds)
{
    ActivityDriver& d = Driver();
    for (unsigned seed : {3u, 11u, 20u}) {
        SCOPED_TRACE(seed);
        // The seed is set before the screen opens, so the coconut total and the line shuffles
        // depend on it.
        std::srand(seed);
        ExplorationScene* scene = Open(3);
        ASSERT_NE(scene, nullptr);
        const uint32_t doubloons = game::GameSaveGame::s_pSaveGame->GetData_Dubloons();
        ClickableObject* palm = Find(scene->m_AnimatedClickables, "EX4_Coconuts");
        ASSERT_NE(palm, nullptr);
        WatchCast(scene);
        d.ClearClips();
        ASSERT_TRUE(d.TapAnimation(*palm->m_pAnim));
        ASSERT_TRUE(scene->m_bCoconutGame);
        const int total = scene->m_iCoconutTotal;
        // The total drawn for a game is from 2 to 6, and the number counter is shown while it
        // runs.
        EXPECT_GE(total, 2);
        EXPECT_LE(total, 6);
        EXPECT_TRUE(scene->m_pNumberAnim->IsVisible());
        // The shake's cue drops the coconuts and asks for them to be sliced.
        ASSERT_GT(d.StepUntil([&] { return !scene->m_Coconuts.empty(); }, 60), 0);
        ASSERT_EQ(int(scene->m_Coconuts.size()), total);
        for (ClickableObject* c : scene->m_Coconuts) {
            // Dropped coconuts are type 6 at depth 70.
            EXPECT_EQ(c->m_iType, 6);
            EXPECT_EQ(c->m_pAnim->GetDepth(), bv::Fixed(70));
        }
        EXPECT_TRUE(Played(d, "Crab", "EX4_CrabMove"));
        ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
        Clips heard = HeardFrom(d);
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"QTNA0114", 1}), heard.end()) << Describe(heard);

        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE(n);
            ClickableObject* c = scene->m_Coconuts[size_t(n - 1)];
            const unsigned d3 = scene->m_OneToThree.items[scene->m_OneToThree.cursor % 3];
            // Each coconut number has three lines in the first state list. The line is at (n-1)*3
            // + d3 - 1, where d3 is the next value of the shuffled one-to-three. For example, n =
            // 2 with d3 = 3 reads index 5.
            const std::string line = Bare(*c->m_vStateClips[0][size_t((n - 1) * 3 + d3 - 1)]);
            d.ClearClips();
            d.ClearSequences();
            ASSERT_TRUE(d.TapAnimation(*c->m_pAnim));
            EXPECT_TRUE(c->m_bUsed);
            EXPECT_EQ(scene->m_iCoconutsSliced, n);
            if (n == total) {
                // The last slice: locked, badge 11, the doubloon shown, then the reset.
                EXPECT_TRUE(scene->IsInputLocked());
                EXPECT_TRUE(ActivityDriver::BadgeEarned(11));
                ClickableObject* coin = scene->m_Dubloons.front();
                EXPECT_TRUE(coin->m_pAnim->IsVisible());
                EXPECT_EQ(coin->m_pAnim->GetCurrentSequenceHash(), Hash("EX_4_Coins"));
                // The last slice locks input and shows the doubloon. The reset follows within 600
                // frames and ends the game.
                ASSERT_GT(d.StepUntil([&] { return !scene->m_bCoconutGame; }, 600), 0);
            } else {
                ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
            }
            heard = HeardFrom(d);
            heard.erase(std::remove(heard.begin(), heard.end(), Clip{"h_OROM_BadgeSfx_6", 10}), heard.end());
            ASSERT_GE(heard.size(), 2u) << Describe(heard);
            EXPECT_EQ(heard[0], (Clip{"SFX_CoconutSlice", 10}));
            EXPECT_EQ(heard[1], (Clip{line, 1}));
            EXPECT_TRUE(Played(d, "Number", "EX4_Num" + std::to_string(n)));
            // A second tap is tried only on the first coconut, and only while others remain, so it
            // cannot end the game.
            if (n == 1 && total > 1) {
                // A sliced coconut only clicks.
                d.ClearClips();
                ASSERT_TRUE(d.TapAnimation(*c->m_pAnim));
                EXPECT_EQ(HeardFrom(d), (Clips{{"h_OROM_DefaultClickSfx_6", 8}}));
                EXPECT_EQ(scene->m_iCoconutsSliced, 1);
            }
        }
        // After the reset, heard still holds the last slice's clips, which include the closing
        // line and the drop sound.
        ClickableObject* coin = scene->m_Dubloons.front();
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"QTTV0029", 1}), heard.end()) << Describe(heard);
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"SFX_TinklingDrop", 10}), heard.end());
        EXPECT_TRUE(scene->m_Coconuts.empty());
        EXPECT_EQ(scene->m_iCoconutsSliced, 0);
        EXPECT_FALSE(scene->IsInputLocked());
        EXPECT_FALSE(scene->m_pNumberAnim->IsVisible());
        EXPECT_TRUE(Played(d, "Crab", "EX4_CrabReturn"));
        d.Step(2);
        // Two frames after the reset the saved total has risen by 3.
        EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_Dubloons(), doubloons + 3);

        // The doubloon is collected: the right-answer sound and its sequence,
        // and the tap still clicks.
        d.ClearClips();
        ASSERT_TRUE(d.TapAnimation(*coin->m_pAnim));
        EXPECT_TRUE(coin->m_bUsed);
        EXPECT_EQ(coin->m_pAnim->GetCurrentSequenceHash(), Hash("Dubloon_Selected"));
        d.Step(2);
        heard = HeardFrom(d);
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"h_OROM_CorrectAnswerSfx_6", 10}), heard.end());
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"h_OROM_DefaultClickSfx_6", 8}), heard.end());
        d.UnwatchAll();
    }
}

TEST_F(ExplorationReactionsTest, CuesPlayAtOnceQueueLinesRunTheHeroinesScenesCycleTheVillainAndDropCoconuts)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = Open(4);
    ASSERT_NE(scene, nullptr);
    // Screen 4 knows 43 cue names; the checks below depend on this list.
    ASSERT_EQ(scene->m_SyncedAudioNames.size(), 43u);
    // No parrot reminder in between.
    scene->GetInactivityTimer()->SetEnabled(false);
    ClickableObject* any = scene->m_AnimatedClickables.front();

    // An effect leaves the script alone; a line empties it first.
    scene->GetSequencer().AppendItem(new bvfw::WaitSeqItem(60000));
    d.ClearClips();
    scene->PlaySyncedAudioClickable(Hash("SFX_DrawerClose"), any);
    EXPECT_EQ(HeardFrom(d), (Clips{{"SFX_DrawerClose", 10}}));
    EXPECT_FALSE(scene->GetSequencer().IsEmpty());
    scene->PlaySyncedAudioClickable(Hash("SFX_KivvetSignDown"), any);
    d.Step(2);
    EXPECT_EQ(HeardFrom(d), (Clips{{"SFX_DrawerClose", 10}, {"SFX_KivvetSignDown", 1}}));

    // Five cannon events: the four villain lines in one shuffled order, then
    // the first again, each behind its cannon.
    scene->GetInactivityTimer()->SetEnabled(false);
    d.ClearClips();
    // Five cannon events in a row queue ten clips: each cannon sound is followed by a villain
    // line. The fifth line repeats the first because the four-line shuffle has run out.
    for (int i = 0; i < 5; ++i)
        scene->PlaySyncedAudioClickable(Hash("SFX_WaterCannon"), any);
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 900), 0);
    const Clips heard = HeardFrom(d);
    ASSERT_EQ(heard.size(), 10u) << Describe(heard);
    std::vector<std::string> villain;
    for (size_t i = 0; i < 10; i += 2) {
        EXPECT_EQ(heard[i], (Clip{"SFX_WaterCannon", 1}));
        EXPECT_EQ(heard[i + 1].category, 1u);
        villain.push_back(heard[i + 1].name);
    }
    EXPECT_EQ(villain[4], villain[0]);
    std::vector<std::string> four(villain.begin(), villain.begin() + 4);
    std::sort(four.begin(), four.end());
    EXPECT_EQ(four, (std::vector<std::string>{"QTGW0007", "QTGW0018", "QTGW0024", "QTGW0025"}));

    // The heroine's scenes: on the first screen with her sequences, on the
    // second (where she is not) only the line.
    for (int screen : {0, 1}) {
        SCOPED_TRACE(screen);
        scene = Open(screen);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->m_pQuinAnim == nullptr, screen == 1);
        if (scene->m_pQuinAnim != nullptr)
            d.Watch(scene->m_pQuinAnim, "Quin");
        d.ClearClips();
        // On screen 1, where m_pQuinAnim is null, the same cue plays only the line.
        scene->PlaySyncedAudioClickable(Hash("QTQN0021"), scene->m_AnimatedClickables.front());
        ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
        EXPECT_EQ(HeardFrom(d), (Clips{{"QTQN0021", 1}}));
        if (screen == 0) {
            for (const char* s : {"EX1_QuinPoint", "EX1_QuinLeanBack", "EX1_QuinIdleTalk"})
                EXPECT_TRUE(Played(d, "Quin", s)) << s;
        }
        d.UnwatchAll();
    }

    // The palm tree: a second fall in one game drops hittable coconuts too.
    scene = Open(3);
    ASSERT_NE(scene, nullptr);
    ClickableObject* palm = Find(scene->m_AnimatedClickables, "EX4_Coconuts");
    // A total of 3 makes each fall drop 3 coconuts, so two falls give 6.
    scene->m_iCoconutTotal = 3;
    bv::Timer& timer = *scene->GetInactivityTimer();
    timer.remaining = bv::Fixed(12);
    timer.duration = bv::Fixed(30);
    scene->PlaySyncedAudioClickable(Hash("CoconutFall"), palm);
    // The fall caps the reminder wait at 10 s: 12 becomes 10 with a duration of 10, while a
    // remaining 5 stays 5.
    EXPECT_EQ(timer.remaining, bv::Fixed(10));
    EXPECT_EQ(timer.duration, bv::Fixed(10));
    timer.remaining = bv::Fixed(5);
    scene->PlaySyncedAudioClickable(Hash("CoconutFall"), palm);
    EXPECT_EQ(timer.remaining, bv::Fixed(5));
    ASSERT_EQ(scene->m_Coconuts.size(), 6u);
    d.Step(1);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        bv::TileAnimation* a = scene->m_Coconuts[i]->m_pAnim;
        // Coconut i plays sequence i % 3 + 1, so the two falls repeat 1, 2, 3. The centre of each
        // coconut's bounds must hit.
        EXPECT_EQ(a->GetCurrentSequenceHash(), Hash("EX4_Coconuts_" + std::to_string(i % 3 + 1)));
        const bv::Rectangle r = a->GetRect(bv::HashString("_bounds"), -1, bv::AnimInfo::kCurrentSequence);
        EXPECT_TRUE(a->HitTest(bv::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
    }
    // From anything but the palm tree the fall does nothing.
    scene->PlaySyncedAudioClickable(Hash("CoconutFall"), Find(scene->m_AnimatedClickables, "EX4_Crab"));
    EXPECT_EQ(scene->m_Coconuts.size(), 6u);
}


// Tenth-second frames: the reminders are tens of seconds apart, and a portal
// runs its lines and the wipe before the scene ends.
class ExplorationCoarseTest : public ExplorationReactionsTest {
protected:
    // 100 ms frames make the 30 s reminder gaps take 300 frames instead of thousands.
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options o;
        o.frameMs = 100;
        return o;
    }
};

TEST_F(ExplorationCoarseTest, PortalsByTargetAndAnArrow)
{
    ActivityDriver& d = Driver();
    const struct {
        int screen;
        const char* portal;
        int target;
        int back;
    } kPortals[] = {
        {2, "EX3_DiraDeza", 0, 2},     {2, "EX3_ZimbleValley", 1, 2},   {2, "EX3_RiduVariv", 2, 2},
        {3, "EX2_TeamTreasureHunt", 3, 2}, {0, "EX1_TreasureRoom", 4, 0}, {2, "EX3_TreasureRoom", 4, 2},
        {3, "EX4_NumberMystery", 5, 3}, {2, "EX3_TreasureChest", 6, 2},
    };
    for (const auto& row : kPortals) {
        SCOPED_TRACE(row.portal);
        // The bottle's screen is reset before each row, and the random seed changes with the
        // target, so the bottle row can check that a fresh screen from 1 to 4 was picked.
        GameSceneManager::m_iMessageBottleScreen = 3;
        std::srand(unsigned(row.target + 1));
        ExplorationScene* scene = Open(row.screen);
        ASSERT_NE(scene, nullptr);
        ClickableObject* portal = Find(scene->m_Portals, row.portal);
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(portal->m_iTarget, row.target);
        d.Watch(scene->m_pWipeAnim, "Wipe");
        d.Watch(portal->m_pAnim, "Portal");
        d.ClearClips();
        d.ClearDoneReasons();
        ASSERT_TRUE(d.TapAnimation(*portal->m_pAnim));
        EXPECT_TRUE(scene->IsInputLocked());
        // A portal records the scene to go to and the screen to come back to, which here is the
        // screen it was tapped on.
        EXPECT_EQ(GameSceneManager::m_iExplorationNextScene, row.target);
        EXPECT_EQ(GameSceneManager::m_iExplorationScreen, row.back);
        EXPECT_EQ(scene->GetScreen(), row.back);
        if (row.target == 3) {
            EXPECT_GE(GameSceneManager::m_iMessageBottleScreen, 1);
            EXPECT_LE(GameSceneManager::m_iMessageBottleScreen, 4);
            ASSERT_FALSE(d.Clips().empty());
            EXPECT_EQ(HeardFrom(d).front(), (Clip{"SFX_BottleCork", 5}));
            EXPECT_EQ(portal->m_pAnim->GetCurrentSequenceHash(), Hash("EX2_TeamTreasureHunt_Open"));
        }
        if (row.target == 6) {
            ASSERT_FALSE(d.Clips().empty());
            EXPECT_EQ(HeardFrom(d).front(), (Clip{"SFX_ChestSpinUp", 10}));
        }
        // An ordinary portal on screen 2 plays its pressed sequence and hides every other portal
        // except the chest and the bottle.
        if (row.screen == 2 && row.target != 6 && row.target != 3) {
            EXPECT_EQ(portal->m_pAnim->GetCurrentSequenceHash(), Hash(std::string(row.portal) + "_pressed"));
            for (ClickableObject* q : scene->m_Portals)
                EXPECT_EQ(q->m_pAnim->IsVisible(), q == portal || q->m_iTarget == 6 || q->m_iTarget == 3)
                    << q->m_sName;
        }
        ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
        EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
        EXPECT_TRUE(Played(d, "Wipe", "FadeOut"));
        const Clips heard = HeardFrom(d);
        EXPECT_EQ(heard.back(), (Clip{"SFX_ScreenTransition", 10})) << Describe(heard);
        // Apart from the bottle and the chest, the sounds are exactly the select sound, the
        // portal's own lines in order, and the screen transition.
        if (row.target != 3 && row.target != 6) {
            Clips expected = {{"h_OROM_MenuSelectSfx_6", 10}};
            for (const std::string* clip : portal->m_vClips[0])
                expected.push_back({Bare(*clip), 1});
            expected.push_back({"SFX_ScreenTransition", 10});
            EXPECT_EQ(heard, expected) << Describe(heard);
        }
        d.UnwatchAll();
    }

    // An arrow pans like the D-pad: the select sound, the pan, reason 6.
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    ClickableObject* next = Find(scene->m_NavArrows, "EX3_Next");
    ASSERT_NE(next, nullptr);
    d.ClearClips();
    d.ClearDoneReasons();
    ASSERT_TRUE(d.TapAnimation(*next->m_pAnim));
    EXPECT_TRUE(scene->IsInputLocked());
    // The right arrow moves from screen 2 to 3 with pan direction 1 and ends with eSameScene, so
    // the scene reopens on the new screen.
    EXPECT_EQ(scene->GetScreen(), 3);
    EXPECT_EQ(GameSceneManager::m_iExplorationScreen, 3);
    EXPECT_EQ(GameSceneManager::m_iExplorationPanDirection, 1);
    ASSERT_FALSE(d.Clips().empty());
    EXPECT_EQ(HeardFrom(d).front(), (Clip{"h_OROM_MenuSelectSfx_6", 10}));
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 300), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eSameScene);
}

TEST_F(ExplorationCoarseTest, RemindersAfterTenSecondsThenEveryThirtyAndATouchRestartsTheWait)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = Open(4);
    ASSERT_NE(scene, nullptr);
    ClickableObject* parrot = Find(scene->m_AnimatedClickables, "EX5_Kivvet");
    ASSERT_NE(parrot, nullptr);
    d.Watch(parrot->m_pAnim, "Parrot");
    const Clip squawk{"SFX_KivvetSignDown", 10};
    const auto reminders = [&] {
        const Clips heard = HeardFrom(d);
        return std::count(heard.begin(), heard.end(), squawk);
    };
    // Restart the wait from a tap on nothing.
    d.Tap(160, 230);
    d.ClearClips();
    d.StepMs(9700);
    EXPECT_EQ(reminders(), 0);
    d.StepMs(500);
    EXPECT_EQ(reminders(), 1);
    EXPECT_TRUE(Played(d, "Parrot", "EX5_KivvetInactive"));
    EXPECT_EQ(scene->m_iReminders, 1u);
    // Later reminders come every 30 s: 29.5 s after the first there is still none, and 0.7 s later
    // there is one.
    d.StepMs(29500);
    EXPECT_EQ(reminders(), 1);
    d.StepMs(700);
    EXPECT_EQ(reminders(), 2);
    // A hold, then a release, each restart the full 30 s.
    d.StepMs(20000);
    d.StylusDown(160, 230);
    d.Step(1);
    d.StepMs(20000);
    d.StylusUp();
    d.Step(1);
    d.StepMs(29000);
    EXPECT_EQ(reminders(), 2);
    d.StepMs(1500);
    EXPECT_EQ(reminders(), 3);
    d.UnwatchAll();
}

TEST_F(ExplorationCoarseTest, TheMiddleScreenSuggestsEachActivityOncePerCycleTheHintPointsAtObjectsAndLeavingCountsTheTime)
{
    ActivityDriver& d = Driver();
    std::srand(5);
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    scene->GetInactivityTimer()->SetEnabled(false);
    d.Watch(scene->m_pHighlightAnim, "Ring");
    const struct {
        const char* line;
        const char* point;
    } kSuggestions[] = {{"QTNA0108", "DiraDeza"}, {"QTNA0109", "RiduVariv"}, {"QTNA0110", "ZimbleValley"}};
    std::vector<std::string> suggested;
    for (int reminder = 1; reminder <= 6; ++reminder) {
        SCOPED_TRACE(reminder);
        d.ClearClips();
        d.ClearSequences();
        // The callback is called directly, since the timer is off. Odd reminders add the
        // suggestion prompt and one activity line; even reminders only squawk.
        scene->InactivityTimerCallback(0);
        ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
        const Clips heard = HeardFrom(d);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), (Clip{"SFX_KivvetFigure8", 10}));
        if (reminder % 2 == 0) {
            EXPECT_EQ(heard.size(), 1u) << Describe(heard);
            continue;
        }
        ASSERT_EQ(heard.size(), 3u) << Describe(heard);
        EXPECT_EQ(heard[1], (Clip{"QTNA1010", 1}));
        suggested.push_back(heard[2].name);
        EXPECT_TRUE(Played(d, "Ring", "EX3_Highlight"));
        for (const auto& s : kSuggestions)
            if (heard[2].name == s.line) {
                // The ring is moved to the layout point named for the suggested activity.
                const bv::Vector3 p =
                    scene->m_pLayoutAnim->GetPoint(bv::HashString(s.point), -1, bv::AnimInfo::kCurrentSequence);
                EXPECT_EQ(scene->m_pHighlightAnim->GetPosition().x, p.x);
                EXPECT_EQ(scene->m_pHighlightAnim->GetPosition().y, p.y);
            }
    }
    // After the first reminder, the wait stays at 30 s.
    EXPECT_EQ(scene->GetInactivityTimer()->duration, bv::Fixed(30));
    std::vector<std::string> sorted(suggested);
    std::sort(sorted.begin(), sorted.end());
    // Three odd reminders name each of the three activities once.
    EXPECT_EQ(sorted, (std::vector<std::string>{"QTNA0108", "QTNA0109", "QTNA0110"}));

    // The hint over seeds: a non-character's layout point, never a crew member.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        d.ClearClips();
        // Each hint press plays the hint sound and a line, and moves the ring to some object's
        // layout point. That object is never of type 3.
        d.Press(ActivityDriver::kHint);
        d.Step(2);
        const Clips heard = HeardFrom(d);
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"h_OROM_HintButtonSfx_6", 6}), heard.end())
            << Describe(heard);
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"QTNA1055", 1}), heard.end()) << Describe(heard);
        bool atObject = false;
        for (ClickableObject* o : scene->m_AnimatedClickables) {
            const bv::Vector3 p = scene->m_pLayoutAnim->GetPoint(Hash(o->m_sName), -1, bv::AnimInfo::kCurrentSequence);
            if (p.x == scene->m_pHighlightAnim->GetPosition().x && p.y == scene->m_pHighlightAnim->GetPosition().y) {
                EXPECT_NE(o->m_iType, 3) << o->m_sName;
                atObject = true;
            }
        }
        EXPECT_TRUE(atObject);
    }
    // Eight presses are counted in the save record.
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_HintPresses(), 8u);
    d.UnwatchAll();

    // On EX4 during the coconut game the reminder and the hint ask for coconuts.
    scene = Open(3);
    ASSERT_NE(scene, nullptr);
    // The flag is forced on, with no real game running, so that both the reminder and the hint ask
    // for coconuts instead of giving the usual hint line.
    scene->m_bCoconutGame = true;
    for (int i = 0; i < 2; ++i) {
        d.ClearClips();
        if (i == 0)
            scene->InactivityTimerCallback(0);
        else
            d.Press(ActivityDriver::kHint);
        ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
        const Clips heard = HeardFrom(d);
        EXPECT_NE(std::find(heard.begin(), heard.end(), Clip{"QTNA0114", 1}), heard.end()) << Describe(heard);
        EXPECT_EQ(std::find(heard.begin(), heard.end(), Clip{"QTNA1055", 1}), heard.end());
    }
    scene->m_bCoconutGame = false;

    // Leaving adds the visit to the exploration time; 300 s in all earn
    // achievement 9.
    for (uint32_t saved : {299u, 300u}) {
        SCOPED_TRACE(saved);
        scene = Open(2);
        ASSERT_NE(scene, nullptr);
        // The visit itself counts no whole second yet.
        scene->m_iStartTime = bv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u;
        scene->m_iSavedTime = saved;
        const size_t lines = ActivityDriver::DebugLines().size();
        // As the scene manager does on the way out, in this frame.
        scene->Leave();
        const std::vector<std::string> all = ActivityDriver::DebugLines();
        std::vector<std::string> mine;
        for (size_t i = lines; i < all.size(); ++i) {
            std::string line = all[i];
            // Trailing newlines are removed, and rfind at 0 keeps only the lines that start with
            // one of the five keys.
            while (!line.empty() && line.back() == '\n')
                line.pop_back();
            for (const char* key : {"m_iStartTime = ", "uEndTime = ", "uCurrentTime = ", "m_iSavedTime = ", "uTotalTime = "})
                if (line.rfind(key, 0) == 0)
                    mine.push_back(line);
        }
        ASSERT_EQ(mine.size(), 5u);
        EXPECT_EQ(mine[3], "m_iSavedTime = " + std::to_string(saved));
        EXPECT_EQ(mine[4], "uTotalTime = " + std::to_string(saved));
        const std::vector<uint32_t> logged = ActivityDriver::AchievementsLogged();
        // Achievement 9 is logged once at 300 s and not at 299. The total is also written at save
        // offset 320.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), 9u), saved == 300u ? 1 : 0);
        EXPECT_EQ(d.SaveWord(320), saved);
    }
}

// The title shut down from an exploration screen, at rest or while its end
// fades out (the parameter): the screen is left first, so the visit's time is
// in the save record and 300 s in all earn achievement 9.
class ExplorationExitTest : public ExplorationReactionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExplorationExitTest, ExitingTheTitleLeavesTheScreenAndStoresTheVisitsTime)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    if (GetParam()) {
        // The end is begun with eLeave, and two frames later the scene is still current while it
        // fades out.
        d.Scenes().DoneScene(bvfw::ExitReason::eLeave);
        d.Step(2);
        ASSERT_EQ(d.Scene(), scene) << "not yet left";
    }
    // A five-second visit (the clock is only seconds old: the start wraps, as
    // the scene's own sum does) on 296 stored.
    scene->m_iStartTime = bv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u - 5u;
    scene->m_iSavedTime = 296;
    d.Exit();
    EXPECT_EQ(d.SaveWord(320), 301u);
    const std::vector<uint32_t> logged = ActivityDriver::AchievementsLogged();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), 9u), 1);
}

INSTANTIATE_TEST_SUITE_P(AtRestAndFading, ExplorationExitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WhileItsEndFadesOut" : "AtRest");
                         });


// A visit that starts five seconds before the game clock wraps (2^32 ms after
// the title started) and ends 35 s after it adds those 40 s, and whatever is
// saved after it is there at the next start: the doubloons, and the first
// activation over. The session across the wrap stores a play time in range.
TEST_F(ExplorationReactionsTest, AVisitAcrossTheClocksWrapAddsItsLengthAndKeepsWhatIsSavedAfterIt)
{
    ActivityDriver& d = Driver();
    auto leave = [&] {
        d.Scenes().DoneScene(bvfw::ExitReason::eLeave);
        // The scene counts as left once no switch is running and the current scene is no longer an
        // exploration.
        const auto left = [&] { return !d.Switching() && d.Scene() != nullptr && !d.SceneAs<ExplorationScene>(); };
        return d.StepUntil(left, 600) >= 0;
    };
    // An earlier visit leaves a record on file.
    ASSERT_NE(Open(2), nullptr);
    ASSERT_TRUE(leave());
    const uint32_t before = game::GameSaveGame::s_pSaveGame->GetData_ExplorationTime();
    // The earlier visit leaves a 404-byte record, which is read back after the restart.
    ASSERT_EQ(d.SaveBytes().size(), 404u);

    // Moves the clock to 2^32 - 5000 ms, that is 5 s before the wrap.
    device::AdvanceClock(0u - 5000u - bv::GameHost::s_pGameHost->GetCurrentMilliseconds());
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    // For example, (4294967296 - 5000) / 1000 is 4294962 whole seconds.
    EXPECT_EQ(scene->m_iStartTime, (0u - 5000u) / 1000u);
    const uint32_t now = bv::GameHost::s_pGameHost->GetCurrentMilliseconds();
    // A clock still above 2^31 shows the wrap has not happened yet.
    ASSERT_GT(now, 0x80000000u) << "the clock wrapped while the screen opened";
    // Adding 35000 - now, which wraps, leaves the clock at 35 s after the wrap.
    device::AdvanceClock(35000u - now);
    ASSERT_TRUE(leave());
    const uint32_t visit = game::GameSaveGame::s_pSaveGame->GetData_ExplorationTime() - before;
    // The 5 s before the wrap plus the 35 s after it give 40; up to 2 more are allowed for the
    // frames stepped and for rounding to whole seconds.
    EXPECT_GE(visit, 40u);
    EXPECT_LE(visit, 42u);

    // Earned later, as the doubloon counter adds them; saved at exit.
    game::GameSaveGame::s_pSaveGame->SetData_Dubloons(40);
    d.Exit();

    // Earlier lines are cleared, so only the restart's lines are checked for "SAVE:".
    device::ClearDebugLines();
    d.Start();
    for (const std::string& line : ActivityDriver::DebugLines())
        EXPECT_EQ(line.find("SAVE:"), std::string::npos) << line;
    game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
    EXPECT_EQ(save.GetData_Dubloons(), 40u);
    EXPECT_EQ(save.GetData_ExplorationTime(), before + visit);
    EXPECT_FALSE(save.GetData_FirstActivation());
    // The play time stored across the wrap stays within 60 s.
    EXPECT_LE(save.GetData_PlayTime(), 60u);
}
}  // namespace
