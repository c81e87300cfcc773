/*
 * Runs the bubble-popping activity's screen: it builds the backdrop, Tollo, bugs, fog, tally and
 * stylus, then builds each question's bubbles from A3QuestionData, glides them in from the spawn
 * area, moves them, keeps them apart and floats them away once the question is done. The scene and
 * its A3QuestionManager share one sequencer, so voice lines, animations and scene callbacks run in
 * the order they are queued. Each frame does one of three things, chosen by m_bRising, then
 * m_bSpawning, else idling with collisions. After ten questions a 15-second bonus round re-spawns
 * popped bubbles. After the bonus round, the ending shows a tally of bonus pops and Graw's exit,
 * then finishes the scene.
 */
#include "common/activity/a3/A3Scene.h"

#include "common/ClipSound.h"
#include "common/GameBadge.h"
#include "common/GameSceneManager.h"
#include "common/activity/a3/BubbleObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/ExitReason.h"

#include <algorithm>

namespace game {

namespace {

// Sound categories of the title's configuration.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kBubbleCategory = 2;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kAmbientCategory = 12;

// Slots of the dialogue table the scene plays.
constexpr bv::u32 kSlotTallyRemark = 5;  // "QTTL0019"
constexpr bv::u32 kSlotGrawVisit = 14;   // "QTGW0014"
constexpr bv::u32 kSlotGrawEnd = 15;     // "QTGW0015"
constexpr bv::u32 kSlotTallyStart = 162; // "QTNA0153"
constexpr bv::u32 kSlotTallyEnd = 163;   // "QTNA0154"
constexpr bv::u32 kSlotTallyEndOne = 164; // "QTNA0154_b"
constexpr bv::u32 kSlotHint = 165;       // "QTNA0155"

constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kSoundFxSeries = bv::HashString("SoundFX");
// Pins the hash that Graw's callback series is read under, so the build fails if HashString ever
// yields a different value for this name.
static_assert(kSoundFxSeries == 72426796u, "callback series");
// The callback value PlayFeedback waits for before the ending can finish.
constexpr bv::u32 kGrawEndLine = bv::HashString("QTGW0015");
constexpr bv::u32 kBodyLayer = bv::HashString("Body");

/// The largest bubble's collision radius: bubbles are placed at least this
/// far inside their area.
constexpr bv::s32 kMargin = 29;
// In the bonus round, popped bubbles come back once more than 1000 ms have passed since the last
// batch, and the round lasts 15000 ms.
constexpr bv::u32 kRespawnPeriod = 1000;
constexpr bv::u32 kBonusTime = 15000;
// m_iIdleTime starts at 20000 and the question is repeated once it exceeds 30000, so the first
// repeat comes after just over 10 s of idling and later ones after just over 30 s.
constexpr bv::u32 kIdleStart = 20000;
constexpr bv::u32 kIdleReminder = 30000;
// Completed rises before the bonus round: the tenth switches the level to kBonusLevel.
constexpr bv::u32 kQuestionsBeforeBonus = 10;
// The tally has number clips and digit sequences up to 99.
constexpr bv::u32 kTallyMax = 99;
// Rising: 100 px/s with a millisecond counted as 65/65536 s, in raw units per ms.
constexpr bv::u32 kRiseRawPerMs = 6500;
// A rise ends only when every active bubble's y has gone down to -50 or less.
constexpr bv::Fixed kRiseTop = bv::Fixed(-50);

// Reads a named point of the animation's current sequence and drops its z.
bv::Vector2 PointOf(const bv::TileAnimation& animation, const char* name)
{
    const bv::Vector3 p = animation.GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
    return bv::Vector2(p.x, p.y);
}

}  // namespace

// Each entry is a dialogue slot and up to two Tollo moves played in order. GetWAVo and GetCAVo
// index these tables with the manager's shuffled choice, 0 to 3.
const A3Scene::TolloLine A3Scene::s_WrongAnswerLines[4] = {
    {13, {"Idle18Talk", nullptr}},  // "QTTL0035"
    {10, {"TwoArms", nullptr}},     // "QTTL0032"
    {11, {"LeanFwd", "Nod"}},       // "QTTL0033"
    {12, {"OneArm", nullptr}},      // "QTTL0034"
};
const A3Scene::TolloLine A3Scene::s_RightAnswerLines[4] = {
    {8, {"LeanBack", nullptr}},   // "QTTL0030"
    {6, {"TwoArms", nullptr}},    // "QTTL0022"
    {9, {"LeanFwd", nullptr}},    // "QTTL0031"
    {7, {"ArmsFront", nullptr}},  // "QTTL0029"
};

// The manager is built with this scene before the level is read, because the level may come from
// it.
A3Scene::A3Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_QuestionManager(this),
      m_iLevel(0),
      m_iSublevel(0),
      m_QuestionData(0, 0),
      m_HighlightSound(m_Sfx.m_sPixieDust, true),
      m_GrawPropSound("SFX_GrawPropLoop", true),
      m_AmbientSound("SFX_SwampAmbientLoop", true),
      m_iHighlightedBubble(kNoBubble),
      m_iBonusElapsed(0),
      m_iRespawnPeriod(kRespawnPeriod),
      m_iBonusRemaining(kBonusTime),
      m_iBonusPops(0),
      m_iQuestionCounter(0),
      m_iHintPresses(0),
      m_iIdleTime(kIdleStart),
      m_Speed(),
      m_bEnding(false),
      m_bHighlightShown(false),
      m_bRising(false),
      m_bSpawning(false),
      m_bBonusActive(false),
      m_bBonusDone(false),
      m_bGrawPending(false),
      m_bGrawVisited(false),
      m_bGrawLineHeard(false),
      m_PlayArea(),
      m_SpawnArea()
{
    // The ambient loop starts at construction and plays until the destructor's StopAll.
    m_GrawPropSound.SetLoop(true);
    m_AmbientSound.SetLoop(true);
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Play(&m_AmbientSound, kAmbientCategory, false);

    const bv::Settings* settings = bv::Settings::s_pSettings;
    // A nonzero debugLevel from settings replaces both the manager's level and its sub-level. With
    // no settings object, or a value of 0, the manager's pair is used.
    const bv::u32 debugLevel = settings != nullptr ? settings->GetU32Value("ZimbleVally Level") : 0u;
    if (debugLevel != 0) {
        m_iLevel = debugLevel;
        m_iSublevel = settings->GetU32Value("ZimbleVally SubLevel");
    } else {
        m_iLevel = m_QuestionManager.GetLevel();
        m_iSublevel = m_QuestionManager.GetSublevel();
    }

    // Without a main screen, centre keeps its default value and every centred animation is placed
    // there.
    bv::Vector2 centre;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        centre = bv::Vector2(bv::Fixed(screen->GetDeviceWidth() / 2), bv::Fixed(screen->GetDeviceHeight() / 2));

    // Depths used: background 44, ambients and gems 43, fog 41, Tollo, bugs and tally 1,
    // highlight, digits, stylus and Graw 0. Bubbles later take 3 and up, and pop bursts take 40.
    m_pBackground.reset(AddWorldAnimation("A3_Background", bv::Fixed(44)));
    m_pBackground->SetAnchor(kOrigin);
    m_pBackground->SetPosition(centre);
    m_pBackground->Hold(kIdle, 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());

    m_pAmbients.reset(AddWorldAnimation("A3_Ambients", bv::Fixed(43)));
    m_pAmbients->SetLoop(true);
    m_pAmbients->Play(bv::HashString("A1_BG3_Idle"));

    m_pGems.reset(AddWorldAnimation("A3_Gems", bv::Fixed(43)));
    m_pGems->SetLoop(true);
    m_pGems->Play(kIdle);

    m_pHighlight.reset(AddWorldAnimation("A3_PixieDust", bv::Fixed(0)));
    m_pHighlight->SetAnchor(kOrigin);
    m_pHighlight->SetLoop(true);
    m_pHighlight->Play(kIdle);

    m_pTollo.reset(AddWorldAnimation("A3_Tollo", bv::Fixed(1)));
    m_pTollo->SetAnchor(kOrigin);
    m_pTollo->SetPosition(centre);
    m_pTollo->SetLoop(true);
    m_pTollo->Play(kIdle);

    static const char* const kBugSets[3] = {"A3_BugsMid", "A3_Bugs", "A3_BugsSml"};
    static const char* const kBugPoints[3] = {"Bug0", "Bug1", "Bug2"};
    // Bugs do not loop, so each idle ends and Update picks a fresh random one.
    for (bv::u32 i = 0; i < 3; ++i) {
        m_pBugs[i].reset(AddWorldAnimation(kBugSets[i], bv::Fixed(1)));
        m_pBugs[i]->SetAnchor(kOrigin);
        m_pBugs[i]->SetPosition(PointOf(*m_pBackground, kBugPoints[i]));
        m_pBugs[i]->SetLoop(false);
        PlayBugIdle(i);
    }

    // Hides the highlight and sets the highlighted index to kNoBubble before any bubble exists.
    UnHighlightBubble();

    m_pFog.reset(AddWorldAnimation("A3_BonusRoundFog", bv::Fixed(41)));
    m_pFog->SetAnchor(kOrigin);
    m_pFog->SetPosition(centre);
    m_pFog->SetLoop(true);
    m_pFog->Play(kIdle);
    // The fog starts with its body layer fully transparent. CorrectAnswer sets it back to 0 on
    // each bonus pop.
    m_pFog->SetLayerAlpha(kBodyLayer, bv::Fixed());

    m_pTally.reset(AddWorldAnimation("A3_SpinningTally", bv::Fixed(1)));
    m_pTally->SetAnchor(kOrigin);
    m_pTally->SetPosition(centre);
    m_pTally->SetLoop(false);
    m_pTally->Play(kIdle);
    // The tally stays hidden until RunEnding shows it.
    m_pTally->SetVisible(false);

    m_pTallyLeft.reset(AddWorldAnimation("A3_SpinningTally", bv::Fixed(0)));
    m_pTallyLeft->SetAnchor(kOrigin);
    m_pTallyLeft->SetPosition(PointOf(*m_pTally, "left"));
    m_pTallyLeft->Hold(kIdle);

    m_pTallyRight.reset(AddWorldAnimation("A3_SpinningTally", bv::Fixed(0)));
    m_pTallyRight->SetAnchor(kOrigin);
    m_pTallyRight->SetPosition(PointOf(*m_pTally, "right"));
    m_pTallyRight->Hold(kIdle);

    m_pStylus.reset(AddWorldAnimation("Stylus", bv::Fixed(0)));
    m_pStylus->SetAnchor(kOrigin);
    m_pStylus->SetAnchorEnabled(true);
    m_pStylus->SetPosition(StylusPromptCorner());
    m_pStylus->SetVisible(false);

    // The play and spawn rectangles come from the background's marker points, truncated to whole
    // pixels. Placement and edge collisions work from these bounds.
    const bv::Vector2 playMin = PointOf(*m_pBackground, "MIN");
    const bv::Vector2 playMax = PointOf(*m_pBackground, "MAX");
    const bv::Vector2 spawnMin = PointOf(*m_pBackground, "SpawnMIN");
    const bv::Vector2 spawnMax = PointOf(*m_pBackground, "SpawnMAX");
    m_PlayArea = Area{playMin.x.ToInt(), playMax.x.ToInt(), playMin.y.ToInt(), playMax.y.ToInt()};
    m_SpawnArea = Area{spawnMin.x.ToInt(), spawnMax.x.ToInt(), spawnMin.y.ToInt(), spawnMax.y.ToInt()};

    // The first question's bubbles are not built here. IntroOver runs LoadAnims only when the
    // sequencer reaches this item, after anything already queued.
    m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A3Scene, bool, &A3Scene::IntroOver>, this, true));
}

A3Scene::~A3Scene()
{
    // The script's items point at the scene's animations and call its members.
    m_QuestionManager.GetSequencer().Empty();
    // Sounds are stopped before the animations they accompany are removed.
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance) {
        sounds->StopAll();
        sounds->StopBackgroundMusic();
    }
    // Bubble animations are removed first. The scene's own animations follow, Graw's included,
    // even if UnLoadGrawAnim already took it out.
    UnloadAnims();
    RemoveAnimation(m_pBackground);
    RemoveAnimation(m_pAmbients);
    RemoveAnimation(m_pGems);
    RemoveAnimation(m_pHighlight);
    RemoveAnimation(m_pTollo);
    for (auto& bug : m_pBugs)
        RemoveAnimation(bug);
    RemoveAnimation(m_pFog);
    RemoveAnimation(m_pTally);
    RemoveAnimation(m_pTallyLeft);
    RemoveAnimation(m_pTallyRight);
    RemoveAnimation(m_pStylus);
    RemoveAnimation(m_pGraw);
    for (auto& popped : m_PoppedAnims)
        RemoveAnimation(popped);
    m_PoppedAnims.clear();
}

void A3Scene::QueueVo(const std::string& clip, bool noWait)
{
    // Voice lines all go through the shared sequencer. With noWait set, the next queued item does
    // not wait for the clip to finish.
    m_QuestionManager.SeqStreamingSound(clip, noWait, kVoiceCategory);
}

void A3Scene::QueueQuestionClips()
{
    // Queues the question's lines in their stored order, each waiting for the one before.
    for (const std::string& clip : m_QuestionData.m_vVoiceOvers)
        QueueVo(clip, false);
}

// ---------------------------------------------------------------------------
// The frame

void A3Scene::Update(bv::u32 dt)
{
    // While paused, nothing advances: not the sequencer, the bubbles or any timer.
    if (IsPaused())
        return;

    // The sequencer runs first, so flags its callbacks change this frame are seen by the rest of
    // this frame.
    m_QuestionManager.GetSequencer().Update(dt);
    GameActivityScene::Update(dt);

    PromptStylusOnDPad(m_QuestionManager.GetSequencer(), m_pStylus.get(), false);

    // The speed is truncated to whole units. Levels other than 2, 3 and the bonus level get 0, so
    // their bubbles do not drift.
    const bv::u32 speed = bv::u32(m_Speed.ToInt());
    // During a rise, UpdateRise moves the bubbles instead of Move.
    if (!m_bRising)
        for (auto& bubble : m_Bubbles)
            if (bubble->IsActive())
                bubble->Move(dt, speed);

    for (bv::u32 i = 0; i < 3; ++i)
        if (m_pBugs[i]->IsAnimEnded())
            PlayBugIdle(i);

    // When UpdateRise finishes a rise it returns true, and this frame skips the bonus, ending and
    // pop-cleanup steps, because the bubble list may just have been rebuilt.
    if (m_bRising) {
        if (UpdateRise(dt))
            return;
    } else if (m_bSpawning) {
        UpdateSpawn();
    } else {
        UpdateIdle(dt);
        // Collisions run only from level 2 up and only while bubbles are neither spawning nor
        // rising.
        if (m_iLevel >= 2)
            UpdateCollisions();
    }

    if (m_bBonusActive)
        UpdateBonusRound(dt);
    if (m_bEnding)
        UpdateEnding();
    UpdatePoppedAndHighlight();
}

void A3Scene::UpdateIdle(bv::u32 dt)
{
    // See kIdleStart. Hints, answers, rises, Graw and the ending reset this counter to 0.
    m_iIdleTime += dt;
    if (m_iIdleTime > kIdleReminder) {
        m_iIdleTime = 0;
        QueueQuestionClips();
    }
}

void A3Scene::PlayBugIdle(bv::u32 i)
{
    static const char* const kIdles[3] = {"Idle0", "Idle1", "Idle2"};
    // Picks one of the three idle names with GetRandomU32(3).
    m_pBugs[i]->Play(bv::HashString(kIdles[bv::GameHost::GetRandomU32(3)]));
}

// ---------------------------------------------------------------------------
// Input

void A3Scene::StylusDown(bv::Vector2 position)
{
    GameActivityScene::StylusDown(position);
    // The base class sees the tap first, then the manager judges it.
    m_QuestionManager.StylusDown(position);
}

void A3Scene::PressedHint()
{
    // Every press counts as activity, even one that is then ignored.
    m_iIdleTime = 0;
    // The answered question's bubbles rising away take no hint either.
    if (!m_QuestionManager.GetSequencer().IsEmpty() || m_bEnding || m_bBonusDone || m_bRising)
        return;
    // The hint cost and base handling happen before the press count decides what the hint shows.
    m_QuestionManager.PlayHint();
    GameActivityScene::PressedHint();

    // Example: the first press of a question repeats its lines. The second and every later press,
    // outside the bonus round, highlight a bubble and play the hint line.
    ++m_iHintPresses;
    if (m_iHintPresses == 1) {
        QueueQuestionClips();
        return;
    }
    // In the bonus round, presses after the first only play the hint, with no highlight.
    if (m_bBonusActive)
        return;

    // By position for the ordinal questions, else the first bubble that looks
    // right. No such bubble: no highlight and no hint line.
    bv::u32 index = kNoBubble;
    // For level 2 sub-level 3, m_iNumber is used directly as the bubble index. A number at or
    // above the bubble count finds nothing.
    if (m_iLevel == 2 && m_iSublevel == 3) {
        if (m_QuestionData.m_iNumber < GetBubbleCount())
            index = m_QuestionData.m_iNumber;
    } else {
        for (bv::u32 i = 0; i < GetBubbleCount(); ++i)
            if (m_Bubbles[i]->GetDescription() == m_QuestionData.m_CorrectAnswer) {
                index = i;
                break;
            }
    }
    if (index == kNoBubble)
        return;
    // The index is set now, but the highlight appears only when the sequencer reaches
    // HighlightBubble, and the hint line plays after it.
    m_iHighlightedBubble = index;
    m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bv::u32>(
        &bvfw::ClassFuncWithParam<A3Scene, bv::u32, &A3Scene::HighlightBubble>, this, index));
    QueueVo(m_Dialogue.GetVo(kSlotHint), false);
}

void A3Scene::HighlightBubble(bv::u32)
{
    // The parameter is unused: UpdatePoppedAndHighlight places the dust on m_iHighlightedBubble
    // every frame.
    m_bHighlightShown = true;
    m_pHighlight->SetVisible(true);
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Play(&m_HighlightSound, kEffectCategory, false);
}

void A3Scene::UnHighlightBubble()
{
    // Stopping the whole effect category also stops any other sound playing in it.
    m_iHighlightedBubble = kNoBubble;
    m_pHighlight->SetVisible(false);
    m_bHighlightShown = false;
    m_HighlightSound.Stop();
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Stop(kEffectCategory);
}

// ---------------------------------------------------------------------------
// What the question manager calls

BubbleObject* A3Scene::GetObject(bv::u32 index)
{
    // No range check here: callers must pass an index below GetBubbleCount.
    return m_Bubbles[index].get();
}

void A3Scene::SpawnBubbles()
{
    // Only raises the flag. UpdateSpawn does the work on the following frames.
    m_bSpawning = true;
}

void A3Scene::RiseBubbles()
{
    // The counter counts finished rises, so 4 means the fifth question is rising. Graw comes then
    // on a coin flip, or else on the sixth. m_bGrawVisited keeps it to a single visit.
    if (m_iQuestionCounter == 4) {
        if (bv::GameHost::GetRandomU32(2) == 0) {
            m_bGrawPending = true;
            m_bGrawVisited = true;
        }
    } else if (!m_bGrawVisited && m_iQuestionCounter == 5) {
        m_bGrawPending = true;
        m_bGrawVisited = true;
    }
    // From here Update stops Move and collisions and runs UpdateRise instead.
    m_bRising = true;
}

void A3Scene::TolloIdle()
{
    // Ends a queued line by turning looping back on and returning Tollo to Idle.
    m_pTollo->SetLoop(true);
    m_pTollo->Play(kIdle);
}

std::string A3Scene::GetWAVo()
{
    // A choice above 3 comes from a short order. It queues nothing and returns an empty string.
    const bv::u32 choice = m_QuestionManager.NextWaVoChoice();
    return choice <= 3 ? QueueTolloLine(s_WrongAnswerLines[choice]) : std::string();
}

std::string A3Scene::GetCAVo()
{
    const bv::u32 choice = m_QuestionManager.NextCaVoChoice();
    return choice <= 3 ? QueueTolloLine(s_RightAnswerLines[choice]) : std::string();
}

std::string A3Scene::QueueTolloLine(const TolloLine& line)
{
    // The clip is queued with noWait, so Tollo's moves play alongside it. Looping is turned off
    // before the moves are queued, and TolloIdle, queued last, turns it back on. The clip name is
    // returned to the caller.
    const std::string& clip = m_Dialogue.GetVo(line.slot);
    QueueVo(clip, true);
    m_pTollo->SetLoop(false);
    for (const char* move : line.moves)
        if (move != nullptr)
            m_QuestionManager.SeqAnim(m_pTollo.get(), bv::HashString(move), false);
    m_QuestionManager.SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A3Scene, &A3Scene::TolloIdle>, this));
    return clip;
}

// ---------------------------------------------------------------------------
// Graw

void A3Scene::LoadGrawAnim(bool visit)
{
    // Any earlier Graw animation is removed first.
    m_iIdleTime = 0;
    // Never two villains in the engine.
    RemoveAnimation(m_pGraw);
    m_pGraw.reset(AddWorldAnimation("A3_Graw", bv::Fixed(0)));
    m_pGraw->SetAnchor(kOrigin);
    m_pGraw->SetVisible(true);
    m_pGraw->SetPosition(bv::Vector2());
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Play(&m_GrawPropSound, kBubbleCategory, false);
    // Clearing the flag makes the manager say the question's lines again after the visit.
    m_QuestionManager.SetQuestionAsked(false);

    // Visit order: hold FlyIn's first frame, play FlyIn, then Hover with the visit line, then
    // FlyOut, then UnLoadGrawAnim. Each step queues the next when the sequencer reaches it.
    if (visit) {
        m_pGraw->Hold(bv::HashString("FlyIn"));
        m_QuestionManager.SeqAnim(m_pGraw.get(), bv::HashString("FlyIn"), false);
        m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
            &bvfw::ClassFuncWithParam<A3Scene, bool, &A3Scene::GrawHelperFunction>, this, true));
    } else {
        // End order: hide the tally pieces, hold EndOfGame, and play it when the sequencer gets
        // there. UpdateEnding then waits for its callback.
        m_bEnding = true;
        m_pTally->SetVisible(false);
        m_pTallyLeft->SetVisible(false);
        m_pTallyRight->SetVisible(false);
        m_pTally->SetLoop(false);
        m_pGraw->Hold(bv::HashString("EndOfGame"));
        m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
            &bvfw::ClassFuncWithParam<A3Scene, bool, &A3Scene::GrawEndHelperFunction>, this, true));
    }
}

void A3Scene::GrawHelperFunction(bool)
{
    // Queued after FlyIn, so it runs only once the fly-in has played.
    m_pGraw->Play(bv::HashString("Hover"));
    QueueVo(m_Dialogue.GetVo(kSlotGrawVisit), false);
    m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A3Scene, bool, &A3Scene::GrawHelper2Function>, this, true));
}

void A3Scene::GrawHelper2Function(bool)
{
    // With looping off, FlyOut plays once before UnLoadGrawAnim runs.
    m_pGraw->SetLoop(false);
    m_QuestionManager.SeqAnim(m_pGraw.get(), bv::HashString("FlyOut"), false);
    m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A3Scene, bool, &A3Scene::UnLoadGrawAnim>, this, true));
}

void A3Scene::UnLoadGrawAnim(bool)
{
    // Clearing the pending flag lets UpdateRise finish the rise that was held for the visit.
    RemoveAnimation(m_pGraw);
    m_bGrawPending = false;
    // Ends the propeller loop.
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Stop(kBubbleCategory);
}

void A3Scene::GrawEndHelperFunction(bool)
{
    // Plays the held end sequence. Its SoundFX callback carries kGrawEndLine, which UpdateEnding
    // watches for.
    m_pGraw->Play(bv::HashString("EndOfGame"));
}

// ---------------------------------------------------------------------------
// The end

void A3Scene::RunEnding()
{
    // The bonus count is handed on before the bubbles are unloaded, even when it is 0.
    if (GameSceneManager* scenes = GameSceneManager::Get())
        scenes->SetActivityBonus(m_iBonusPops);
    UnloadAnims();

    if (m_iBonusPops != 0) {
        m_pTally->SetVisible(true);
        m_pTally->Play(bv::HashString("on"));
        QueueVo(m_Dialogue.GetVo(kSlotTallyStart), false);
        m_QuestionManager.SeqFunction(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A3Scene, &A3Scene::SetTallyNumbers>, this));
        // The spoken number is capped at 99 like the digits. Example: 120 pops are spoken and
        // shown as 99.
        QueueVo(m_QuestionData.GetVoFromNumber(std::min(m_iBonusPops, kTallyMax), false), false);
        // This chooses by the uncapped count: exactly 1 pop gets the singular slot 164, and any
        // other count gets 163.
        QueueVo(m_Dialogue.GetVo(m_iBonusPops == 1 ? kSlotTallyEndOne : kSlotTallyEnd), false);
        // The remark is queued with noWait, so Tollo's nod starts with it.
        QueueVo(m_Dialogue.GetVo(kSlotTallyRemark), true);
        m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
            &bvfw::ClassFuncWithParam<bv::TileAnimation, bool, &bv::TileAnimation::SetLoop>, m_pTollo.get(), false));
        m_QuestionManager.SeqAnim(m_pTollo.get(), bv::HashString("Nod"), false);
        m_QuestionManager.SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A3Scene, &A3Scene::TolloIdle>, this));
        m_QuestionManager.SeqFunction(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A3Scene, &A3Scene::RemoveTallyNumbers>, this));
        m_QuestionManager.SeqAnim(m_pTally.get(), bv::HashString("off"), false);
    }
    // Queued last, with or without a tally, so Graw's end always follows.
    m_QuestionManager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<A3Scene, bool, &A3Scene::LoadGrawAnim>, this, false));
}

void A3Scene::SetTallyNumbers()
{
    static const char* const kNumbers[10] = {"Number0", "Number1", "Number2", "Number3", "Number4",
                                             "Number5", "Number6", "Number7", "Number8", "Number9"};
    // Example: 7 pops hold Number0 and Number7; 45 hold Number4 and Number5.
    const bv::u32 shown = std::min(m_iBonusPops, kTallyMax);
    m_pTally->Play(bv::HashString("score"));
    m_pTallyLeft->Hold(bv::HashString(kNumbers[shown / 10]));
    m_pTallyRight->Hold(bv::HashString(kNumbers[shown % 10]));
}

void A3Scene::RemoveTallyNumbers()
{
    // Only the digits are hidden. The tally's own off sequence follows them in the queue.
    m_pTallyLeft->SetVisible(false);
    m_pTallyRight->SetVisible(false);
}

void A3Scene::UpdateEnding()
{
    // The ending suppresses idle reminders every frame.
    m_iIdleTime = 0;
    if (m_pGraw) {
        // A nonzero callback value is cleared before it is handled, so each one is handled once.
        const bv::u32 value = m_pGraw->GetCallback(kSoundFxSeries);
        if (value != 0) {
            m_pGraw->ClearPendingCallback(kSoundFxSeries);
            PlayFeedback(value);
        }
    }
    // The scene finishes only after the end line has been queued and every queued item has run.
    // Until then this returns every frame.
    if (!m_bGrawLineHeard || !m_QuestionManager.GetSequencer().IsEmpty())
        return;
    m_bEnding = false;
    // When GetCaRun or GetWaRun exceeds 9, the badge is awarded and the round count is raised to
    // 2. Example: a count of 0 makes two calls and a count of 1 makes one.
    if (m_QuestionManager.GetCaRun() > 9 || m_QuestionManager.GetWaRun() > 9) {
        if (GameSceneManager* scenes = GameSceneManager::Get())
            scenes->AwardBadge(GameBadge::eBadge23);
        // Brings the round count to 2; a count already at 2 or more (a
        // damaged record) gets no call rather than billions of them.
        for (bv::u32 round = m_QuestionManager.GetRoundCount(); round < 2; ++round)
            m_QuestionManager.RoundComplete();
    } else {
        // Otherwise exactly one round is recorded.
        m_QuestionManager.RoundComplete();
    }
    // DoneScene comes last, after the rounds are recorded.
    if (bvfw::SceneManager::sm_pInstance != nullptr)
        bvfw::SceneManager::sm_pInstance->DoneScene(bvfw::ExitReason::eDone);
}

void A3Scene::PlayFeedback(bv::u32 value)
{
    // Any other callback value is ignored, and the ending keeps waiting.
    if (value != kGrawEndLine)
        return;
    m_bGrawLineHeard = true;
    QueueVo(m_Dialogue.GetVo(kSlotGrawEnd), false);
}

// ---------------------------------------------------------------------------
// The bubble field

std::string A3Scene::GetAnimColourString(bv::u32 colour)
{
    return BubbleObject::GetAnimBGFromColour(colour);
}

bv::Vector2 A3Scene::FindBestPosition(bv::u32 index)
{
    // Returns the bubble's current position; nothing is searched.
    return GetObject(index)->GetPosition();
}

bv::s32 A3Scene::RandomRange(bv::s32 a, bv::s32 b)
{
    return bv::GameHost::GetRandomS32(a, b);
}

void A3Scene::DrawPlacement(bv::u32 column, bv::u32 w, bv::u32 ws, bool byColumn, bv::Vector2& start,
                            bv::Vector2& target)
{
    // Column edges are unsigned sums, as the column widths are.
    const auto edge = [](bv::s32 origin, bv::u32 width, bv::u32 i) { return bv::s32(bv::u32(origin) + width * i); };

    // startX is drawn even when byColumn replaces it, so each placement makes the same number of
    // random draws.
    bv::s32 startX = RandomRange(m_SpawnArea.minX + kMargin, m_SpawnArea.maxX - kMargin);
    const bv::s32 startY = RandomRange(m_SpawnArea.minY + kMargin, m_SpawnArea.maxY - kMargin);
    // Column edges: with spawn minX 0 and ws 100, column 2 starts between 229 and 271.
    if (byColumn)
        startX = RandomRange(edge(m_SpawnArea.minX, ws, column) + kMargin,
                             edge(m_SpawnArea.minX, ws, column + 1) - kMargin);
    // A column narrower than two margins still keeps the bubble on screen.
    const bv::s32 targetX = std::max(
        RandomRange(edge(m_PlayArea.minX, w, column) + kMargin, edge(m_PlayArea.minX, w, column + 1) - kMargin),
        kMargin);
    // Y is drawn over the whole inset height, whatever the column.
    const bv::s32 targetY = RandomRange(m_PlayArea.minY + kMargin, m_PlayArea.maxY - kMargin);
    start = bv::Vector2(bv::Fixed(startX), bv::Fixed(startY));
    target = bv::Vector2(bv::Fixed(targetX), bv::Fixed(targetY));
}

void A3Scene::StartGlide(BubbleObject& bubble, bv::Vector2 start, bv::Vector2 target)
{
    // The glide's Spawn argument is the start-to-target separation divided by 3. Example: a
    // 150-pixel glide gives 50. The position is set after Spawn, so the bubble starts at start.
    bubble.Spawn(target, bv::u32((start.separation(target) / bv::Fixed(3.0)).ToInt()));
    bubble.SetPosition(start);
    bubble.SetLastFreePosition(start);
}

void A3Scene::IntroOver(bool)
{
    // The parameter is unused; it only fits the queued-callback signature.
    LoadAnims();
}

void A3Scene::LoadAnims()
{
    // Entering the bonus level turns the bonus round on before its data is built.
    if (m_iLevel == kBonusLevel)
        m_bBonusActive = true;
    // The record is rebuilt for every question, including a repeat of the same level pair.
    m_QuestionData = A3QuestionData(m_iLevel, m_iSublevel);
    // Hint presses count per question: a wrong answer carries none over.
    m_iHintPresses = 0;

    std::vector<A3TypeData>& looks = m_QuestionData.m_vBubbles;
    const bv::u32 n = bv::u32(looks.size());
    // The looks are redrawn through a list of their indices 0 to n-1 before placement, so
    // positions and depths change between questions.
    bv::RandomExhaustiveList<unsigned int> order;
    for (bv::u32 i = 0; i < n; ++i)
        order.Add(i);
    order.Finalize();
    std::vector<A3TypeData> shuffled;
    shuffled.reserve(n);
    for (bv::u32 i = 0; i < n; ++i)
        shuffled.push_back(looks[order.GetNext()]);
    looks = shuffled;

    // A record without bubbles (a level pair outside the table) has no columns.
    const bool byColumn = m_QuestionData.m_iLoggingId == 23;
    // Play and spawn widths are split into n equal columns. Example: a 400-wide play area with 4
    // bubbles gives w = 100.
    const bv::u32 w = n != 0 ? bv::u32(m_PlayArea.maxX - m_PlayArea.minX) / n : 0u;
    const bv::u32 ws = n != 0 ? bv::u32(m_SpawnArea.maxX - m_SpawnArea.minX) / n : 0u;
    for (bv::u32 i = 0; i < n; ++i) {
        const A3TypeData look = looks[i];
        bv::Vector2 start;
        bv::Vector2 target;
        DrawPlacement(i, w, ws, byColumn, start, target);

        bv::TileAnimation* background = new bv::TileAnimation(
            m_animDataMap.GetAnimData(("A3_Bubble_" + GetAnimColourString(look.m_eColour)).c_str()));
        bv::TileAnimation* content = new bv::TileAnimation(m_animDataMap.GetAnimData("A3_BubbleAssets"));
        m_Bubbles.emplace_back(new BubbleObject(background, content, look));
        BubbleObject& bubble = *m_Bubbles.back();

        background->SetAnchor(kOrigin);
        StartGlide(bubble, start, target);
        background->SetVisible(true);
        m_worldAnimationEngine.AddAnimation(background);
        content->SetAnchor(kOrigin);
        // Each bubble has its own pair of depths, the content just in front.
        background->SetDepth(bv::Fixed(2 * (i + 2)));
        // Example: bubble 0 gets depths 4 and 3, and bubble 1 gets 6 and 5, so no two bubbles
        // share a depth.
        content->SetDepth(bv::Fixed(2 * i + 3));
        content->SetVisible(false);
        m_worldAnimationEngine.AddAnimation(content);
        // Scaling comes last, after both animations are in the engine.
        bubble.Scale(look.m_eSize);
    }

    // Level 2 moves at speed 20, level 3 at 30 and the bonus level at 25. Other levels stay still.
    switch (m_iLevel) {
    case 2: m_Speed = bv::Fixed(20); break;
    case 3: m_Speed = bv::Fixed(30); break;
    case kBonusLevel: m_Speed = bv::Fixed(25); break;
    default: m_Speed = bv::Fixed(); break;
    }

    // eSetup holds taps off until UpdateSpawn, or UpdateBonusRound, moves the manager on to
    // eWaitForAnswer.
    m_QuestionManager.SetState(bvfw::QuestionManager::eSetup);
    ClipSound::PlayNow(m_Sfx.m_sBubblesFloatUp.c_str(), kBubbleCategory);
}

void A3Scene::UnloadAnims()
{
    // For each bubble, both animations leave the engine before the bubble object is destroyed.
    for (auto it = m_Bubbles.rbegin(); it != m_Bubbles.rend(); ++it) {
        m_worldAnimationEngine.RemoveAnimation((*it)->GetBackground());
        m_worldAnimationEngine.RemoveAnimation((*it)->GetContent());
        it->reset();
    }
    m_Bubbles.clear();
    // The highlighted index no longer refers to a live bubble, so it is cleared here.
    UnHighlightBubble();
}

void A3Scene::UpdateSpawn()
{
    // The bonus step completes the bonus round's spawns.
    if (m_bBonusActive) {
        // UpdateBonusRound sets up the bonus round's arriving bubbles.
        m_bSpawning = false;
        return;
    }
    // Level 1 and level 2 sub-level 3 set up their bubbles with false, and all other levels with
    // true.
    const bool hover = m_iLevel == 1 || (m_iLevel == 2 && m_iSublevel == 3);
    bool done = true;
    for (auto& bubble : m_Bubbles) {
        bv::TileAnimation* background = bubble->GetBackground();
        // Bubbles that are already in place, and hidden ones, no longer hold the spawn open.
        if ((!bubble->IsSpawning() && bubble->IsActive()) || !background->IsVisible())
            continue;
        // A gliding bubble is set up again each time its sequence ends, until
        // it arrives.
        if (background->IsAnimEnded()) {
            // The first bubble to arrive moves the manager from eSetup to eWaitForAnswer, so taps
            // are taken before the rest have arrived.
            bubble->Setup(!hover);
            if (m_QuestionManager.GetState() == bvfw::QuestionManager::eSetup)
                m_QuestionManager.SetState(bvfw::QuestionManager::eWaitForAnswer);
        }
        // A bubble set up this frame still counts as unfinished, so spawning ends on a later frame
        // at the earliest.
        done = false;
    }
    if (done)
        m_bSpawning = false;
}

void A3Scene::UpdateCollisions()
{
    // The bubble count is read once. Nothing in this loop adds or removes bubbles.
    const bv::u32 n = GetBubbleCount();
    // The ordinal questions keep their bubbles in their columns: edges only.
    const bool pairs = !(m_iLevel == 2 && m_iSublevel == 3);
    for (bv::u32 i = 0; i < n; ++i) {
        BubbleObject& a = *m_Bubbles[i];
        if (!a.IsActive() || a.IsSpawning())
            continue;
        // Example: with minX 0 and a collision radius of 20, r is 21. A bubble at x 15 gets normal
        // (-1, 0) and is put back at x 21.
        const bv::s32 r = a.GetCollisionRadius() + 1;
        const bv::Vector2 p = a.GetPosition();

        // Only one edge is handled per frame, tested left, right, top and then bottom. A corner is
        // settled over two frames.
        bool edge = true;
        if (p.x < bv::Fixed(m_PlayArea.minX + r)) {
            a.Collide(bv::Vector2(bv::Fixed(-1), bv::Fixed()), BubbleObject::kNoPartner);
            a.SetPosition(bv::Vector2(bv::Fixed(m_PlayArea.minX + r), a.GetPosition().y));
        } else if (p.x > bv::Fixed(m_PlayArea.maxX - r)) {
            a.Collide(bv::Vector2(bv::Fixed(1), bv::Fixed()), BubbleObject::kNoPartner);
            a.SetPosition(bv::Vector2(bv::Fixed(m_PlayArea.maxX - r), a.GetPosition().y));
        } else if (p.y < bv::Fixed(m_PlayArea.minY + r)) {
            a.Collide(bv::Vector2(bv::Fixed(), bv::Fixed(-1)), BubbleObject::kNoPartner);
            a.SetPosition(bv::Vector2(a.GetPosition().x, bv::Fixed(m_PlayArea.minY + r)));
        } else if (p.y > bv::Fixed(m_PlayArea.maxY - r)) {
            a.Collide(bv::Vector2(bv::Fixed(), bv::Fixed(1)), BubbleObject::kNoPartner);
            a.SetPosition(bv::Vector2(a.GetPosition().x, bv::Fixed(m_PlayArea.maxY - r)));
        } else {
            edge = false;
        }
        // A bubble that met an edge starts no pair tests of its own this frame.
        if (edge || !pairs)
            continue;

        // Each pair is tested once, from its lower index.
        for (bv::u32 j = i + 1; j < n; ++j) {
            BubbleObject& b = *m_Bubbles[j];
            if (!b.IsActive() || b.IsSpawning())
                continue;
            // r carries this bubble's extra pixel only: the test is not symmetric.
            const bv::Fixed reach = bv::Fixed(r + b.GetCollisionRadius());
            bv::Vector2 d = a.GetPosition() - b.GetPosition();
            const bv::Fixed length = d.magnitude();
            if (!(length < reach))
                continue;
            // Example: radii 20 and 20 give a reach of 41 (r counts 21). At a distance of 35 the
            // overlap is 6, and each bubble moves about 3 along the line between them.
            const bv::Fixed overlap = reach - length;
            bv::Vector2 unit = d;
            d.safeNormalize(unit);
            const bv::Vector2 push = unit * overlap;
            const bv::Vector2 pull = -unit * overlap;
            a.SetPosition(a.GetPosition() + bv::Vector2(bv::Fixed::FromRaw(push.x.raw >> 1),
                                                        bv::Fixed::FromRaw(push.y.raw >> 1)));
            b.SetPosition(b.GetPosition() + bv::Vector2(bv::Fixed::FromRaw(pull.x.raw >> 1),
                                                        bv::Fixed::FromRaw(pull.y.raw >> 1)));
            // Each normal points toward what was hit, as with the edges, and names the partner's
            // index.
            a.Collide(-unit, j);
            b.Collide(unit, i);
        }
    }
}

bool A3Scene::UpdateRise(bv::u32 dt)
{
    m_iIdleTime = 0;
    // At 6500 raw units per ms, a 16 ms frame lifts each bubble by 104000 raw units, about 1.6
    // pixels.
    const bv::Fixed rise = bv::Fixed::FromRaw(bv::s32(dt * kRiseRawPerMs));
    bool allAbove = true;
    for (auto& bubble : m_Bubbles) {
        if (!bubble->IsActive())
            continue;
        const bv::Vector2 p = bubble->GetPosition();
        bubble->SetPosition(bv::Vector2(p.x, p.y - rise));
        // One active bubble still below -50 keeps the whole rise going.
        if (bubble->GetPosition().y > kRiseTop)
            allAbove = false;
    }

    // During a visit the bubbles keep rising, but the rise cannot end until UnLoadGrawAnim clears
    // the pending flag.
    if (m_bGrawPending) {
        if (!m_pGraw)
            LoadGrawAnim(true);
        return false;
    }
    // The rise also waits for the queued feedback and lines to finish.
    if (!allAbove || !m_QuestionManager.GetSequencer().IsEmpty())
        return false;

    // Example: the counter reaches 10 after the tenth rise, and the next bubbles are built at
    // kBonusLevel. The rise that ends the bonus round takes it to 11 and runs the ending.
    ++m_iQuestionCounter;
    m_bRising = false;
    if (m_bBonusDone) {
        RunEnding();
    } else if (m_iQuestionCounter <= kQuestionsBeforeBonus - 1) {
        UnloadAnims();
        LoadAnims();
    } else if (m_iQuestionCounter == kQuestionsBeforeBonus) {
        m_iLevel = kBonusLevel;
        UnloadAnims();
        LoadAnims();
    }
    // True tells Update to skip the rest of this frame.
    return true;
}

void A3Scene::CorrectAnswer(bv::u32 index)
{
    BubbleObject& bubble = *m_Bubbles[index];
    m_iIdleTime = 0;
    // The pop burst is a separate animation at depth 40, so it outlives the bubble and is removed
    // once it ends.
    ClipSound::PlayNow(m_Sfx.m_sGasPop.c_str(), kBubbleCategory);

    m_PoppedAnims.emplace_back(new bv::TileAnimation(m_animDataMap.GetAnimData("A3_BubblePopped")));
    bv::TileAnimation* pop = m_PoppedAnims.back().get();
    pop->SetAnchor(kOrigin);
    // The burst's sequence name is the colour's popped name plus "_Pop".
    pop->Play(bv::HashString(
        (BubbleObject::GetAnimPoppedBGFromColour(bubble.GetDescription().m_eColour) + "_Pop").c_str()));
    pop->SetVisible(true);
    const bv::Vector2 at = bubble.GetPosition();
    pop->SetPosition(bv::Vector3(at.x, at.y, bv::Fixed(40)));
    m_worldAnimationEngine.AddAnimation(pop);

    bubble.Pop();
    // Hint presses restart from 0 for the next question, or for the next pop in the bonus round.
    m_iHintPresses = 0;
    UnHighlightBubble();

    // In the bonus round each pop is counted and queued in m_PoppedList for the next respawn
    // batch.
    if (m_bBonusActive) {
        ++m_iBonusPops;
        m_pFog->SetLayerAlpha(kBodyLayer, bv::Fixed());
        m_PoppedList.push_back(index);
    }
}

void A3Scene::UpdatePoppedAndHighlight()
{
    // i is advanced only when nothing is erased, so the element shifted into the erased slot is
    // not skipped.
    for (size_t i = 0; i < m_PoppedAnims.size();) {
        if (m_PoppedAnims[i]->IsAnimEnded()) {
            RemoveAnimation(m_PoppedAnims[i]);
            m_PoppedAnims.erase(m_PoppedAnims.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // No highlighted bubble (a hint found none): nothing to follow.
    if (m_bHighlightShown && m_iHighlightedBubble < GetBubbleCount())
        m_pHighlight->SetPosition(m_Bubbles[m_iHighlightedBubble]->GetPosition());
}

void A3Scene::UpdateBonusRound(bv::u32 dt)
{
    // In the bonus round, taps are taken from the first frame, without waiting for bubbles to
    // arrive.
    if (m_QuestionManager.GetState() == bvfw::QuestionManager::eSetup)
        m_QuestionManager.SetState(bvfw::QuestionManager::eWaitForAnswer);
    // Bubbles still gliding in from LoadAnims are set up as their glide ends.
    for (auto& bubble : m_Bubbles)
        if (bubble->IsSpawning() && bubble->GetBackground()->IsAnimEnded())
            bubble->Setup(true);

    // The frame that uses up the time ends the round without counting.
    if (dt >= m_iBonusRemaining) {
        // Example: with 10 ms left, a 16 ms frame ends the round, and neither timer is advanced.
        BonusRoundComplete();
        return;
    }
    m_iBonusElapsed += dt;
    m_iBonusRemaining -= dt;

    for (size_t k = 0; k < m_RespawnList.size();) {
        BubbleObject& bubble = *m_Bubbles[m_RespawnList[k]];
        if (bubble.GetBackground()->IsAnimEnded()) {
            bubble.Setup(true);
            m_RespawnList.erase(m_RespawnList.begin() + std::ptrdiff_t(k));
        } else {
            ++k;
        }
    }

    // The test is strict: a batch goes out only after more than 1000 ms. The elapsed time then
    // restarts even when nothing was popped.
    if (m_iBonusElapsed <= m_iRespawnPeriod)
        return;
    m_iBonusElapsed = 0;
    // The bubbles popped in one period come back together, one column each.
    const bv::u32 count = bv::u32(m_PoppedList.size());
    if (count == 0)
        return;
    // Each batch gets its own columns. Example: 3 pops over a 600-wide play area glide into
    // columns 200 wide.
    const bv::u32 w = bv::u32(m_PlayArea.maxX - m_PlayArea.minX) / count;
    for (bv::u32 k = 0; k < count; ++k) {
        const bv::u32 index = m_PoppedList.front();
        bv::Vector2 start;
        bv::Vector2 target;
        // ws is 0 here; with byColumn false it is not used, and the start is anywhere in the spawn
        // area.
        DrawPlacement(k, w, 0, false, start, target);
        StartGlide(*m_Bubbles[index], start, target);
        m_RespawnList.push_back(index);
        m_PoppedList.erase(m_PoppedList.begin());
    }
}

void A3Scene::BonusRoundComplete()
{
    // eInstruction stops the manager from taking taps while the field rises away.
    m_QuestionManager.SetState(bvfw::QuestionManager::eInstruction);
    m_bRising = true;
    m_bBonusActive = false;
    m_bBonusDone = true;
    m_bSpawning = false;
    // Still waiting to come back: in play again, hidden, and rising with the rest.
    for (bv::u32 index : m_PoppedList)
        m_Bubbles[index]->SetActive(true);
}

}  // namespace game
