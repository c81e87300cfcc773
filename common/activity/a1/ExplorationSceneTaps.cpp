// The exploration scene's taps: arrows, doubloons, portals, the animated
// clickables, the doubloon counter and the coconuts of the coconut game, in
// that order; and the small pieces every reaction is built from.

#include "common/activity/a1/ExplorationScene.h"

#include "common/ClipSound.h"
#include "common/DoneSceneSeqItem.h"
#include "common/GameBadge.h"
#include "common/GameSceneManager.h"
#include "common/activity/a1/ClickableObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/Button.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/WaitOnAnimSeqItem.h"

#include <string>

namespace game {

namespace {

// Sound categories passed to ClipSound and SoundItem: voice lines, band, clicks and effects.
constexpr bv::u32 kVoice = 1;
constexpr bv::u32 kBand = 5;
constexpr bv::u32 kClick = 8;
constexpr bv::u32 kSfx = 10;
// The screen that the back button and most portal exits send the scene to.
constexpr int kHomeScreen = 2;

// Portal targets with a behaviour of their own.
constexpr int kBottle = 3;
constexpr int kTreasureRoom = 4;
constexpr int kSandTracing = 5;
constexpr int kTreasureChest = 6;

// Hashed at compile time; InHotspot reads the rectangle of this name from the animation's current
// sequence.
constexpr bv::u32 kHotspot = bv::HashString("Hotspot0");

bv::u32 Hash(const std::string& name) { return bv::HashString(name.c_str()); }

// Edges count as inside, so a tap exactly on r.right or r.bottom hits. Doubloons, coconuts and the
// counter use the animation's own HitTest instead.
bool InHotspot(const bv::TileAnimation& animation, const bv::Vector2& p)
{
    const bv::Rectangle r = animation.GetRect(kHotspot, -1, bv::AnimInfo::kCurrentSequence);
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Does nothing when no SoundManager instance exists.
void StopAllSounds()
{
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->StopAll();
}

}  // namespace

// Tests a tap in a fixed order. Arrows and portals end the method at once, and a doubloon is
// collected without stopping the search. An animated clickable, the counter or a coconut marks the
// tap handled. The default click plays only when nothing handled the tap and it is not on the back
// button; every tap that reaches the end goes to the base class.
void ExplorationScene::StylusDown(bv::Vector2 tap)
{
    for (ClickableObject* arrow : m_NavArrows) {
        if (!InHotspot(*arrow->m_pAnim, tap))
            continue;
        ClearSequencerForExit();
        StopAllSounds();
        m_pInactivityTimer->SetEnabled(false);
        RestFreezeSet();
        // The part after the four-character screen prefix, so EX1_Next gives Next.
        const std::string direction = arrow->m_sName.substr(4);
        if (direction == "Next")
            Next();
        else if (direction == "Prev")
            Prev();
        // Runs whether or not the direction matched Next or Prev.
        FinishScreenChange();
        return;
    }

    // Collecting a doubloon does not count as handled: the tap also clicks.
    for (ClickableObject* doubloon : m_Dubloons) {
        // There is no break, so one tap collects every unused doubloon under it.
        if (doubloon->m_bUsed || !doubloon->m_pAnim->HitTest(tap))
            continue;
        ClearSequencer();
        SoundItem("h_OROM_CorrectAnswerSfx_6", kSfx);
        doubloon->m_pAnim->Play(bv::HashString("Dubloon_Selected"));
        doubloon->m_bUsed = true;
    }

    // A portal the treasure-hunt sign has hidden leads nowhere.
    for (ClickableObject* portal : m_Portals) {
        if (portal->m_pAnim->IsVisible() && InHotspot(*portal->m_pAnim, tap)) {
            PortalExit(portal);
            return;
        }
    }

    bool handled = false;
    // Only the first unused clickable whose hotspot holds the tap is considered. A busy one still
    // ends the search, so the tap stays unhandled and may get the default click.
    for (ClickableObject* object : m_AnimatedClickables) {
        if (object->m_bUsed || !InHotspot(*object->m_pAnim, tap))
            continue;
        // The parrot and the hoop's second trick wait for the routine to end,
        // the palm tree for its shake to drop the coconuts.
        const bool busy = (m_bHoopBusy && (object->m_sName == "EX1_Kivvet" ||
                                           (object->m_sName == "EX1_Hoop" && object->m_iState == 2))) ||
                          (object->m_sName == "EX4_Coconuts" && m_bCoconutGame && m_Coconuts.empty());
        if (!busy) {
            CalmScreen(object->m_sName);
            HandleClickable(object);
            // Queued behind whatever HandleClickable appended.
            AppendCall(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::InitializeInactivity>);
            handled = true;
        }
        break;
    }

    if (m_DubloonCounter.GetCounterAnimation()->HitTest(tap)) {
        ClearSequencer();
        ClipSound::PlayNow("h_OROM_MenuSelectSfx_6", kClick);
        CalmScreen();
        handled = true;
    }

    // Only the first unused coconut under the tap is sliced; its sequence is its name plus _Slice.
    for (ClickableObject* coconut : m_Coconuts) {
        if (coconut->m_bUsed || !coconut->m_pAnim->HitTest(tap))
            continue;
        coconut->m_pAnim->Play(Hash(coconut->m_sName + "_Slice"));
        coconut->m_bUsed = true;
        SliceCoconut(coconut);
        handled = true;
        break;
    }

    const bool onBack = m_pBackButton->HitTest(tap, true, true);
    if (!onBack && !handled)
        ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", kClick);
    // The back button resets both the scene's and the manager's screen to home before the base
    // class acts on the tap.
    if (onBack) {
        m_iScreen = kHomeScreen;
        GameSceneManager::m_iExplorationScreen = kHomeScreen;
        StopAllSounds();
    }
    GameActivityScene::StylusDown(tap);
}

// Leaves the scene through a portal. Input is locked and every sound stopped, then the target's
// own visuals and sounds are queued. After that the counter is hidden and the wipe fades out, the
// return screen and next scene are stored, and a done item ends the scene.
void ExplorationScene::PortalExit(ClickableObject* portal)
{
    bv::TileAnimation* const anim = portal->m_pAnim;
    const std::string& name = portal->m_sName;
    const int target = portal->m_iTarget;

    LockInput();
    ClearSequencerForExit();
    StopAllSounds();
    m_pInactivityTimer->SetEnabled(false);
    RestFreezeSet();

    // The pixie dust and chest sequences play only when the portal is used from the screen they
    // belong to.
    if (target == kTreasureRoom && m_iScreen == 0)
        anim->Play(bv::HashString("EX_1_TreasureRoom_PixieDust"));
    if (target == kTreasureChest && m_iScreen == 2) {
        if (m_pCrabAnim != nullptr)
            m_pCrabAnim->Play(bv::HashString("EX3_CrabTreasureChest"));
        anim->Play(bv::HashString("EX3_TreasureChest"));
    }

    // On the middle screen the chosen portal lights up and the other activity
    // portals go away.
    if (m_iScreen == 2 && name != "EX3_TreasureChest" && name != "EX2_TeamTreasureHunt") {
        for (ClickableObject* other : m_Portals) {
            if (other->m_sName == name) {
                other->m_pAnim->SetVisible(true);
                other->m_pAnim->Play(Hash(other->m_sName + "_pressed"));
            } else if (other->m_iTarget != kTreasureChest && other->m_iTarget != kBottle) {
                other->m_pAnim->SetVisible(false);
            }
        }
        if (m_pTTHSignAnim != nullptr)
            m_pTTHSignAnim->SetVisible(false);
    }

    // The opened bottle is re-anchored and moved to the points animation's Origin point, and a new
    // bottle screen is drawn with bounds 1 and 4 for the next visit.
    if (target == kBottle) {
        m_pHighlightAnim->SetVisible(false);
        anim->SetDepth(bv::Fixed(5));
        anim->SetAnchor(bv::HashString("OriginZero"));
        const bv::Vector3 origin = m_pPointsAnim->GetPoint(bv::HashString("Origin"), -1, bv::AnimInfo::kCurrentSequence);
        anim->SetPosition(bv::Vector2(origin.x, origin.y));
        anim->Play(Hash(name + "_Open"));
        GameSceneManager::m_iMessageBottleScreen = bv::GameHost::GetRandomS32(1, 4);
        ClipSound::PlayNow("SFX_BottleCork.ogg", kBand);
        SoundItem("QTTV0022", kVoice);
        anim->SetLoop(false);
    } else if (target == kTreasureChest) {
        ClipSound::PlayNow("SFX_ChestSpinUp.ogg", kSfx);
        SoundItem("QTNA1035", kVoice);
        // The wipe waits for the chest's spin animation to finish.
        m_Sequencer.AppendItem(new bvfw::WaitOnAnimSeqItem(anim));
    } else {
        SoundItem("h_OROM_MenuSelectSfx_6.ogg", kSfx);
        // Other portals queue their first clip list as voice lines after the select effect.
        for (const std::string* clip : portal->m_vClips[0])
            SoundItem(*clip, kVoice);
    }

    // The wipe and the end are kept: a cue's line may cut the lines short.
    const bvfw::Sequencer::iterator wipe = m_Sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<DubloonCounter, bool, &DubloonCounter::SetVisible>, &m_DubloonCounter, false));
    m_Sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pWipeAnim, bv::HashString("FadeOut"), 0, 0, true));
    SoundItem("SFX_ScreenTransition.ogg", kSfx);
    m_Sequencer.AppendItem(new bvfw::WaitOnAnimSeqItem(m_pWipeAnim));

    GameSceneManager::m_iExplorationPanDirection = 0;
    // The return screen is home unless the portal targets sand tracing (screen 3) or is named
    // EX1_TreasureRoom (screen 0); the name check comes last and wins.
    int back = kHomeScreen;
    if (target == kSandTracing) {
        anim->Play(bv::HashString("EX4_NumberMystery_highlight"));
        back = 3;
    }
    if (name == "EX1_TreasureRoom")
        back = 0;
    m_iScreen = back;
    GameSceneManager::m_iExplorationScreen = back;
    GameSceneManager::m_iExplorationNextScene = target;
    m_Sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eDone));
    // Starts at the counter-hiding item, so that item is kept along with the wipe, its sound and
    // the done item.
    for (bvfw::Sequencer::iterator it = wipe; it != m_Sequencer.end(); ++it)
        (*it)->Keep();
}

// Slices one coconut: picks a voice variant, speaks the new count and advances the number display.
// On the last coconut it also awards the badge and queues the end of the game.
void ExplorationScene::SliceCoconut(ClickableObject* coconut)
{
    ClearSequencer();
    const int d = m_OneToThree.GetNext();
    SoundItem("SFX_CoconutSlice.ogg", kSfx);
    // The count just reached, in one of three voices.
    const size_t line = size_t(m_iCoconutsSliced) * 3 + size_t(d) - 1;
    const std::vector<const std::string*>& counts = coconut->m_vStateClips[0];
    if (line < counts.size())
        SoundItem(*counts[line], kVoice);
    ++m_iCoconutsSliced;
    if (m_pNumberAnim != nullptr)
        m_pNumberAnim->Play(Hash("EX4_Num" + std::to_string(m_iCoconutsSliced)));

    // Compared after the increment, so with a total of 5 the fifth slice ends the game.
    if (m_iCoconutsSliced == m_iCoconutTotal) {
        LockInput();
        GameSceneManager::Get()->AwardBadge(GameBadge::eBadge11);
        SoundItem("QTTV0029", kVoice);
        if (!m_Dubloons.empty()) {
            m_Dubloons.front()->m_pAnim->SetVisible(true);
            m_Dubloons.front()->m_pAnim->Play(bv::HashString("EX_4_Coins"));
        }
        SoundItem("SFX_TinklingDrop.ogg", kSfx);
        // Kept: it ends the game and unlocks input.
        m_Sequencer.AppendItem(
            (new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::ResetCoconuts>, this, 0))
                ->Keep());
    }
    // Appended after ResetCoconuts when the game ends, so inactivity restarts only behind it.
    AppendCall(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::InitializeInactivity>);
}

// Ends the coconut game: adds three doubloons and returns the number display to EX4_Idle, then
// hides it. The coconuts are dropped and the count is zeroed, the palm rests visible again and the
// crab returns, and only then is input unlocked.
void ExplorationScene::ResetCoconuts()
{
    m_DubloonCounter.AddDubloons(3);
    if (m_pNumberAnim != nullptr)
        m_pNumberAnim->Hold(bv::HashString("EX4_Idle"));
    DropObjects(m_Coconuts);
    m_iCoconutsSliced = 0;
    for (ClickableObject* object : m_AnimatedClickables) {
        if (object->m_sName == "EX4_Coconuts") {
            Rest(object);
            object->m_pAnim->SetVisible(true);
        }
    }
    if (m_pCrabAnim != nullptr)
        m_pCrabAnim->Play(bv::HashString("EX4_CrabReturn"));
    m_bCoconutGame = false;
    if (m_pNumberAnim != nullptr)
        m_pNumberAnim->SetVisible(false);
    UnlockInput();
}

void ExplorationScene::SoundItem(const std::string& clip, bv::u32 category, bool noWait)
{
    ClipSound::Queue(m_Sequencer, clip.c_str(), category, noWait);
}

// Every clip in the list is queued as a voice line, in list order.
void ExplorationScene::SoundItems(const std::vector<const std::string*>& clips)
{
    for (const std::string* clip : clips)
        SoundItem(*clip, kVoice);
}

// A null animation queues nothing.
void ExplorationScene::SequenceItem(bv::TileAnimation* animation, const char* sequence)
{
    if (animation != nullptr)
        m_Sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(animation, bv::HashString(sequence), 0, 0, false));
}

// The sequence name joins the object's name and state, so EX1_Hoop in state 2 plays EX1_Hoop_2.
void ExplorationScene::StateAnimation(ClickableObject* object)
{
    bv::TileAnimation* const anim = object->m_pAnim;
    anim->SetAnchor(bv::HashString("Origin"));
    anim->SetLoop(false);
    anim->Play(Hash(object->m_sName + "_" + std::to_string(object->m_iState)));
}

// Holds the sequence named exactly after the object, which serves as its rest pose.
void ExplorationScene::Rest(ClickableObject* object) { object->m_pAnim->Hold(Hash(object->m_sName)); }

// The object named except is skipped, and an empty except skips none. Listed objects keep their
// current animation, and during the coconut game nothing is put to rest, but each object not
// skipped still has its idle state reset.
void ExplorationScene::CalmScreen(const std::string& except)
{
    static const char* const kIdleExceptions[] = {"EX4_Coconuts", "EX1_Kivvet", "EX2_Kivvet",     "EX3_Kivvet", "EX4_Kivvet",
                                                  "EX5_Kivvet",   "EX1_Tavi",   "EX4_Sandcastle", "EX4_Stones", "EX2_Monkey"};
    for (ClickableObject* object : m_AnimatedClickables) {
        if (!except.empty() && object->m_sName == except)
            continue;
        bool exception = false;
        for (const char* name : kIdleExceptions)
            exception = exception || object->m_sName == name;
        if (!m_bCoconutGame && !exception)
            Rest(object);
        ResetIdleClickables(object);
    }
}

// Rests every animated clickable except the three EX2 objects named, which keep their current
// animation through the exit.
void ExplorationScene::RestFreezeSet()
{
    for (ClickableObject* object : m_AnimatedClickables) {
        const std::string& name = object->m_sName;
        if (name != "EX2_Monkey" && name != "EX2_Kivvet" && name != "EX2_Croc")
            Rest(object);
    }
}

// The position comes from the hidden layout's point of that name in its current sequence.
void ExplorationScene::HighlightAt(const char* point)
{
    const bv::Vector3 p = m_pLayoutAnim->GetPoint(bv::HashString(point), -1, bv::AnimInfo::kCurrentSequence);
    m_pHighlightAnim->SetPosition(bv::Vector2(p.x, p.y));
    m_pHighlightAnim->Play(bv::HashString("EX3_Highlight"));
}

// Searches only the animated clickables and returns the first with that name, or null.
ClickableObject* ExplorationScene::FindClickable(const char* name) const
{
    for (ClickableObject* object : m_AnimatedClickables)
        if (object->m_sName == name)
            return object;
    return nullptr;
}

// The sequencer calls the function with this as its argument when it reaches the item.
void ExplorationScene::AppendCall(void (*function)(void*))
{
    m_Sequencer.AppendItem(new bvfw::ClassFuncSeqItem(function, this, 0));
}

}  // namespace game
