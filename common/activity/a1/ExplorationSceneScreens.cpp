// The exploration scene's screen loader: everything a screen shows, built
// from the screen's object rows, and the rest states for a pan away.

#include "common/activity/a1/ExplorationScene.h"

#include "common/GameSceneManager.h"
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationObjectRow.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/PlayStreamingSoundSeqItem.h"

#include <string>
#include <vector>

namespace game {

namespace {

typedef ExplorationObjectRow Row;
typedef std::vector<const std::string*> ClipList;

// Each screen's invisible layout, whose points place the highlight.
const char* const kLayoutData[Row::kNumScreens] = {"A1_Clickables", "A1_Clickables_EX2", "A1_Clickables_EX3",
                                                    "A1_Clickables_EX4_Characters", "A1_Clickables_EX5_Group1"};

// Reads one of a record's clip lists through Record::sm_Lists, the record type's table of pointers
// to its list members, so a row can name a list by a number; the index is not checked.
template <class Record>
const ClipList& ListAt(const Record& record, bv::u32 index)
{
    return record.*Record::sm_Lists[index];
}

}  // namespace

// Builds the screen numbered m_iScreen in stages: first the backdrop, ambients and wipe, then one
// ClickableObject per object row, then the layout, highlight and point animations. Only after that
// are the clickables added to the engine, in three passes by kind. m_iScreen indexes
// ms_ExplorationBGs, kLayoutData and Row::sm_Screens alike, so it must be below Row::kNumScreens.
void ExplorationScene::LoadClickables()
{
    const bv::u32 origin = bv::HashString("Origin");
    const bv::u32 highlightOrigin = bv::HashString("HighlightOrigin");
    bv::AnimationEngine& engine = m_worldAnimationEngine;
    const std::string bg = ms_ExplorationBGs[m_iScreen];

    // A local copy of the shared bottle screen; the row filter and the bottle check further down
    // both compare against it.
    m_iBottleScreen = GameSceneManager::m_iMessageBottleScreen;

    m_pBackgroundAnim = m_animDataMap.GetAnimData(bg)->CreateCellAnimation();
    m_pBackgroundAnim->SetDepth(bv::Fixed(100));
    m_pBackgroundAnim->SetAnchor(origin);
    engine.AddAnimation(m_pBackgroundAnim);
    m_pBackgroundAnim->SetFramesPerSecond(bv::Fixed(1));
    m_pBackgroundAnim->SetLoop(false);
    m_pBackgroundAnim->Hold(bv::HashString("Idle"));

    m_pAmbientsAnim = m_animDataMap.GetAnimData("A1_Ambients")->CreateCellAnimation();
    m_pAmbientsAnim->SetDepth(bv::Fixed(90));
    m_pAmbientsAnim->SetAnchor(origin);
    engine.AddAnimation(m_pAmbientsAnim);
    m_pAmbientsAnim->SetLoop(true);

    // The wipe stays on Idle until PortalExit plays its FadeOut sequence.
    m_pWipeAnim = m_animDataMap.GetAnimData("M6_ScreenWipe")->CreateCellAnimation();
    m_pWipeAnim->Hold(bv::HashString("Idle"));
    engine.AddAnimation(m_pWipeAnim);

    // The ambient data is shared by all screens, and the sequence is chosen by the background's
    // name: a background named B plays B_Idle. UnloadClickables later holds the entry screen's
    // sequence of the same form.
    m_pAmbientsAnim->Play(bv::HashString((bg + "_Idle").c_str()));

    // The screen's own objects, in row order.
    auto clips = [this](const Row::ListRef& ref) -> const ClipList& {
        // Navigation and EX4 sound lists are the same on every screen. Dialogue lists, and every
        // other record kind, come from the current screen's record, so one ListRef names different
        // clips on different screens.
        switch (ref.record) {
        case Row::eNavigation:
            return ListAt(m_Navigation, ref.index);
        case Row::eEX4Sfx:
            return ListAt(m_EX4Sfx, ref.index);
        case Row::eDialogue:
            // Screen 4 and any higher number fall to the EX5 records.
            switch (m_iScreen) {
            case 0:
                return ListAt(m_EX1Dialogue, ref.index);
            case 1:
                return ListAt(m_EX2Dialogue, ref.index);
            case 2:
                return ListAt(m_EX3Dialogue, ref.index);
            case 3:
                return ListAt(m_EX4Dialogue, ref.index);
            default:
                return ListAt(m_EX5Dialogue, ref.index);
            }
        default:
            switch (m_iScreen) {
            case 0:
                return ListAt(m_EX1Sfx, ref.index);
            case 1:
                return ListAt(m_EX2Sfx, ref.index);
            case 2:
                return ListAt(m_EX3Sfx, ref.index);
            case 3:
                return ListAt(m_EX4Sfx, ref.index);
            default:
                return ListAt(m_EX5Sfx, ref.index);
            }
        }
    };
    // In the order of Row::eHandle.
    bv::TileAnimation** const handles[] = {nullptr,           &m_pKivvetAnim,        &m_pTaviAnim,
                                           &m_pQuinAnim,      &m_pTolloAnim,         &m_pTreasureRoomAnim,
                                           &m_pTTHSignAnim,   &m_pBellAnim,          &m_pCrabAnim};
    // Keeps the table the same length as the handle enumeration, so a row's handle value indexes
    // it directly.
    static_assert(sizeof(handles) / sizeof(handles[0]) == Row::eCrab + 1, "one handle per Row::eHandle");
    // Rows are visited in table order, which fixes the order of the arrow, portal and animated
    // lists and so the depths given further down.
    const Row* rows = Row::sm_Screens[m_iScreen];
    const Row* doubloon = nullptr;
    for (size_t i = 0; i < Row::sm_ScreenSizes[m_iScreen]; ++i) {
        const Row& row = rows[i];
        // A doubloon row is only remembered here and is built after the loop, on screen 3 alone;
        // when there are several such rows, the last one wins.
        if (row.list == Row::eDoubloon) {
            doubloon = &row;
            continue;
        }
        // Message-bottle rows appear on a screen only while it is the chosen bottle screen.
        if (row.bottle && m_iBottleScreen != m_iScreen)
            continue;
        bv::TileAnimation* anim = new bv::TileAnimation(m_animDataMap.GetAnimData(row.data));
        // Animated rows carry three clip lists and the others one; any non-animated row that is
        // not an arrow becomes a portal.
        if (row.list == Row::eAnimated) {
            m_AnimatedClickables.push_back(new ClickableObject(anim, row.name, row.type, row.value, clips(row.lists[0]),
                                                       clips(row.lists[1]), clips(row.lists[2])));
        } else {
            ClickableObject* object = new ClickableObject(anim, row.name, row.type, row.value, clips(row.lists[0]));
            (row.list == Row::eArrow ? m_NavArrows : m_Portals).push_back(object);
        }
        // Points the named member at this row's animation; a member whose row is absent or skipped
        // keeps whatever it held before.
        if (row.handle != Row::eNoHandle)
            *handles[row.handle] = anim;
    }

    // The layout stays hidden; HighlightAt reads its points to place the highlight.
    m_pLayoutAnim = new bv::TileAnimation(m_animDataMap.GetAnimData(kLayoutData[m_iScreen]));
    m_pLayoutAnim->SetVisible(false);
    engine.AddAnimation(m_pLayoutAnim);

    m_pHighlightAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables"));
    m_pHighlightAnim->SetAnchor(highlightOrigin);
    m_pHighlightAnim->SetDepth(bv::Fixed(0));
    // Screens 0, 2 and 4 hold EX1_Next, screen 1 loops, and screen 3 leaves the highlight as
    // created.
    if (m_iScreen == 0 || m_iScreen == 2 || m_iScreen == 4)
        m_pHighlightAnim->Hold(bv::HashString("EX1_Next"));
    else if (m_iScreen == 1)
        m_pHighlightAnim->SetLoop(true);
    engine.AddAnimation(m_pHighlightAnim);

    // The three crew members are dereferenced unchecked, so screen 2's rows must set all of them.
    if (m_iScreen == 2)
        for (bv::TileAnimation* crew : {m_pTaviAnim, m_pQuinAnim, m_pTolloAnim})
            crew->SetFramesPerSecond(bv::Fixed(15));

    if (m_iScreen == 3) {
        // Only screen 3 gets the counter that SliceCoconut steps through EX4_Num1, EX4_Num2 and so
        // on.
        m_pNumberAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables"));
        m_pNumberAnim->SetAnchor(origin);
        m_pNumberAnim->SetDepth(bv::Fixed(0));
        m_pNumberAnim->Hold(bv::HashString("EX4_Idle"));
        engine.AddAnimation(m_pNumberAnim);
    }

    // Never added to the engine: it only supplies point positions, such as Bottle2 when
    // m_iEntryScreen is 2.
    m_pPointsAnim = new bv::TileAnimation(m_animDataMap.GetAnimData("A1_Clickables"));
    auto bottlePoint = [this]() {
        const std::string name = "Bottle" + std::to_string(m_iEntryScreen);
        return m_pPointsAnim->GetPoint(bv::HashString(name.c_str()), -1, bv::AnimInfo::kCurrentSequence);
    };

    // A stored bottle screen of 0 is ignored. Otherwise, when the player arrived from that screen,
    // the highlight moves onto its bottle point and plays once.
    if (m_iBottleScreen != 0 && m_iBottleScreen == m_iEntryScreen) {
        // The line is heard on the first three bottle screens of the program's life.
        if (++GameSceneManager::m_iMessageBottleVo <= 3)
            m_Sequencer.AppendItem(
                new bvfw::PlayStreamingSoundSeqItem(m_Navigation.m_sBottleVO.c_str(), 1, 0, false, 100));
        const bv::Vector3 p = bottlePoint();
        m_pHighlightAnim->SetAnchor(highlightOrigin);
        m_pHighlightAnim->SetPosition(bv::Vector2(p.x, p.y));
        m_pHighlightAnim->Play(bv::HashString("EX3_Highlight"));
        m_pHighlightAnim->SetLoop(false);
    }

    for (ClickableObject* arrow : m_NavArrows) {
        bv::TileAnimation* anim = arrow->m_pAnim;
        anim->SetAnchor(origin);
        anim->SetLoop(false);
        anim->SetDepth(bv::Fixed(10));
        engine.AddAnimation(anim);
        anim->Play(bv::HashString(arrow->m_sName.c_str()), 0);
    }

    // Portals are added to the engine from the last row to the first.
    for (auto it = m_Portals.rbegin(); it != m_Portals.rend(); ++it) {
        ClickableObject* portal = *it;
        bv::TileAnimation* anim = portal->m_pAnim;
        const bv::u32 rest = bv::HashString(portal->m_sName.c_str());
        anim->SetAnchor(origin);
        // Bottle portals loop their rest sequence at depth 60, and the treasure-hunt portal moves
        // onto the entry screen's bottle point. Other portals hold their first frame, at depth 50
        // for the number mystery and 40 for the rest.
        if (portal->m_iTarget == 3) {
            anim->SetDepth(bv::Fixed(60));
            anim->Play(rest, 0);
            anim->SetLoop(true);
            if (portal->m_sName == "EX2_TeamTreasureHunt") {
                const bv::Vector3 p = bottlePoint();
                anim->SetPosition(bv::Vector2(p.x, p.y));
            }
        } else {
            anim->SetDepth(bv::Fixed(portal->m_sName == "EX4_NumberMystery" ? 50 : 40));
            anim->Hold(rest, 0, false, false);
            anim->SetLoop(false);
        }
        engine.AddAnimation(anim);
    }

    // Walks the animated list backwards. Depth is 30 plus the object's list position, so the
    // fourth object (i = 3) gets 33.
    for (size_t i = m_AnimatedClickables.size(); i-- > 0;) {
        ClickableObject* object = m_AnimatedClickables[i];
        bv::TileAnimation* anim = object->m_pAnim;
        anim->SetAnchor(origin);
        anim->SetLoop(false);
        anim->Hold(bv::HashString(object->m_sName.c_str()), 0, false, false);
        InitializeIdleClickables(object);
        // Two objects keep their depths wherever they stand in the list.
        int depth = 30 + int(i);
        if (object->m_sName == "EX4_Mountain")
            depth = 91;
        else if (object->m_sName == "EX4_Sandcastle")
            depth = 71;
        anim->SetDepth(bv::Fixed(depth));
        engine.AddAnimation(anim);
    }

    // Screen 3's doubloon starts hidden; SliceCoconut shows the first of m_Dubloons once every
    // coconut is sliced.
    if (m_iScreen == 3 && doubloon != nullptr) {
        bv::TileAnimation* anim = new bv::TileAnimation(m_animDataMap.GetAnimData(doubloon->data));
        m_Dubloons.push_back(new ClickableObject(anim, doubloon->name, doubloon->type, doubloon->value,
                                                  clips(doubloon->lists[0]), clips(doubloon->lists[1]),
                                                  clips(doubloon->lists[2])));
        anim->SetAnchor(origin);
        anim->Hold(bv::HashString(doubloon->name));
        anim->SetVisible(false);
        engine.AddAnimation(anim);
    }

    // Called last, once every clickable list for the screen is filled.
    InitalizePlaySyncedAudioClickables();
}

// Puts the screen at rest before a pan away. Arrows play their _Off sequence and animated
// clickables hold their rest sequence. The ambients hold the Idle sequence named after
// m_iEntryScreen's background, not the current screen's.
void ExplorationScene::UnloadClickables()
{
    for (ClickableObject* arrow : m_NavArrows)
        arrow->m_pAnim->Play(bv::HashString((arrow->m_sName + "_Off").c_str()), 0);
    for (ClickableObject* object : m_AnimatedClickables)
        object->m_pAnim->Hold(bv::HashString(object->m_sName.c_str()));
    m_pAmbientsAnim->Hold(bv::HashString((std::string(ms_ExplorationBGs[m_iEntryScreen]) + "_Idle").c_str()));
}

}  // namespace game
