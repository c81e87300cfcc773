// The screen's drawn frame until the full per-screen sets and the lip-sync
// table arrive: background, ambients, wipe, layout, highlight, points, the
// arrows, the crew of EX3, the treasure-room portal of EX1 and the message
// bottle. The full sets replace this file.

#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationScene.h"
#include "common/GameSceneManager.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SyncAnimSeqItem.h"

#include <string>

namespace game {

namespace {

bv::u32 Hash(const std::string& name) { return bv::HashString(name.c_str()); }

}  // namespace

void ExplorationScene::InitLipSynchData() {}

void ExplorationScene::SeqLipSynch(bv::TileAnimation* animation, const std::string& clip)
{
    m_Sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(clip.c_str(), 1, 0, true, 100));
    m_Sequencer.AppendItem(new bvfw::SyncAnimSeqItem(animation, m_LipSyncMap[clip], 0));
}

void ExplorationScene::LoadClickables()
{
    const bv::Fixed one(1);
    m_iBottleScreen = GameSceneManager::m_iMessageBottleScreen;
    const std::string bg = ms_ExplorationBGs[m_iScreen];

    m_pBackgroundAnim = m_animDataMap.GetAnimData(bg.c_str())->CreateCellAnimation();
    m_pBackgroundAnim->SetDepth(bv::Fixed(100));
    m_pBackgroundAnim->SetAnchor(bv::HashString("Origin"));
    m_worldAnimationEngine.AddAnimation(m_pBackgroundAnim);
    m_pBackgroundAnim->SetFramesPerSecond(one);
    m_pBackgroundAnim->SetLoop(false);
    m_pBackgroundAnim->Hold(bv::HashString("Idle"));

    m_pAmbientsAnim = m_animDataMap.GetAnimData("A1_Ambients")->CreateCellAnimation();
    m_pAmbientsAnim->SetDepth(bv::Fixed(90));
    m_pAmbientsAnim->SetAnchor(bv::HashString("Origin"));
    m_worldAnimationEngine.AddAnimation(m_pAmbientsAnim);
    m_pAmbientsAnim->SetLoop(true);

    m_pWipeAnim = m_animDataMap.GetAnimData("M6_ScreenWipe")->CreateCellAnimation();
    m_pWipeAnim->Hold(bv::HashString("Idle"));
    m_worldAnimationEngine.AddAnimation(m_pWipeAnim);

    m_pAmbientsAnim->Play(Hash(bg + "_Idle"));

    static const char* const kLayouts[5] = {"A1_Clickables", "A1_Clickables_EX2", "A1_Clickables_EX3",
                                            "A1_Clickables_EX4_Characters", "A1_Clickables_EX5_Group1"};
    const std::string prefix = "EX" + std::to_string(m_iScreen + 1) + "_";
    if (m_iScreen > 0)
        m_NavArrows.push_back(new ClickableObject(new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables")),
                                                  prefix + "Prev", 1, -1, m_Navigation.m_ArrowList));
    if (m_iScreen < 4)
        m_NavArrows.push_back(new ClickableObject(new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables")),
                                                  prefix + "Next", 1, -1, m_Navigation.m_ArrowList));
    if (m_iScreen == 0) {
        m_pTreasureRoomAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables_EX1_Group3"));
        m_Portals.push_back(new ClickableObject(m_pTreasureRoomAnim, "EX1_TreasureRoom", 2, 4,
                                                m_Navigation.m_TreasureRoomList));
    }
    if (m_iScreen >= 1 && m_iBottleScreen == m_iScreen)
        m_Portals.push_back(new ClickableObject(new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Highlight")),
                                                "EX2_TeamTreasureHunt", 2, 3, m_Navigation.m_TreasureHuntList));
    if (m_iScreen == 2) {
        m_pTaviAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables_EX3_Tavi"));
        m_pQuinAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables_EX3_Quin"));
        m_pTolloAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables_EX3_Tollo"));
        for (bv::TileAnimation* crew : {m_pTaviAnim, m_pQuinAnim, m_pTolloAnim})
            crew->SetFramesPerSecond(bv::Fixed(15));
        m_AnimatedClickables.push_back(new ClickableObject(m_pQuinAnim, "EX3_Quin", 3, 2, m_EX3Dialogue.m_QuinList1,
                                                           m_EX3Dialogue.m_QuinList2, m_EX3Sfx.m_ClickList));
        m_AnimatedClickables.push_back(new ClickableObject(m_pTaviAnim, "EX3_Tavi", 3, 2, m_EX3Dialogue.m_TaviList1,
                                                           m_EX3Dialogue.m_TaviList2, m_EX3Sfx.m_ClickList));
        m_AnimatedClickables.push_back(new ClickableObject(m_pTolloAnim, "EX3_Tollo", 3, 2,
                                                           m_EX3Dialogue.m_TolloList1, m_EX3Dialogue.m_TolloList2,
                                                           m_EX3Sfx.m_ClickList));
    }

    m_pLayoutAnim = new bv::TileAnimation(m_animDataMap.GetAnimData(kLayouts[m_iScreen]));
    m_pLayoutAnim->SetVisible(false);
    m_worldAnimationEngine.AddAnimation(m_pLayoutAnim);

    m_pHighlightAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables"));
    m_pHighlightAnim->SetAnchor(bv::HashString("HighlightOrigin"));
    m_pHighlightAnim->SetDepth(bv::Fixed());
    if (m_iScreen == 1)
        m_pHighlightAnim->SetLoop(true);
    else if (m_iScreen != 3)
        m_pHighlightAnim->Hold(bv::HashString("EX1_Next"));
    m_worldAnimationEngine.AddAnimation(m_pHighlightAnim);

    if (m_iScreen == 3) {
        m_pNumberAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables"));
        m_pNumberAnim->SetAnchor(bv::HashString("Origin"));
        m_pNumberAnim->SetDepth(bv::Fixed());
        m_pNumberAnim->Hold(bv::HashString("EX4_Idle"));
        m_worldAnimationEngine.AddAnimation(m_pNumberAnim);
    }

    m_pPointsAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables"));

    const std::string bottlePoint = "Bottle" + std::to_string(m_iEntryScreen);
    if (m_iBottleScreen != 0 && m_iBottleScreen == m_iEntryScreen) {
        if (++GameSceneManager::m_iMessageBottleVo <= 3)
            m_Sequencer.AppendItem(
                new bvfw::PlayStreamingSoundSeqItem(m_Navigation.m_sBottleVO.c_str(), 1, 0, false, 100));
        const bv::Vector3 p = m_pPointsAnim->GetPoint(Hash(bottlePoint), -1, bv::AnimInfo::kCurrentSequence);
        m_pHighlightAnim->SetAnchor(bv::HashString("HighlightOrigin"));
        m_pHighlightAnim->SetPosition(bv::Vector2(p.x, p.y));
        m_pHighlightAnim->Play(bv::HashString("EX3_Highlight"));
        m_pHighlightAnim->SetLoop(false);
    }

    for (ClickableObject* arrow : m_NavArrows) {
        arrow->m_pAnim->SetAnchor(bv::HashString("Origin"));
        arrow->m_pAnim->SetLoop(false);
        arrow->m_pAnim->SetDepth(bv::Fixed(10));
        m_worldAnimationEngine.AddAnimation(arrow->m_pAnim);
        arrow->m_pAnim->Play(Hash(arrow->m_sName), 0);
    }
    for (size_t i = m_Portals.size(); i-- > 0;) {
        ClickableObject* portal = m_Portals[i];
        portal->m_pAnim->SetAnchor(bv::HashString("Origin"));
        if (portal->m_iTarget == 3) {
            portal->m_pAnim->SetDepth(bv::Fixed(60));
            portal->m_pAnim->Play(Hash(portal->m_sName), 0);
            portal->m_pAnim->SetLoop(true);
            const bv::Vector3 p = m_pPointsAnim->GetPoint(Hash(bottlePoint), -1, bv::AnimInfo::kCurrentSequence);
            portal->m_pAnim->SetPosition(bv::Vector2(p.x, p.y));
        } else {
            portal->m_pAnim->SetDepth(bv::Fixed(40));
            portal->m_pAnim->Hold(Hash(portal->m_sName), 0, false, false);
            portal->m_pAnim->SetLoop(false);
        }
        m_worldAnimationEngine.AddAnimation(portal->m_pAnim);
    }
    for (size_t i = m_AnimatedClickables.size(); i-- > 0;) {
        ClickableObject* object = m_AnimatedClickables[i];
        object->m_pAnim->SetAnchor(bv::HashString("Origin"));
        object->m_pAnim->SetLoop(false);
        object->m_pAnim->Hold(Hash(object->m_sName), 0, false, false);
        object->m_pAnim->SetDepth(bv::Fixed(30 + int(i)));
        m_worldAnimationEngine.AddAnimation(object->m_pAnim);
    }
}

void ExplorationScene::UnloadClickables()
{
    for (ClickableObject* arrow : m_NavArrows)
        arrow->m_pAnim->Play(Hash(arrow->m_sName + "_Off"), 0);
    for (ClickableObject* object : m_AnimatedClickables)
        object->m_pAnim->Hold(Hash(object->m_sName));
    m_pAmbientsAnim->Hold(Hash(std::string(ms_ExplorationBGs[m_iEntryScreen]) + "_Idle"));
}

}  // namespace game
