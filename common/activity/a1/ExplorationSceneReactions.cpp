// The exploration scene's reactions: what an animated clickable does when it
// is tapped, one reaction per state, the instruments of the band screen, and
// the state moved on afterwards.

#include "common/activity/a1/ExplorationScene.h"

#include "common/ClipSound.h"
#include "common/activity/a1/ClickableObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/SyncAnimSeqItem.h"

#include <string>
#include <vector>

namespace game {

namespace {

// Sound categories as in the idle code: voice 1, band 5, effects 10.
constexpr bv::u32 kVoice = 1;
constexpr bv::u32 kBand = 5;
constexpr bv::u32 kSfx = 10;
// EX2, the screen of the instruments.
constexpr int kBandScreen = 1;

bv::u32 Hash(const char* name) { return bv::HashString(name); }

}  // namespace

void ExplorationScene::HandleClickable(ClickableObject* c)
{
    // ClearSequencer restarts the inactivity timer, so the timer is disabled after it, further
    // down; otherwise a reminder could interrupt the reaction.
    ClearSequencer();
    // The band screen lets the instruments play on together.
    if (m_iEntryScreen != kBandScreen && bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->StopAll();
    // m_iState counts from 1, and the copy takes the clips of the state being played; the state
    // must lie within 1 to m_vStateClips.size().
    const std::vector<const std::string*> list = c->m_vStateClips[c->m_iState - 1];
    m_pInactivityTimer->SetEnabled(false);

    const std::string& name = c->m_sName;
    bv::TileAnimation* const own = c->m_pAnim;
    // The state is read before AdvanceState at the end, so every branch reacts to the state that
    // was tapped.
    const int state = c->m_iState;

    // Instruments (type 5) go to CheckInstruments, which also marks them counted.
    if (c->m_iType == 5) {
        CheckInstruments(c);
    } else if (name == "EX4_Coconuts" && !m_bCoconutGame) {
        m_iCoconutTotal = 2 + int(bv::GameHost::GetRandomU32(5));
        SoundItem("SFX_MonkeyTreeShake.ogg", kSfx);
        if (m_pCrabAnim != nullptr)
            m_pCrabAnim->Play(Hash("EX4_CrabMove"));
        own->Play(Hash("EX4_Coconuts_Shake"));
        m_bCoconutGame = true;
        if (m_pNumberAnim != nullptr)
            m_pNumberAnim->SetVisible(true);
    } else if (name == "EX1_Tavi" && state == 1) {
        if (m_pTreasureRoomAnim != nullptr)
            m_pTreasureRoomAnim->Play(Hash("EX_1_TreasureRoom_PixieDust"));
        own->Play(Hash("EX1_Tavi_1"));
        if (!list.empty())
            SoundItem(*list.front(), kVoice, true);
    } else if (name == "EX1_Quin") {
        // The heroine has lines for two states; other states do nothing.
        if (state == 1)
            SeqLipSynch(own, "QTQN0018");
        else if (state == 2)
            SeqLipSynch(own, "QTQN0019");
    } else if (name == "EX2_Coconuts") {
        if (state == 1)
            SeqLipSynch(own, "SFX_CoconutsUp");
        else if (state == 2)
            SeqLipSynch(own, "SFX_CoconutsDown");
    } else if (name == "EX1_Barrel") {
        StateAnimation(c);
        if (state == 1) {
            SoundItem("SFX_DrawerOpen.ogg", kSfx);
        } else if (state == 2) {
            SoundItem("SFX_Drawer2Open.ogg", kSfx);
            SequenceItem(m_pQuinAnim, "EX1_QuinBarrel");
        } else if (state == 3) {
            SoundItem("SFX_Drawer2Open.ogg", kSfx);
            SequenceItem(m_pTolloAnim, "EX1_TolloBarrel");
        }
    } else if (name == "EX1_Book") {
        StateAnimation(c);
        ClipSound::PlayNow("SFX_QuinBook", kSfx);
        SeqLipSynch(m_pQuinAnim, "QTQN0024");
    } else if (name == "EX1_Basket") {
        if (!list.empty())
            SoundItem(*list.front(), kVoice, true);
        StateAnimation(c);
        if (state == 2) {
            SequenceItem(m_pQuinAnim, "EX1_QuinLeanFwd");
            SequenceItem(m_pQuinAnim, "EX1_QuinLeanBack");
            SequenceItem(m_pQuinAnim, "EX1_QuinTwoArms");
        } else if (state == 3) {
            SequenceItem(m_pTolloAnim, "EX1_TolloFruitBasket");
        }
    } else if (name == "EX2_Croc") {
        SeqLipSynch(own, "SFX_WumzelCroc");
        SequenceItem(own, name.c_str());
    } else if (name == "EX3_Tavi") {
        if (state == 1) {
            SeqLipSynch(m_pTaviAnim, "QTTV0020");
        } else if (state == 2) {
            SeqLipSynch(m_pTaviAnim, "QTTV0021");
            HighlightAt("RiduVariv");
        }
    } else if (name == "EX3_Quin") {
        if (state == 1)
            SeqLipSynch(m_pQuinAnim, "QTQN0013");
        else if (state == 2)
            SeqLipSynch(m_pQuinAnim, "QTQN0014");
    } else if (name == "EX3_Tollo") {
        if (state == 1) {
            SeqLipSynch(m_pTolloAnim, "QTTL0005");
        } else if (state == 2) {
            SeqLipSynch(m_pTolloAnim, "QTTL0006");
            HighlightAt("EX3_Clam");
        }
    } else if (name == "EX3_TriangleShell") {
        if (state == 1) {
            StateAnimation(c);
            m_pHighlightAnim->Hold(Hash("EX1_Next"));
            if (!list.empty())
                SoundItem(*list.front(), kVoice, true);
        } else if (state == 2) {
            // The shell moves on the side script while the heroine speaks.
            m_Sequencer.AppendItem(new bvfw::SyncAnimSeqItem(m_pQuinAnim, m_LipSyncMap["PreShellUpQuin"], 0));
            SeqLipSynch(m_pQuinAnim, "SFX_ShellUp");
            SeqLipSynch(m_pQuinAnim, "QTQN0015");
            for (const char* entry : {"PreShellUp", "ShellSync1", "ShellSync2"})
                m_SideSequencer.AppendItem(new bvfw::SyncAnimSeqItem(own, m_LipSyncMap[entry], 0));
        }
    } else if (name == "EX3_TTH") {
        own->SetAnchor(Hash("Origin"));
        own->SetLoop(false);
        own->Play(Hash("EX3_TTH_pressed"));
        SoundItem("h_OROM_MenuSelectSfx_6.ogg", kSfx);
        SoundItems(list);
        // Every portal whose target is not 6 or 3 is hidden, and the inactivity suggestions skip
        // hidden portals.
        for (ClickableObject* portal : m_Portals)
            if (portal->m_iTarget != 6 && portal->m_iTarget != 3)
                portal->m_pAnim->SetVisible(false);
    } else if (name == "EX3_Clam") {
        if (state == 1)
            SeqLipSynch(own, "SFX_ClamCastanets");
        else if (state == 2)
            SeqLipSynch(own, "SFX_ClamLaa");
    } else if (name == "EX4_Graw") {
        if (state == 1) {
            own->SetLoop(true);
            ClipSound::PlayNow("SFX_BoatWobble.ogg", kSfx);
            SeqLipSynch(own, "QTGW0003");
            SequenceItem(own, name.c_str());
        } else if (state == 2) {
            // Looping is turned off for the single plays; the queued SetLoop(true) turns it back
            // on only after them, so the final sequence loops again.
            own->SetLoop(false);
            SequenceItem(own, "EX4_Graw_2");
            SeqLipSynch(own, "QTGW0004");
            SeqLipSynch(own, "QTGW0005");
            SequenceItem(own, name.c_str());
            m_Sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
                &bvfw::ClassFuncWithParam<bv::TileAnimation, bool, &bv::TileAnimation::SetLoop>, own, true));
            SequenceItem(own, name.c_str());
        }
    } else if (name == "EX5_Tavi") {
        // Only state 1 gets the line and the cannon highlight; every other state rings the bell.
        if (state == 1) {
            SeqLipSynch(m_pTaviAnim, "QTTV0031");
            HighlightAt("EX5_WaterCannon");
        } else {
            SoundItems(list);
            StateAnimation(c);
            if (m_pBellAnim != nullptr)
                m_pBellAnim->Play(Hash("EX5_Bell_1"));
            ClipSound::PlayNow("SFX_VessaBellClick.ogg", kSfx);
        }
    } else if (name == "EX4_SmallShell") {
        SeqLipSynch(own, "SFX_SmallCrabScuttle");
    } else if (name == "EX4_Starfish") {
        if (state == 1) {
            SeqLipSynch(own, "SFX_StarfishCartwheel");
        } else if (state == 2) {
            for (const char* clip : {"SFX_StarfishUp", "QTQN0026", "QTQN0027", "SFX_StarfishDown"})
                SeqLipSynch(own, clip);
        }
    } else if (name == "EX4_ConchShell") {
        static const char* const kConch[] = {"SFX_Conch", "SFX_ConchJazz", "SFX_ConchHonks"};
        // States 1 to 3 pick the conch clip; any other state does nothing.
        if (state >= 1 && state <= 3)
            SeqLipSynch(own, kConch[state - 1]);
    } else if (name == "EX1_Kivvet") {
        StateAnimation(c);
        ClipSound::PlayNow("SFX_KivvetTwoPoints.ogg", kSfx);
        // The hoop is hidden while the parrot performs, and m_bHoopBusy lets ResetIdleClickables
        // show it again.
        if (ClickableObject* hoop = FindClickable("EX1_Hoop"))
            hoop->m_pAnim->SetVisible(false);
        m_bHoopBusy = true;
    } else if (name == "EX1_Hoop") {
        StateAnimation(c);
        // The parrot does the trick through the hoop.
        if (ClickableObject* parrot = FindClickable("EX1_Kivvet")) {
            // Only states 1 and 2 make sounds; state 2 also rests and hides the parrot until the
            // reset.
            if (state == 1) {
                ClipSound::PlayNow("SFX_Hoop1.ogg", kSfx);
            } else if (state == 2) {
                ClipSound::PlayNow("SFX_Hoop2.ogg", kSfx);
                if (m_pTaviAnim != nullptr)
                    m_pTaviAnim->Play(Hash("EX1_TaviBasketBallHoop_2"));
                SoundItem("QTTV0025", kVoice);
                Rest(parrot);
                parrot->m_pAnim->SetVisible(false);
                m_bHoopBusy = true;
            }
        }
    } else if (name == "EX1_Picture") {
        StateAnimation(c);
        SoundItems(list);
        if (state == 2 && m_pTaviAnim != nullptr)
            m_pTaviAnim->Play(Hash("EX1_TaviDrawing_2"));
    } else {
        // Every name without its own branch above comes here: the state animation, then the name's
        // sound. EX1_Jewels and EX5_WaterCannon get only the animation, and an unmatched name
        // plays its state's clip list.
        StateAnimation(c);
        if (name == "EX5_Mop") {
            ClipSound::PlayNow("SFX_MopSwab.ogg", kSfx);
            SeqLipSynch(m_pTolloAnim, "QTTL0018");
        } else if (name == "EX3_Barrel") {
            SoundItem("SFX_BarrelRustle.ogg", kSfx);
        } else if (name == "EX1_Tollo") {
            ClipSound::PlayNow("SFX_NestUp", kSfx);
        } else if (name == "EX4_BeachBall") {
            SoundItem("SFX_BeachballOff.ogg", kSfx);
        } else if (name == "EX4_Coconuts") {
            SoundItem("SFX_MonkeyTreeShake.ogg", kSfx);
        } else if (name == "EX1_Jewels" || name == "EX5_WaterCannon") {
        } else if (name == "EX5_Porthole") {
            SeqLipSynch(own, "SFX_PortholeSquirt");
            SoundItem("QTGW0009", kVoice);
        } else if (name == "EX5_Seagull") {
            SoundItem(state == 1 ? "SFX_SeagullUp.ogg" : "SFX_SeagullSquawk.ogg", kSfx);
        } else {
            SoundItems(list);
        }
    }

    if (c->m_iType == 5 && !c->m_bCounted) {
        c->m_bCounted = true;
        ++m_iInstrumentsPlayed;
    }
    CheckAwardBadges(c);
    // The state moves on last, after the badges, so the next tap reacts to the next state.
    c->AdvanceState();
}

void ExplorationScene::CheckInstruments(ClickableObject* c)
{
    const std::string& name = c->m_sName;
    bv::TileAnimation* const own = c->m_pAnim;
    const int state = c->m_iState;
    // Three riffs per instrument, by state.
    static const struct {
        const char* name;
        const char* riffs[3];
    } kRiffs[] = {
        {"EX2_Guitar", {"SFX_GuitarRiff_01", "SFX_GuitarRiff_02", "SFX_GuitarRiff_03"}},
        {"EX2_Accordian", {"SFX_AccordianRiff_01", "SFX_AccordianRiff_02", "SFX_AccordianRiff_03"}},
        {"EX2_Marimba", {"SFX_MarimbaRiff_01", "SFX_MarimbaRiff_02", "SFX_MarimbaRiff_03"}},
        {"EX2_Canaries", {"SFX_CanariesRiff_01", "SFX_CanariesRiff_02", "SFX_CanariesRiff_03"}},
        {"EX2_Beehive", {"SFX_BeeSword", "SFX_BeeCrossbones", "SFX_BeeShip"}},
    };

    // The monkey toggles the band: the first tap starts its playing loop, and the next one returns
    // it to idle and stops category 5. Both taps stop all sounds first, even on the band screen.
    if (name == "EX2_Monkey") {
        if (bv::SoundManager::sm_pInstance != nullptr)
            bv::SoundManager::sm_pInstance->StopAll();
        own->SetLoop(true);
        if (!m_bMonkeyBand) {
            own->Play(Hash("EX2_Monkey_2"));
            m_bMonkeyBand = true;
        } else {
            m_bMonkeyBand = false;
            own->Play(Hash("EX2_Monkey_idle"));
            if (bv::SoundManager::sm_pInstance != nullptr)
                bv::SoundManager::sm_pInstance->Stop(kBand);
        }
    } else if (name == "EX2_Coconuts") {
        if (state == 1)
            SeqLipSynch(own, "SFX_CoconutsUp");
        else if (state == 2)
            SeqLipSynch(own, "SFX_CoconutsDown");
    } else {
        // Each instrument has a riff for states 1 to 3; other states and unlisted names play
        // nothing.
        for (const auto& row : kRiffs)
            if (name == row.name && state >= 1 && state <= 3)
                SeqLipSynch(own, row.riffs[state - 1]);
    }

    // Each instrument adds to m_iInstrumentsPlayed once, however often it is tapped.
    if (!c->m_bCounted) {
        c->m_bCounted = true;
        ++m_iInstrumentsPlayed;
    }
}

}  // namespace game
