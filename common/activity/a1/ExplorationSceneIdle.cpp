// The exploration scene between taps: the sound cues of the clickables'
// animations (with the coconuts the palm tree drops), the idle behaviour of
// the clickables, the inactivity reminders, the hint, the badges and the
// exploration-time achievement.

#include "common/activity/a1/ExplorationScene.h"

#include "common/ClipSound.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationSyncedAudio.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"

#include <string>

namespace game {

namespace {

typedef ExplorationSyncedAudio Synced;

// Sound categories: voice lines go to 1 and effects to 10, and the band's looping cues go to 5,
// which the monkey's second tap stops with Stop(kBand).
constexpr bv::u32 kVoice = 1;
constexpr bv::u32 kBand = 5;
constexpr bv::u32 kSfx = 10;
// ClickableObject::m_iType of the characters; they are left out of the hint's draw and get their
// own idle treatment.
constexpr int kCharacter = 3;
// The coconuts the palm tree drops are made with this type.
constexpr int kCoconut = 6;
// After the first expiry the inactivity timer runs on this 30 s period.
constexpr int kReminderSeconds = 30;
// While the coconut game runs the prompt comes back after 10 s instead.
constexpr int kCoconutPromptSeconds = 10;
// The test is total > 299, so the achievement needs 300 whole seconds or more.
constexpr bv::u32 kAchievementSeconds = 299;
/// Whole seconds the millisecond clock counts before it wraps at 2^32 ms.
constexpr uint32_t kClockSeconds = 0xFFFFFFFFu / 1000u;

/// Seconds from start to end, both read as the millisecond clock / 1000.
/// The seconds wrap with the clock at 4294967.296 s, not at 2^32 s: an end
/// that reads before its start has come round once, and the plain unsigned
/// difference would be some 4.29 billion seconds. A length no single wrap
/// explains counts nothing.
uint32_t VisitSeconds(uint32_t start, uint32_t end)
{
    const uint32_t length = end - start;
    if (length <= kClockSeconds)
        return length;
    // Worked case: start 4294960, end 5 gives length 2^32 - 4294955; adding 4294967 wraps to 12,
    // i.e. 7 s up to the wrap plus 5 after it.
    const uint32_t acrossWrap = length + kClockSeconds;
    return acrossWrap <= kClockSeconds ? acrossWrap : 0u;
}

// Computed at compile time; it is the event the palm tree's animation raises when the coconuts
// fall.
constexpr bv::u32 kCoconutFall = bv::HashString("CoconutFall");

bv::u32 Hash(const std::string& name) { return bv::HashString(name.c_str()); }

// True for names of exactly ten characters ending in "Kivvet" after a four-character prefix, such
// as "EX1_Kivvet" and "EX4_Kivvet".
bool IsParrot(const std::string& name) { return name.size() == 10 && name.compare(4, 6, "Kivvet") == 0; }

}  // namespace

void ExplorationScene::InitalizePlaySyncedAudioClickables()
{
    // The order of m_SyncedAudioNames matters: PlaySyncedAudioClickable reads
    // Synced::sm_Treatments with the same index as the name.
    Synced::AppendNames(m_SyncedAudioNames, m_Navigation, m_EX1Dialogue, m_EX1Sfx, m_EX2Sfx, m_EX3Dialogue, m_EX3Sfx,
                        m_EX4Sfx, m_EX5Sfx);
}

std::string ExplorationScene::PlaySyncedAudioClickable(uint32_t event, ClickableObject* object)
{
    // The loop is bounded by both the names and kNumNames, so sm_Treatments[i] stays in range.
    // Names are hashed on each call and compared with the event; band, heroine and cannon matches
    // keep searching, so a later name with the same hash also plays.
    for (size_t i = 0; i < m_SyncedAudioNames.size() && i < Synced::kNumNames; ++i) {
        const std::string& name = m_SyncedAudioNames[i];
        if (Hash(name) != event)
            continue;
        // Set only by the effect and line treatments, which end the search at their first match.
        bool stop = false;
        switch (Synced::sm_Treatments[i]) {
        case Synced::eBand:
            if (bv::SoundManager::sm_pInstance != nullptr) {
                bv::MemorySound sound(name, true);
                bv::SoundManager::sm_pInstance->Play(&sound, kBand, true);
            }
            break;
        case Synced::eEffect:
            ClipSound::PlayNow(name.c_str(), kSfx);
            stop = true;
            break;
        case Synced::eHeroineScene1:
        case Synced::eHeroineScene2: {
            // Row 0 is the first heroine scene and row 1 the second; each queues three of her
            // sequences after the line.
            static const char* const kScenes[2][3] = {{"EX1_QuinPoint", "EX1_QuinLeanBack", "EX1_QuinIdleTalk"},
                                                      {"EX1_QuinTwoArms", "EX1_QuinIdleTalk", "EX1_QuinIdleTalk"}};
            // The line replaces whatever the main script still held, unlike the cannon case, which
            // queues behind it.
            ClearSequencer();
            SoundItem(name, kVoice, true);
            // Without the heroine on this screen only the line plays.
            for (const char* sequence : kScenes[Synced::sm_Treatments[i] == Synced::eHeroineScene1 ? 0 : 1])
                SequenceItem(m_pQuinAnim, sequence);
            break;
        }
        case Synced::eCannon: {
            // Behind whatever is queued: the cannon, then the villain's next line.
            SoundItem(name, kVoice);
            // v is checked against the list's size, so a draw with no matching line queues only
            // the cannon.
            const unsigned v = m_ZeroToThree.GetNext();
            const std::vector<const std::string*>& lines = m_EX5Dialogue.m_WaterCannonList1;
            if (v < lines.size())
                SoundItem(*lines[v], kVoice);
            break;
        }
        case Synced::eLine:
            ClearSequencer();
            SoundItem(name, kVoice);
            stop = true;
            break;
        }
        if (stop)
            break;
    }

    // Only the palm tree on EX4 reacts to the fall; m_iCoconutTotal was set by the tap that
    // started the coconut game, and a total below 1 makes no coconuts.
    if (object->m_sName == "EX4_Coconuts" && event == kCoconutFall) {
        for (int i = 1; i <= m_iCoconutTotal; ++i) {
            const std::string name = "EX4_Coconuts_" + std::to_string(i);
            bv::TileAnimation* const anim =
                new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables_EX4_Coconuts_Slice"));
            // Each coconut is named "EX4_Coconuts_<n>" from 1 up, and the Play below uses that
            // name's hash as its sequence, so the slice animation needs one sequence per number.
            ClickableObject* const coconut = new ClickableObject(anim, name, kCoconut, 1, m_EX4Dialogue.m_CountList,
                                                                 m_EX3Sfx.m_ClickList, m_EX3Sfx.m_ClickList);
            m_Coconuts.push_back(coconut);
            // The coconut just made: a second fall in one game shows its own.
            anim->SetAnchor(bv::HashString("Origin"));
            anim->SetLoop(false);
            anim->Play(Hash(name), 0);
            anim->SetDepth(bv::Fixed(70));
            m_worldAnimationEngine.AddAnimation(anim);
        }
        SoundItem(m_EX4Dialogue.m_sQTNA0114, kVoice);
        const bv::Fixed prompt(kCoconutPromptSeconds);
        // The period drops to 10 s, and a countdown with more than 10 s left is cut to 10, so the
        // prompt repeats soon after the line.
        m_pInactivityTimer->duration = prompt;
        if (m_pInactivityTimer->remaining > prompt)
            m_pInactivityTimer->remaining = prompt;
    }
    return std::string();
}

void ExplorationScene::InactivityTimerCallback(uint32_t)
{
    // From the first expiry on the period is 30 s, and a longer remaining time is clamped to it.
    const bv::Fixed period(kReminderSeconds);
    m_pInactivityTimer->duration = period;
    if (m_pInactivityTimer->remaining > period)
        m_pInactivityTimer->remaining = period;

    // Indexed by screen; EX4 and EX5 share the sign-down sound, and a screen outside 0 to 4 uses
    // the first.
    static const char* const kParrotSounds[5] = {"SFX_KivvetInactive.ogg", "SFX_KivvetSmallLoop.ogg",
                                                 "SFX_KivvetFigure8.ogg", "SFX_KivvetSignDown.ogg",
                                                 "SFX_KivvetSignDown.ogg"};
    // Only the first parrot found reacts, playing its "<name>Inactive" sequence.
    for (ClickableObject* object : m_AnimatedClickables) {
        if (!IsParrot(object->m_sName))
            continue;
        ClipSound::PlayNow(kParrotSounds[m_iScreen >= 0 && m_iScreen < 5 ? m_iScreen : 0], kSfx);
        object->m_pAnim->Play(Hash(object->m_sName + "Inactive"));
        break;
    }

    // m_iReminders counts every expiry; on screen 2 (EX3) the odd ones bring a suggestion, so
    // every other reminder there suggests an activity.
    ++m_iReminders;
    if ((m_iReminders & 1) != 0 && m_iScreen == 2) {
        // One of the three activities of this screen, each once per cycle.
        static const struct {
            const char* point;
            const char* line;
            const char* portal;
        } kSuggestions[3] = {{"DiraDeza", "QTNA0108", "EX3_DiraDeza"},
                             {"RiduVariv", "QTNA0109", "EX3_RiduVariv"},
                             {"ZimbleValley", "QTNA0110", "EX3_ZimbleValley"}};
        // The draw is spent even when the suggestion is dropped below, and that reminder then
        // stays silent apart from the parrot.
        const unsigned d = m_OneToThree.GetNext();
        // A portal the treasure-hunt sign has hidden is not suggested.
        if (d >= 1 && d <= 3 && !IsPortalShown(kSuggestions[d - 1].portal))
            return;
        SoundItem("QTNA1010", kVoice);
        // A draw outside 1 to 3 still plays the generic line and the highlight, which stays where
        // it last was.
        if (d >= 1 && d <= 3) {
            const bv::Vector3 p = m_pLayoutAnim->GetPoint(bv::HashString(kSuggestions[d - 1].point), -1,
                                                          bv::AnimInfo::kCurrentSequence);
            m_pHighlightAnim->SetPosition(bv::Vector2(p.x, p.y));
            SoundItem(kSuggestions[d - 1].line, kVoice);
        }
        m_pHighlightAnim->Play(bv::HashString("EX3_Highlight"));
        return;
    }
    // Even reminders on EX3, and every reminder elsewhere, come here; only EX4 during the coconut
    // game gets a line.
    if (m_iScreen == 3 && m_bCoconutGame)
        SoundItem("QTNA0114", kVoice);
}

bool ExplorationScene::IsPortalShown(const char* name) const
{
    // The first portal with that name decides; a name that is not on this screen counts as hidden.
    for (const ClickableObject* portal : m_Portals)
        if (portal->m_sName == name)
            return portal->m_pAnim->IsVisible();
    return false;
}

void ExplorationScene::PressedHint()
{
    GameActivityScene::PressedHint();
    // Every animated clickable goes back to rest before the hint, and InitializeInactivity is
    // queued through AppendCall instead of being called directly.
    CalmScreen();
    AppendCall(&bvfw::ClassFunc<ExplorationScene, &ExplorationScene::InitializeInactivity>);

    // During the coconut game the hint repeats the coconut prompt and highlights nothing.
    if (m_bCoconutGame) {
        SoundItem("QTNA0114", kVoice);
        return;
    }
    ClickableObject* const pick = DrawHintObject(m_AnimatedClickables);
    if (pick == nullptr)
        return;
    SoundItem("QTNA1055", kVoice);
    // The object's name is used as the layout point, so the layout needs a point named like each
    // object the hint can pick.
    HighlightAt(pick->m_sName.c_str());
}

ClickableObject* ExplorationScene::DrawHintObject(const std::vector<ClickableObject*>& objects)
{
    // Two passes: count the objects that are not characters, draw n below that count, then return
    // the n-th of them in order. Example: types {3,1,3,2} and n = 1 give the type 2 object.
    bv::u32 count = 0;
    for (const ClickableObject* object : objects)
        count += object->m_iType != kCharacter ? 1 : 0;
    if (count == 0)
        return nullptr;
    bv::u32 n = bv::GameHost::GetRandomU32(count);
    for (ClickableObject* object : objects) {
        if (object->m_iType == kCharacter)
            continue;
        // n is compared before it is decreased, so n = 0 returns the first object that is not a
        // character.
        if (n-- == 0)
            return object;
    }
    // Reached only if the draw is not below count.
    return nullptr;
}

void ExplorationScene::InitializeIdleClickables(ClickableObject* c)
{
    const std::string& name = c->m_sName;
    bv::TileAnimation* const anim = c->m_pAnim;
    // The croc loops its own sequence and gets no entrance.
    if (name == "EX2_Croc") {
        anim->SetLoop(true);
        anim->Play(Hash(name));
        return;
    }
    // Characters other than the two parrots play their own sequence once; the monkey gets its
    // looping idle only if it did not take this branch.
    if (c->m_iType == kCharacter && name != "EX1_Kivvet" && name != "EX4_Kivvet") {
        anim->SetLoop(false);
        anim->Play(Hash(name));
    } else if (name == "EX2_Monkey") {
        anim->SetLoop(true);
        anim->Play(bv::HashString("EX2_Monkey_idle"));
        return;
    }
    // The entrances.
    if (name == "EX1_Kivvet" || name == "EX4_Kivvet") {
        SoundItem("SFX_KivvetEnter.ogg", kVoice);
        anim->Play(Hash(name + "Enter"));
    } else if (name == "EX5_Tavi" || name == "EX5_Quin" || name == "EX5_Tollo") {
        anim->Play(Hash(name + "Enter"));
    }
}

void ExplorationScene::ResetIdleClickables(ClickableObject* c)
{
    const std::string& name = c->m_sName;
    bv::TileAnimation* const anim = c->m_pAnim;
    if (name == "EX2_Croc") {
        anim->SetLoop(true);
        anim->Play(Hash(name));
    } else if (c->m_iType == kCharacter && !IsParrot(name) && name != "EX1_Tavi") {
        anim->SetLoop(false);
        anim->Play(Hash(name));
    }
    // m_bHoopBusy is set by the parrot and hoop taps, which hide one of the two. Whichever of them
    // is reset first shows both again and clears the flag.
    if (!m_bHoopBusy)
        return;
    if (name == "EX1_Kivvet") {
        anim->SetVisible(true);
        if (ClickableObject* hoop = FindClickable("EX1_Hoop"))
            hoop->m_pAnim->SetVisible(true);
        anim->Play(Hash(name));
        m_bHoopBusy = false;
    } else if (name == "EX1_Hoop") {
        anim->SetVisible(true);
        Rest(c);
        m_bHoopBusy = false;
    }
}

void ExplorationScene::CheckAwardBadges(ClickableObject* c)
{
    // Called on every tap before the state advances.
    GameSceneManager* const manager = GameSceneManager::Get();
    const std::string& name = c->m_sName;
    if (name == "EX5_WaterCannon")
        manager->AwardBadge(GameBadge::eBadge6);
    if (name == "EX5_Mop")
        manager->AwardBadge(GameBadge::eBadge7);
    // Checked before the state moves on: the barrel's last reaction.
    if (name == "EX3_Barrel" && c->m_iState == c->m_iNumStates)
        manager->AwardBadge(GameBadge::eBadge3);
    if (name == "EX5_Seagull")
        manager->AwardBadge(GameBadge::eBadge2);
    // Three or more counted instruments give badge 4, and two or more with the monkey band on give
    // badge 5.
    if (m_iInstrumentsPlayed > 2)
        manager->AwardBadge(GameBadge::eBadge4);
    if (m_iInstrumentsPlayed > 1 && m_bMonkeyBand)
        manager->AwardBadge(GameBadge::eBadge5);
}

void ExplorationScene::CheckAchievement()
{
    // Whole seconds of the millisecond clock, the same unit as m_iStartTime.
    const uint32_t end = bv::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u;
    const uint32_t current = VisitSeconds(m_iStartTime, end);
    // Example: 250 saved seconds and a visit from 1000 to 1060 give 310, which is over 299, so the
    // achievement is awarded and 310 is saved.
    const uint32_t total = current + m_iSavedTime;
    bv::AutomationPrintf("m_iStartTime = %u\n", unsigned(m_iStartTime));
    bv::AutomationPrintf("uEndTime = %u\n", unsigned(end));
    bv::AutomationPrintf("uCurrentTime = %u\n", unsigned(current));
    bv::AutomationPrintf("m_iSavedTime = %u\n", unsigned(m_iSavedTime));
    bv::AutomationPrintf("uTotalTime = %u\n", unsigned(total));
    if (total > kAchievementSeconds)
        GameSceneManager::Get()->AwardAchievement(GameBadge::eAchievement9);
    // The total is written to the save on every call.
    GameSaveGame::s_pSaveGame->SetData_ExplorationTime(total);
    GameSaveGame::s_pSaveGame->WriteAllData();
}

}  // namespace game
