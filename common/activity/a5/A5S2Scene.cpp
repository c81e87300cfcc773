/*
 * Runs the clue hunt's screen. Enter reads the map from the save and lays out the clue objects on
 * the background's points. It picks which objects hold treasure and the order they are asked in,
 * builds the crew, villain, X, doubloon, highlight, overlay and stylus animations, and starts the
 * question manager in its introduction state. Each Update advances the timers, running the idle
 * and X timers only while input is unlocked, then both sequencers, the crew and the animation
 * sound callbacks. Taps decide answers: the asked spot sends the crew walking, another spot during
 * a question sets the wrong-answer state, and the X leads to TreasureFound. Input is locked and
 * unlocked both directly and from queued script items.
 */
#include "common/activity/a5/A5S2Scene.h"

#include "common/ClipSound.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameUtil.h"
#include "common/activity/a5/A5S2BackgroundScenes.h"
#include "common/activity/a5/A5S2Character.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/WaitSeqItem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace game {

namespace {

constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kOrigin = bv::HashString("Origin");
// OddDraw keeps only the low bit of a draw below this bound.
constexpr bv::u32 kOddDrawBound = 2147483647u;
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kPriority = 100;
/// The animation data's two callback series: clips for category 1 and 10.
constexpr bv::u32 kSoundFxSeries = bv::HashString("SoundFX");
constexpr bv::u32 kSfxSeries = bv::HashString("SFX");
// Fails the build if the compile-time hashes of the two series names change.
static_assert(kSoundFxSeries == 72426796u && kSfxSeries == 193469782u, "callback series");
/// The last collectible, and the last of the base title.
constexpr bv::u32 kLastTreasure = 29;
constexpr bv::u32 kLastBaseTreasure = 26;
// After any tap, hint or reminder, the reminder comes back after 30 more seconds of unlocked
// input.
const bv::Fixed kReminderGap = bv::Fixed(30);
// The X waits this long, counting unlocked time only, before the treasure is awarded without a
// tap.
const bv::Fixed kXTimeout = bv::Fixed(10);

// Indexed by the layout map minus one.
const char* const kBackgrounds[3] = {"A5S2_Background", "A5S2_Background2", "A5S2_Background3"};
// Read into PopulateMap's points array in this order: four clue points, then the pixie-dust point.
const char* const kCluePoints[A5S2Scene::kPlacedSpots] = {"Point_0", "Point_1", "Point_2", "Point_3",
                                                          "PixieDustCluePoint"};

/// The clue indices of each map's line pair (first object, second object).
const bv::u32 kLinePairs[3][2] = {{5, 6}, {3, 4}, {3, 4}};

// Scans row map - 1 and skips null entries, so maps 1 and 2 have two look-alikes and map 3 has
// three. map must be 1 to 3.
bool IsLookAlike(bv::u32 map, const char* name)
{
    for (const char* lookAlike : A5S2Scene::s_LookAlikeClues[map - 1])
        if (lookAlike != nullptr && std::strcmp(lookAlike, name) == 0)
            return true;
    return false;
}

/// The C library's shuffle the layout uses: entry k swaps with rand() % (k + 1).
template <typename T>
void RandShuffle(std::vector<T>& list)
{
    // Starts at 1, because entry 0 could only swap with itself. It draws from std::rand, so it
    // follows the C library's seed rather than GameHost's random source.
    for (size_t k = 1; k < list.size(); ++k)
        std::swap(list[k], list[size_t(std::rand()) % (k + 1)]);
}

bool OddDraw()
{
    return (bv::GameHost::GetRandomU32(kOddDrawBound) & 1u) != 0;
}

// Maps 2 and 3 have their own counts; any other value gets the beach's count.
bv::u32 ClueCount(bv::u32 map)
{
    return map == 2 ? A5S2TreasureSpot::kVellmoorJungleClueCount
                    : (map == 3 ? A5S2TreasureSpot::kVellcrestClueCount : A5S2TreasureSpot::kShipwreckBeachClueCount);
}

}  // namespace

// Indexed by collectible number, 0 to 29. Enter holds the overlay on the entry for the next
// collectible.
const char* const s_pTreasureOverlayNames[30] = {
    "Skateboard", "Scooter",      "SoccerBall", "TennisRacket", "Boomerang",  "Surfboard",     "Guitar",
    "PogoStick",  "HockeyStick",  "BaseballGlove", "Basketball", "HulaHoop", "RollerSkates", "Kite",
    "BoogieBoard", "SwimFins",    "Goggles",    "Snorkel",      "Volleyball", "FlyingDisc",    "SkimBoard",
    "GolfClub",   "FishingRod",   "Unicycle",   "Football",     "Drum",       "Binoculars",    "Maracas",
    "Tambourine", "SwimRing"};

// Per map, the clue names set aside during layout and put back in at the pixie-dust entry.
const char* const A5S2Scene::s_LookAlikeClues[3][3] = {
    {"RedFlag", "GreenFlag", nullptr},
    {"ThreeBlueButterflies", "TwoYellowButterflies", nullptr},
    {"RedKite", "BlueKite", "BirdsNest"},
};

A5S2Scene::A5S2Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_QuestionManager(this),
      m_iCorrectCollected(0),
      m_iTreasuresToFind(3),
      m_iDottedLineScale(320),
      m_IdleTimer(bv::Fixed(10)),
      m_XTimer(),
      m_iMapId(1),
      m_bXEnabled(false),
      m_bInactivitySequencePlaying(false),
      m_HighlightTimer(),
      m_bHighlightTimerActive(false)
{
    // Room for ten clue objects, the largest per-map count, and for the three asked treasures.
    m_TreasureSpots.reserve(10);
    m_SeqTreasureList.reserve(3);
}

A5S2Scene::~A5S2Scene()
{
    // Both scripts' items point at the scene's animations and call its members.
    m_PromptSequencer.Empty();
    m_QuestionManager.GetSequencer().Empty();
    // Every sound is stopped before the animations are removed.
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance) {
        sounds->StopAll();
        sounds->StopBackgroundMusic();
    }
    RemoveAnimation(m_pStylusPrompt);
    RemoveAnimation(m_pHighlight);
    RemoveAnimation(m_pGraw);
    RemoveAnimation(m_pGoldDoubloon);
    RemoveAnimation(m_pXSpot);
    RemoveAnimation(m_pTreasureOverlay);
    // The crew's animation leaves the engine before the character holding it is freed.
    if (m_pCharacter) {
        m_worldAnimationEngine.RemoveAnimation(m_pCharacter->GetTileAnimation());
        m_pCharacter.reset();
    }
    // Empties the asked list and frees the spots.
    ClearLayout();
    for (auto& line : m_DottedLines)
        RemoveAnimation(line);
    m_DottedLines.clear();
    RemoveAnimation(m_pBackground);
}

// Each animation starts hidden, anchored at its Origin point and already in the world engine. The
// caller owns it and must remove it from the engine before freeing it.
std::unique_ptr<bv::TileAnimation> A5S2Scene::MakeAnim(const char* data, bv::Fixed depth)
{
    std::unique_ptr<bv::TileAnimation> animation(new bv::TileAnimation(m_animDataMap.GetAnimData(data)));
    m_worldAnimationEngine.AddAnimation(animation.get());
    animation->SetDepth(depth);
    animation->SetVisible(false);
    animation->SetAnchorEnabled(true);
    animation->SetAnchor(kOrigin);
    return animation;
}

bv::Vector3 A5S2Scene::BackgroundPoint(const char* name) const
{
    return m_pBackground->GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
}

void A5S2Scene::Enter()
{
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        m_iMapId = bv::s32(save->GetData_HuntLocation());
    // The background must load before PopulateMap, which reads its points.
    LoadBackground();
    PopulateMap();

    m_pCharacter.reset(new A5S2Character(this, m_contextPool, m_animDataMap.GetAnimData("A5S2_Character")));
    bv::TileAnimation* character = m_pCharacter->GetTileAnimation();
    m_worldAnimationEngine.AddAnimation(character);
    m_pCharacter->SetPosition(BackgroundPoint("Character_1_Start"));
    m_pCharacter->SetDepth(bv::Fixed(4));
    character->SetLoop(true);
    character->Play(kIdle);

    // The collectible this round wins: the one after the last won (none: -1).
    bv::u32 next = 0;
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        next = std::min<bv::u32>(save->GetData_CurrentTreasure() + 1u, kLastTreasure);
    m_pTreasureOverlay = MakeAnim("A5_TreasureForPopUp", bv::Fixed(2));
    m_pTreasureOverlay->Hold(bv::HashString(s_pTreasureOverlayNames[next]));
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        m_pTreasureOverlay->SetPosition(
            bv::Vector2(bv::Fixed(screen->GetDeviceWidth() / 2), bv::Fixed(screen->GetDeviceHeight() / 2)));

    m_pXSpot = MakeAnim("A5S2_X", bv::Fixed(3));
    m_pXSpot->Hold(kIdle);
    m_pXSpot->SetPosition(bv::Vector3());
    m_pXSpot->SetDepth(bv::Fixed(3));

    m_pGoldDoubloon = MakeAnim("A5S2_Doubloon", bv::Fixed(2));
    m_pGoldDoubloon->Hold(kIdle);

    m_pGraw = MakeAnim("A5S2_Character", bv::Fixed(5));
    m_pGraw->Hold(bv::HashString("BG0_GrawOut"));
    m_pGraw->SetPosition(BackgroundPoint("GrawAppear"));
    m_pGraw->SetDepth(bv::Fixed(5));

    m_pHighlight = MakeAnim("A1_Highlight", bv::Fixed(4));
    m_pHighlight->Hold(kIdle);
    m_pHighlight->SetPosition(bv::Vector2(bv::Fixed(0), bv::Fixed(0)));

    m_pStylusPrompt = MakeAnim("Stylus", bv::Fixed(1));
    m_pStylusPrompt->SetPosition(StylusPromptCorner());

    // Entering the introduction state makes the manager queue the first clue.
    m_QuestionManager.SetState(bvfw::QuestionManager::eIntroduction);
    bvfw::ActivityScene::Enter();
}

void A5S2Scene::Leave()
{
    bvfw::ActivityScene::Leave();
}

void A5S2Scene::LockInput()
{
    bvfw::ActivityScene::LockInput();
}

void A5S2Scene::UnlockInput()
{
    bvfw::ActivityScene::UnlockInput();
}

void A5S2Scene::Update(bv::u32 dt)
{
    // dt x 65 raw: the title's approximation of dt / 1000 seconds.
    const bv::Fixed step = bv::Fixed::FromRaw(int32_t(int16_t(dt)) * 65);
    bvfw::Sequencer& script = m_QuestionManager.GetSequencer();

    // A new touch cuts a hint short; input was still locked when the touch
    // was handed out, so it is no answer.
    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    if (screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates.front().triggered) {
        // Only a hint is cut this way. Voice stops, the script is interrupted (kept items stay)
        // and input unlocks at once.
        if (m_QuestionManager.GetState() == bvfw::QuestionManager::ePlayHint) {
            if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
                sounds->Stop(kVoiceCategory);
            script.Interrupt();
            m_pCharacter->GetTileAnimation()->Play(kIdle);
            UnlockInput();
        }
        if (!IsInputLocked())
            StopInactivitySequence();
    }

    // The highlight from the second wrong answer hides when its 3 seconds run out; this timer runs
    // even while input is locked.
    if (m_bHighlightTimerActive) {
        m_HighlightTimer -= step;
        if (m_HighlightTimer <= bv::Fixed(0)) {
            m_bHighlightTimerActive = false;
            m_pHighlight->SetVisible(false);
        }
    }

    // The idle and X timers run only while input is unlocked, so a script in progress never
    // triggers a reminder or the X timeout.
    if (!IsInputLocked()) {
        m_IdleTimer -= step;
        if (m_IdleTimer <= bv::Fixed(0)) {
            // The flag is set before queuing, so a tap can stop the reminder.
            m_bInactivitySequencePlaying = true;
            m_QuestionManager.InactivitySequence();
            m_IdleTimer = kReminderGap;
        }

        // The stylus prompt runs on its own sequencer. It locks input while it shows, speaks its
        // line, waits one second, hides and unlocks.
        if (DPadTriggered()) {
            m_PromptSequencer.AppendItem(
                new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S2Scene, &A5S2Scene::LockInput>, this));
            m_PromptSequencer.AppendItem(GameUtil::SetVisibleItem(m_pStylusPrompt.get(), true));
            m_PromptSequencer.AppendItem(
                new bvfw::PlayAnimSequenceSeqItem(m_pStylusPrompt.get(), bv::HashString("Show"), 0, 0, false));
            m_PromptSequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(m_Dialogue.m_StylusPrompt.c_str(),
                                                                             kVoiceCategory, 0, false, kPriority));
            m_PromptSequencer.AppendItem(new bvfw::WaitSeqItem(1000));
            m_PromptSequencer.AppendItem(GameUtil::SetVisibleItem(m_pStylusPrompt.get(), false));
            m_PromptSequencer.AppendItem(
                new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S2Scene, &A5S2Scene::UnlockInput>, this));
        }

        // After 10 unlocked seconds the X is disabled and the treasure is awarded as if it had
        // been tapped.
        if (m_bXEnabled) {
            m_XTimer += step;
            if (m_XTimer >= kXTimeout) {
                DisableFinalTreasureSpot();
                m_QuestionManager.TreasureFound();
                m_bXEnabled = false;
            }
        }
    }

    // The crew updates after the question script; the manager's header says its arrival sets the
    // right-answer state.
    m_PromptSequencer.Update(dt);
    script.Update(dt);
    m_pCharacter->Update(dt);
    GrawCallbacks();
    CharCallbacks();
    bvfw::ActivityScene::Update(dt);
}

void A5S2Scene::StylusDown(bv::Vector2 position)
{
    GameActivityScene::StylusDown(position);
    // Any tap restarts the idle count, even while input is locked.
    m_IdleTimer = kReminderGap;
    if (IsInputLocked())
        return;

    // The first spot in list order whose animation passes the hit test wins.
    A5S2TreasureSpot* hit = nullptr;
    for (auto& spot : m_TreasureSpots) {
        if (spot->GetTileAnimation()->HitTest(position)) {
            hit = spot.get();
            break;
        }
    }
    // A clue is asked from its script on, until a right tap sends the crew
    // walking; from then until the next clue a tap is no answer.
    const bvfw::QuestionManager::eState state = m_QuestionManager.GetState();
    const bool asking = state == bvfw::QuestionManager::eSetupQuestion ||
                        state == bvfw::QuestionManager::eFeedbackWa || state == bvfw::QuestionManager::ePlayHint;
    if (hit != nullptr) {
        // Shows the hover pose; StylusUp and FeedbackWa return every spot to idle.
        hit->GetTileAnimation()->Hold(bv::HashString((std::string(hit->GetAnimName()) + "_Hover").c_str()));
        // Once three are found no spot is the asked one.
        const A5S2TreasureSpot* asked =
            m_iCorrectCollected < m_SeqTreasureList.size() ? m_SeqTreasureList[m_iCorrectCollected] : nullptr;
        // A right answer needs a question in progress and a spot that holds treasure and is the
        // one the sequence list asks for now. A treasure spot due later counts as wrong.
        if (asking && hit->GetHasTreasure() && hit == asked) {
            m_IdleTimer = kReminderGap;
            StopInactivitySequence();
            ClipSound::PlayNow("h_OROM_CorrectAnswerSfx_6", kEffectCategory);
            m_IdleTimer = kReminderGap;
            StopInactivitySequence();
            // WaitForAnswer stops taps from counting until the next clue. The crew walks to the
            // spot, or to the pixie-dust stand, and input stays locked until a script unlocks it.
            m_QuestionManager.SetState(bvfw::QuestionManager::eWaitForAnswer);
            m_pCharacter->SetSeek(true);
            m_pCharacter->SetTarget(hit);
            const bv::Vector3 end =
                hit->GetIsPixieDustLocation() ? BackgroundPoint("PixieDust_Stand") : hit->GetPosition();
            m_pCharacter->SetLineCoords(m_pCharacter->GetPosition(), end);
            LockInput();
        } else if (asking && !m_bXEnabled) {
            m_IdleTimer = kReminderGap;
            StopInactivitySequence();
            m_QuestionManager.SetState(bvfw::QuestionManager::eFeedbackWa);
        }
    }

    // The X is checked even when a spot was hit.
    if (m_bXEnabled && m_pXSpot->HitTest(position)) {
        DisableFinalTreasureSpot();
        m_QuestionManager.TreasureFound();
        ClipSound::PlayNow("L_OROM_MenuSelectSfx_6", kEffectCategory);
    } else if (hit == nullptr) {
        m_IdleTimer = kReminderGap;
        StopInactivitySequence();
        ClipSound::PlayNow("h_OROM_DeadClickSfx_6", kEffectCategory);
    }
}

void A5S2Scene::StylusUp(bv::Vector2)
{
    m_IdleTimer = kReminderGap;
    StopInactivitySequence();
    for (auto& spot : m_TreasureSpots)
        spot->GetTileAnimation()->Hold(bv::HashString((std::string(spot->GetAnimName()) + "_Idle").c_str()));
}

void A5S2Scene::PressedHint()
{
    m_IdleTimer = kReminderGap;
    StopInactivitySequence();
    // While the X waits, the hint button only resets the idle count.
    if (m_bXEnabled)
        return;
    GameActivityScene::PressedHint();
    m_QuestionManager.SetState(bvfw::QuestionManager::ePlayHint);
}

void A5S2Scene::StopInactivitySequence()
{
    // Returns unless the reminder flag is set; otherwise this would cut whatever script is
    // running.
    if (!m_bInactivitySequencePlaying)
        return;
    m_bInactivitySequencePlaying = false;
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
        sounds->Stop(kVoiceCategory);
    m_QuestionManager.GetSequencer().Interrupt();
    m_pCharacter->GetTileAnimation()->Play(kIdle);
}

void A5S2Scene::EnableFinalTreasureSpot()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // won is the collectible this round would win; the question manager calls this from a kept
    // item after the third find.
    const bv::u32 won = save->GetData_CurrentTreasure() + 1u;
    // Winning past 26 earns the achievement, with or without the extras.
    if (won > kLastBaseTreasure)
        if (GameSceneManager* scenes = GameSceneManager::Get())
            scenes->AwardAchievement(GameBadge::eAchievement14);
    const bool extra = save->GetData_ExtraTreasures();
    // When none remain, the X is skipped: the save is marked all-found and the all-won lines are
    // queued at once.
    if ((won > kLastBaseTreasure && !extra) || (won > kLastTreasure && extra)) {
        save->SetData_AllTreasuresFound(true);
        m_QuestionManager.TreasureFound();
        return;
    }
    m_QuestionManager.SeqPlayVO(m_Dialogue.m_XSpotShown);
    UnlockInput();
    m_bXEnabled = true;
    m_pXSpot->SetVisible(true);
    const A5S2TreasureSpot* last = m_pCharacter->GetTarget();
    // After a pixie-dust find, or with no target, the X sits by the tree. Otherwise it goes to the
    // X point matching the last spot's clue point, and any id past 3 falls back to point 0.
    if (last == nullptr || last->GetIsPixieDustLocation()) {
        m_pXSpot->SetPosition(BackgroundPoint("XPoint_Tree"));
    } else {
        static const char* const kXPoints[4] = {"XPoint_0", "XPoint_1", "XPoint_2", "XPoint_3"};
        bv::Vector3 points[4];
        for (bv::u32 k = 0; k < 4; ++k)
            points[k] = BackgroundPoint(kXPoints[k]);
        const bv::u32 k = last->GetBGPointID();
        m_pXSpot->SetPosition(points[k < 4 ? k : 0]);
    }
    m_pXSpot->SetDepth(bv::Fixed(3));
}

void A5S2Scene::DisableFinalTreasureSpot()
{
    // Locking input and clearing the flag keeps a second tap or the timeout from awarding the
    // treasure twice.
    LockInput();
    m_bXEnabled = false;
    m_pXSpot->Hold(bv::HashString("Highlight"));
}

void A5S2Scene::DisplayTreasureOverlay()
{
    m_pTreasureOverlay->SetVisible(true);
    ClipSound::PlayNow(m_Sfx.m_sTreasureOverlay.c_str(), kEffectCategory);
}

void A5S2Scene::HideTreasureOverlay()
{
    m_pTreasureOverlay->SetVisible(false);
}

void A5S2Scene::IncrementNextTreasure()
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // Queued last in TreasureFound and kept, so the save advances once per award.
    save->SetData_CurrentTreasure(save->GetData_CurrentTreasure() + 1u);
    save->SetData_NewRoomTreasure(true);
    save->SetData_NewTreasureNotice(true);
}

std::string A5S2Scene::PlayFeedback(bv::u32 parameter)
{
    // Maps an animation callback's parameter to a clip name. RemovePixieObj instead hides the
    // crew's current target and returns an empty name, and any unknown parameter also returns
    // empty.
    switch (parameter) {
    case bv::HashString("RemovePixieObj"):
        if (A5S2TreasureSpot* target = m_pCharacter->GetTarget())
            target->GetTileAnimation()->SetVisible(false);
        return std::string();
    case bv::HashString("QTTL0036"):
        return "QTTL0036";
    case bv::HashString("QTQN0044"):
        return "QTQN0044";
    case bv::HashString("QTQN0045"):
        return "QTQN0045";
    case bv::HashString("QTTV0029"):
        return "QTTV0029";
    case bv::HashString("DoubloonGrab"):
        return m_Sfx.m_sTinklingDrop;
    case bv::HashString("SFX_QuinFlies"):
        return m_Sfx.m_sQuinFlies;
    default:
        return std::string();
    }
}

void A5S2Scene::PlayCallback(bv::TileAnimation* animation, bv::u32 series, bv::u32 category)
{
    const bv::u32 parameter = animation->GetCallback(series);
    // A zero parameter means no callback is pending. A nonzero one is cleared before playing, so
    // it plays only once.
    if (parameter == 0)
        return;
    animation->ClearPendingCallback(series);
    const std::string clip = PlayFeedback(parameter);
    // Names of one character or none play nothing.
    if (clip.size() > 1)
        ClipSound::PlayNow(clip.c_str(), category);
}

void A5S2Scene::GrawCallbacks()
{
    // The villain raises only voice callbacks; the crew raises both series.
    PlayCallback(m_pGraw.get(), kSoundFxSeries, kVoiceCategory);
}

void A5S2Scene::CharCallbacks()
{
    bv::TileAnimation* character = m_pCharacter->GetTileAnimation();
    PlayCallback(character, kSoundFxSeries, kVoiceCategory);
    PlayCallback(character, kSfxSeries, kEffectCategory);
}

void A5S2Scene::CreateDottedLine(bv::Vector3 from, bv::Vector3 to)
{
    std::unique_ptr<bv::TileAnimation> line(new bv::TileAnimation(m_animDataMap.GetAnimData("A5S2_DottedLine")));
    line->SetAnchor(bv::HashString("Top"));
    // The length is measured in the x-y plane; z is ignored.
    const bv::Fixed length = bv::Vector2(from.x, from.y).separation(bv::Vector2(to.x, to.y));
    // The held frame is length × 100 / scale. With the scale at 320, a 160-unit line holds frame
    // 50.
    const bv::s32 frame = (length * bv::Fixed(100) / bv::Fixed(m_iDottedLineScale)).ToInt();
    line->Hold(kIdle, frame, line->GetHFlip(), line->GetVFlip());
    m_worldAnimationEngine.AddAnimation(line.get());
    line->SetPosition(from);
    line->SetDepth(bv::Fixed(6));
    const bv::Vector3 d = from - to;
    // 3754939 is 57.2958 in 16.16: radians to degrees.
    line->SetZRotation(bv::atan2(d.x, d.y) * bv::Fixed::FromRaw(3754939) + bv::Fixed(90));
    m_DottedLines.push_back(std::move(line));
}

void A5S2Scene::DisplayGoldDoubloon()
{
    // The doubloon appears at the crew's DoubloonAppear point in its current sequence.
    const bv::Vector3 at = m_pCharacter->GetTileAnimation()->GetPoint(bv::HashString("DoubloonAppear"), -1,
                                                                      bv::AnimInfo::kCurrentSequence);
    m_pGoldDoubloon->SetPosition(at);
    m_pGoldDoubloon->SetDepth(bv::Fixed(2));
    m_pGoldDoubloon->Play(kIdle);
    m_pGoldDoubloon->SetVisible(true);
}

void A5S2Scene::HideGoldDoubloon()
{
    m_pGoldDoubloon->SetVisible(false);
}

bv::u32 A5S2Scene::LayoutMap() const
{
    // The map puzzle only stores 1 to 3; anything else is laid out as the beach.
    return m_iMapId >= 1 && m_iMapId <= 3 ? bv::u32(m_iMapId) : 1u;
}

void A5S2Scene::LoadBackground()
{
    // Any earlier background is removed from the engine before it is replaced.
    if (m_pBackground)
        m_worldAnimationEngine.RemoveAnimation(m_pBackground.get());
    m_pBackground.reset(new bv::TileAnimation(m_animDataMap.GetAnimData(kBackgrounds[LayoutMap() - 1])));
    m_worldAnimationEngine.AddAnimation(m_pBackground.get());
    m_pBackground->SetPosition(bv::Vector2(bv::Fixed(0), bv::Fixed(0)));
    m_pBackground->SetDepth(bv::Fixed(8));
    m_pBackground->Hold(kIdle);
}

void A5S2Scene::ClearLayout()
{
    // The asked list is cleared before the spots it points into are freed.
    m_SeqTreasureList.clear();
    while (!m_TreasureSpots.empty())
        m_TreasureSpots.pop_back();
}

void A5S2Scene::PopulateMap()
{
    const bv::u32 map = LayoutMap();
    // The scene enum is cast straight from the map number.
    const A5S2BackgroundScenes::A5S2BGScenes scene = static_cast<A5S2BackgroundScenes::A5S2BGScenes>(map);

    bv::Vector3 points[kPlacedSpots];
    for (bv::u32 i = 0; i < kPlacedSpots; ++i)
        points[i] = m_pBackground->GetPoint(bv::HashString(kCluePoints[i]), -1, bv::AnimInfo::kCurrentSequence);

    // Clue i takes target line i of the map.
    const A5S2Dialogue::LineList& lines = m_Dialogue.TargetLines(map);
    bv::TileAnimData* clues = m_animDataMap.GetAnimData("A5S2_Clues");
    SpotList lookAlikes;
    const bv::u32 count = ClueCount(map);
    for (bv::u32 i = 0; i < count; ++i) {
        std::unique_ptr<A5S2TreasureSpot> spot(new A5S2TreasureSpot(scene, m_contextPool, clues));
        spot->Init();
        spot->SetAnimNameIndex(static_cast<unsigned short>(i));
        const char* name = spot->GetAnimName();
        spot->SetTolloTargetVO(*lines.items[i]);
        bv::TileAnimation* animation = spot->GetTileAnimation();
        animation->Hold(bv::HashString((std::string(name) + "_Idle").c_str()));
        animation->SetVisible(false);
        (IsLookAlike(map, name) ? lookAlikes : m_TreasureSpots).push_back(std::move(spot));
    }

    // Ordinary clues and look-alikes are shuffled apart. The look-alikes then go in at the
    // pixie-dust entry, so a look-alike always holds that entry and the rest follow it.
    RandShuffle(m_TreasureSpots);
    RandShuffle(lookAlikes);
    m_TreasureSpots.insert(m_TreasureSpots.begin() + kPixieDustEntry, std::make_move_iterator(lookAlikes.begin()),
                           std::make_move_iterator(lookAlikes.end()));

    // On the third map, half the time the bird's nest is dropped from the layout.
    if (map == 3 && bv::GameHost::GetRandomU32(2) != 0) {
        for (auto it = m_TreasureSpots.begin(); it != m_TreasureSpots.end(); ++it) {
            if (std::strcmp((*it)->GetAnimName(), "BirdsNest") == 0) {
                // Never placed: freed here rather than left behind unowned.
                m_TreasureSpots.erase(it);
                break;
            }
        }
    }

    bv::u32 found = 0;
    A5S2TreasureSpot* pixieDust = m_TreasureSpots[kPixieDustEntry].get();
    // With treasures to find, the pixie-dust spot always holds the first one.
    if (m_iTreasuresToFind != 0) {
        pixieDust->SetHasTreasure(true);
        m_SeqTreasureList.push_back(pixieDust);
        found = 1;
    }
    pixieDust->GetTileAnimation()->SetVisible(true);
    pixieDust->SetBGPointID(kPixieDustEntry);
    pixieDust->SetIsPixieDustLocation(true);
    pixieDust->SetPosition(points[kPixieDustEntry]);
    pixieDust->SetDepth(bv::Fixed(7));

    // The decoy: half the time the other look-alike takes one of the first
    // three clue points.
    if (OddDraw()) {
        const bv::u32 r = bv::GameHost::GetRandomU32(3);
        // r is 0 to 2, so the clue it swaps out moves to entry 5 and is not placed.
        std::swap(m_TreasureSpots[5], m_TreasureSpots[r]);
    }

    // Two of the four clue points get the other treasures; the force flag
    // makes sure the last points take what the first ones left.
    const bv::u32 toFind = m_iTreasuresToFind;
    bool force = false;
    for (bv::u32 k = 0; k < 4; ++k) {
        A5S2TreasureSpot* spot = m_TreasureSpots[k].get();
        spot->GetTileAnimation()->SetVisible(true);
        spot->SetPosition(points[k]);
        spot->SetDepth(bv::Fixed(7));
        spot->SetBGPointID(k);
        // Once enough treasures are found, the remaining points are shown but hold nothing.
        if (found >= toFind) {
            if (k == 1)
                force = false;
            continue;
        }
        // The draw is made even when the force flag already decides.
        const bool odd = OddDraw();
        // With three to find and one from the pixie dust: if points 0 and 1 both draw even, force
        // is true after point 1 (found 1), so point 2 takes a treasure (found 2). force stays true
        // (found ≤ 2), so point 3 takes the third.
        const bool treasure = k < 2 ? odd : (force || odd);
        if (treasure) {
            spot->SetHasTreasure(true);
            m_SeqTreasureList.push_back(spot);
            ++found;
        }
        if (k == 1)
            force = found <= 1;
        else if (k == 2)
            force = found <= 2;
    }

    // The asking order is random and independent of the point order.
    RandShuffle(m_SeqTreasureList);

    // Each map's look-alike lines are then matched to what was placed.
    if (map == 1)
        FixShipwreckVOLines();
    else if (map == 2)
        FixVellmoorJungleVOLines();
    else
        FixVellcrestVOLines();
}

void A5S2Scene::FixShipwreckVOLines()
{
    FixVOLines(1);
}

void A5S2Scene::FixVellmoorJungleVOLines()
{
    FixVOLines(2);
}

void A5S2Scene::FixVellcrestVOLines()
{
    FixVOLines(3);
}

void A5S2Scene::FixVOLines(bv::u32 map)
{
    const A5S2Dialogue::LineList& lines = m_Dialogue.TargetLines(map);
    const std::string& firstLine = *lines.items[kLinePairs[map - 1][0]];
    const std::string& secondLine = *lines.items[kLinePairs[map - 1][1]];
    const std::string(&row)[A5S2Dialogue::kLookAlikeSideCount] = m_Dialogue.m_LookAlike[map - 1];

    A5S2TreasureSpot* first = nullptr;
    A5S2TreasureSpot* second = nullptr;
    // Only placed entries count, so a look-alike left outside them is ignored.
    const size_t scan = std::min<size_t>(kPlacedSpots, m_TreasureSpots.size());
    for (size_t i = 0; i < scan; ++i) {
        const std::string line = m_TreasureSpots[i]->GetTolloTargetVO();
        if (line == firstLine)
            first = m_TreasureSpots[i].get();
        if (line == secondLine)
            second = m_TreasureSpots[i].get();
    }
    // When only one of the pair is placed, it gets its single-object line. When both are placed,
    // each switches to its other line on its own odd draw.
    if (first != nullptr) {
        if (second == nullptr)
            first->SetTolloTargetVO(row[A5S2Dialogue::kBesideFirst]);
        else if (OddDraw())
            first->SetTolloTargetVO(row[A5S2Dialogue::kOtherOfFirst]);
    }
    if (second != nullptr) {
        if (first == nullptr)
            second->SetTolloTargetVO(row[A5S2Dialogue::kBesideSecond]);
        else if (OddDraw())
            second->SetTolloTargetVO(row[A5S2Dialogue::kOtherOfSecond]);
    }
}

}  // namespace game
