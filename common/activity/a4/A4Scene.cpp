/*
 * Builds and runs the tangram ship scene. It owns the question manager, whose sequencer it updates
 * each frame, and the ship groups, the open puzzle's areas and pieces, and the outro layers.
 * Control goes from the map (LoadAnims) through PuzzleSelected, which builds areas from A4Names'
 * layout and a shuffled tray of pieces. Correct drops call CorrectPlacement until PuzzleSolved
 * returns to the map or, after the last puzzle, starts the outro, which LoadGrawAnim and
 * UpdateOutro play out before the manager leaves. Many members are called later as sequencer
 * items, so they check bounds and tolerate running after their context has changed.
 */
#include "common/activity/a4/A4Scene.h"

#include "common/GameBadge.h"
#include "common/GameSceneManager.h"
#include "common/GameUtil.h"
#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/PAGroup.h"
#include "common/activity/a4/PlaceableArea.h"
#include "common/activity/a4/TangramObject.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"

#include <algorithm>

namespace game {

namespace {

constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;

// Hashed sequence, point, layer and callback-series names shared by several members.
constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kBodyLayer = bv::HashString("Body");
constexpr bv::u32 kSoundFxSeries = bv::HashString("SoundFX");
static_assert(kSoundFxSeries == 72426796u, "callback series");

// The idle timer starts at 20000 and fires past 30000, so the first reminder comes after 10000
// more of dt and later ones after a full 30000.
constexpr bv::u32 kIdleStart = 20000;
constexpr bv::u32 kIdleReminder = 30000;
// Areas whose filling shows the cannon finish.
constexpr bv::u32 kCannonShapeArea = 50;
constexpr bv::u32 kCannonRectArea = 49;
// The area number that PlayVessaBell looks for among the open areas.
constexpr bv::u32 kBellPentagonArea = 43;

// Wraps a one-argument scene member as a sequencer item, so highlight steps can be queued between
// voice clips.
template <void (A4Scene::*M)(bv::u32)>
bvfw::SequencerItem* SceneItem(A4Scene* scene, bv::u32 value)
{
    return new bvfw::ClassFuncSeqItemWithParam<bv::u32>(&bvfw::ClassFuncWithParam<A4Scene, bv::u32, M>, scene,
                                                        value);
}

// Wraps PAGroup::Activate or PAGroup::Highlight with its bool argument as a sequencer item.
bvfw::SequencerItem* GroupItem(PAGroup* group, bool value, bool activate)
{
    return new bvfw::ClassFuncSeqItemWithParam<bool>(
        activate ? &bvfw::ClassFuncWithParam<PAGroup, bool, &PAGroup::Activate>
                 : &bvfw::ClassFuncWithParam<PAGroup, bool, &PAGroup::Highlight>,
        group, value);
}

}  // namespace

// Starts in built mode with every group showing its finished part; the question manager's set-up
// later calls LoadAnims through the sequencer to enter the map.
A4Scene::A4Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_QuestionManager(this),
      m_iLevel(0),
      m_iSublevel(0),
      m_PuzzleData(0, 0),
      m_bOutro(false),
      m_bFirstMissHint(true),
      m_ShipWake("SFX_ShipWakeLoop", true),
      m_iPieceCount(0),
      m_iPuzzlesLeft(0),
      m_iSelectedGroup(0),
      m_iAreaCount(0),
      m_iHintPresses(0),
      m_iIdleTime(kIdleStart),
      m_iMode(kModeBuilt)
{
    const bv::Settings* settings = bv::Settings::s_pSettings;
    const bv::u32 debugLevel = settings != nullptr ? settings->GetU32Value("RiduVariv Level") : 0u;
    // A non-zero level in the settings overrides the manager's level and sub-level; otherwise the
    // manager's values pick the puzzle data.
    if (debugLevel != 0) {
        m_iLevel = debugLevel;
        m_iSublevel = settings->GetU32Value("RiduVariv SubLevel");
    } else {
        m_iLevel = m_QuestionManager.GetLevel();
        m_iSublevel = m_QuestionManager.GetSublevel();
    }
    m_PuzzleData = TangramPuzzleData(m_iLevel, m_iSublevel);

    // Stays at the zero vector when there is no main screen.
    bv::Vector2 centre;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        centre = bv::Vector2(bv::Fixed(screen->GetDeviceWidth() / 2), bv::Fixed(screen->GetDeviceHeight() / 2));

    // Second argument is each animation's depth; the stylus prompt at 0 and pieces at 1 draw over
    // the tray at 2, and the background at 9 is deepest.
    m_pBackground.reset(AddWorldAnimation("A4_Background", bv::Fixed(9)));
    m_pBackground->SetAnchor(kOrigin);
    m_pBackground->SetPosition(centre);
    m_pBackground->Hold(kIdle, 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());

    m_pOverlay.reset(AddWorldAnimation("A4_OverlayBackground", bv::Fixed(6)));
    m_pOverlay->Hold(bv::HashString("TopSail"));
    m_pOverlay->SetVisible(false);

    m_pTray.reset(AddWorldAnimation("A4_Hud", bv::Fixed(2)));
    m_pTray->SetLoop(false);
    m_pTray->Play(bv::HashString("Off"));
    m_pTray->SetVisible(false);

    m_pAmbients.reset(AddWorldAnimation("A4_Ambients", bv::Fixed(8)));
    m_pAmbients->SetAnchor(kOrigin);
    m_pAmbients->SetPosition(centre);
    m_pAmbients->SetLoop(true);
    m_pAmbients->Play(kIdle);

    m_pTavi.reset(AddWorldAnimation("A4_Tavi", bv::Fixed(4)));
    m_pTavi->SetAnchor(kOrigin);
    m_pTavi->SetPosition(PointOf(*m_pBackground, "Tavi"));
    m_pTavi->SetLoop(true);
    m_pTavi->Play(kIdle);

    m_pCannonComplete.reset(AddWorldAnimation("CannonComplete", bv::Fixed(9)));
    m_pCannonComplete->SetAnchor(kOrigin);
    m_pCannonComplete->SetPosition(centre);
    m_pCannonComplete->Hold(kIdle);

    m_pStylus.reset(AddWorldAnimation("Stylus", bv::Fixed(0)));
    m_pStylus->SetAnchor(kOrigin);
    m_pStylus->SetAnchorEnabled(true);
    m_pStylus->SetPosition(StylusPromptCorner());
    m_pStylus->SetVisible(false);

    const bv::TileAnimData* groupData = m_animDataMap.GetAnimData("A4_PA");
    const bv::Vector3& at = m_pBackground->GetPosition();
    // One group per ship part, all laid over the background's position; index i is the group's
    // number, which PuzzleSolved relies on.
    for (bv::u32 i = 0; i < A4PAGroups::kGroupCount; ++i) {
        bv::TileAnimation* animation = AddWorldAnimation("A4_PA", bv::Fixed(7));
        m_Groups.emplace_back(new PAGroup(this, animation));
        animation->SetAnchor(kOrigin);
        animation->SetVisible(true);
        animation->SetPosition(bv::Vector3(at.x, at.y, bv::Fixed(7)));
        PAGroup& group = *m_Groups.back();
        group.SetGroup(A4PAGroups::A4PAGROUPNAME(i));
        group.Activate(true);
        // Every group first shows its finished part, at rest on its last frame.
        bv::u32 frames = groupData != nullptr ? groupData->GetSequenceFrameCount(animation->GetCurrentSequenceIndex())
                                              : 0u;
        // Held on the last frame so the part looks finished; with no frame data it starts at frame
        // 0.
        animation->Play(bv::HashString(group.GetGroupName().c_str()), bv::s32(frames > 0 ? frames - 1 : 0));
    }

    // Queues the manager's Setup, which in turn loads the map through the sequencer.
    m_QuestionManager.SetState(bvfw::QuestionManager::eSetup);

    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
        sounds->PlayBackgroundMusic("MUS_RiduVariv", true);
    m_ShipWake.SetLoop(true);
}

A4Scene::~A4Scene()
{
    // The script's items point at the scene's animations and call its members.
    m_QuestionManager.GetSequencer().Empty();
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance) {
        sounds->StopAll();
        sounds->StopBackgroundMusic();
    }
    m_ShipWake.Stop();
    UnloadAnims();
    DeletePiecesAndAreas();
    // Each owned animation is handed back to the scene, including outro layers that may never have
    // been created.
    for (auto* animation : {&m_pCannonComplete, &m_pStylus, &m_pOverlay, &m_pTray, &m_pOutroGraw, &m_pOutroGrimsail,
                            &m_pOutroSwells, &m_pTavi, &m_pOutroTavi, &m_pOutroVessa, &m_pOutroClouds,
                            &m_pOutroFrontSwells, &m_pOutroForeground, &m_pBackground, &m_pAmbients})
        RemoveAnimation(*animation);
}

// Reads a named point from the animation's current sequence and drops its depth.
bv::Vector2 A4Scene::PointOf(const bv::TileAnimation& animation, const char* name)
{
    const bv::Vector3 p = animation.GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
    return bv::Vector2(p.x, p.y);
}

void A4Scene::QueueVo(const std::string& clip, bool noWait)
{
    m_QuestionManager.SeqStreamingSound(clip, noWait, kVoiceCategory);
}

// False when there is no back button.
bool A4Scene::IsBackButtonTriggered() { return m_pBackButton && m_pBackButton->IsTriggered(); }

// ---------------------------------------------------------------------------
// Names

std::string A4Scene::GetNameFromType(bv::u32 type) const { return A4Names::GetNameFromType(type); }
std::string A4Scene::GetPaName(bv::u32 area) const { return A4Names::GetPaName(area); }
std::string A4Scene::GetGroupTypeName(bv::u32 type) const
{
    // Puzzle mode passes through, so type 37 gives "CrowsnestSplit" on the overlay.
    return A4Names::GetGroupTypeName(type, m_iMode == kModePuzzle);
}
std::string A4Scene::GetGroupName(bv::u32 group) const { return A4Names::GetGroupName(group); }
std::string A4Scene::GetSFXFromGroupName(bv::u32 group) const { return A4Names::GetSFXFromGroupName(group); }

// ---------------------------------------------------------------------------
// The map

void A4Scene::LoadAnims()
{
    // Enters the map: each chosen group type is given to its group, and the puzzle count is the
    // number of types chosen.
    m_iMode = kModeMap;
    m_iIdleTime = kIdleStart;
    for (A4PAGroups::A4PAGROUPTYPE type : m_PuzzleData.m_vGroupTypes) {
        const bv::u32 group = m_PuzzleData.GetGroupFromGroupType(type);
        // A type whose group number falls outside the groups is skipped.
        if (group < m_Groups.size())
            m_Groups[group]->SetGroupType(type);
    }
    m_iPuzzlesLeft = bv::u32(m_PuzzleData.m_vGroupTypes.size());
}

// Removes pieces and groups and resets the areas to empty and active. The areas' own animations
// stay until DeletePiecesAndAreas.
void A4Scene::UnloadAnims()
{
    for (auto& piece : m_Objects)
        m_worldAnimationEngine.RemoveAnimation(piece->GetAnimation());
    m_Objects.clear();
    for (auto& area : m_Areas) {
        area->SetPlacedObject(nullptr);
        area->Activate(true);
    }
    for (auto& group : m_Groups)
        m_worldAnimationEngine.RemoveAnimation(group->GetAnimation());
    m_Groups.clear();
}

// Removes the open puzzle's pieces and areas with their animations; PuzzleSolved and the outro run
// this to clear the tray.
void A4Scene::DeletePiecesAndAreas()
{
    for (auto& piece : m_Objects)
        m_worldAnimationEngine.RemoveAnimation(piece->GetAnimation());
    m_Objects.clear();
    for (auto& area : m_Areas)
        m_worldAnimationEngine.RemoveAnimation(area->GetAnimation());
    m_Areas.clear();
}

A4PAGroups::A4PAGROUPNAME A4Scene::GetGroupFromGroupType(A4PAGroups::A4PAGROUPTYPE type) const
{
    // With no group types chosen this returns kGroupCount, one past the last group.
    if (m_PuzzleData.m_vGroupTypes.empty())
        return A4PAGroups::A4PAGROUPNAME(A4PAGroups::kGroupCount);
    return m_PuzzleData.GetGroupFromGroupType(type);
}

// Level 1 goes 1→2 and then to level 2, sub-level 1; level 2 goes 1→2→3 and then to level 3,
// sub-level 1, when the sub-level reaches level + 1. Level 3 stays put.
void A4Scene::LevelUp()
{
    if (m_iLevel == 3)
        return;
    if (m_iSublevel == m_iLevel + 1) {
        m_iLevel = m_iSublevel;
        m_iSublevel = 1;
    } else {
        ++m_iSublevel;
    }
}

// Plays the completed bell on the first open area numbered 43; nothing happens if that area is not
// open.
void A4Scene::PlayVessaBell()
{
    for (auto& area : m_Areas)
        if (area->GetArea() == kBellPentagonArea) {
            area->GetAnimation()->Play(bv::HashString("Bell_Pentagon_Completed"), 0);
            return;
        }
}

// ---------------------------------------------------------------------------
// A puzzle

PlaceableArea* A4Scene::GetNewPlaceableArea(A4PA::A4PAName number)
{
    // Each area sits on its own overlay animation at the background's position, at depth 4 above
    // the groups.
    bv::TileAnimation* animation = AddWorldAnimation("A4_PAOverlay", bv::Fixed(4));
    PlaceableArea* area = new PlaceableArea(animation, GetPaName(number), number);
    animation->SetAnchor(kOrigin);
    animation->SetVisible(true);
    const bv::Vector3& at = m_pBackground->GetPosition();
    animation->SetPosition(bv::Vector3(at.x, at.y, bv::Fixed(4)));
    area->Activate(false);
    return area;
}

// Levels 1 and 2 take any type from GetRandomU32(16); level 3 redraws while sub-level 3 draws an
// excluded type. Any other level gives 0.
bv::u32 A4Scene::GetDistractorObject(bv::u32 level)
{
    if (level == 1 || level == 2)
        return bv::GameHost::GetRandomU32(16);
    if (level != 3)
        return 0;
    for (;;) {
        const bv::u32 type = bv::GameHost::GetRandomU32(16);
        const bool excluded = type == 0 || type == 39 || type == 21 || type == 30 || type == 3;
        if (!(m_QuestionManager.GetSublevel() == 3 && excluded))
            return type;
    }
}

void A4Scene::PuzzleSelected(bv::u32 groupType)
{
    // Set before the overlay name is read below, so type 37 shows "CrowsnestSplit" in the puzzle.
    m_iMode = kModePuzzle;
    m_QuestionManager.SetSelecting(false);
    QueueVo("h_OROM_MenuSelectSfx_6", false);
    m_QuestionManager.SeqStreamingSound("SFX_SpyOverlayOpen", true, kEffectCategory);
    // The first instruction plays only while no puzzle has been solved and only on a first visit;
    // clearing the flag keeps it to once.
    if (m_iPuzzlesLeft == m_PuzzleData.m_vGroupTypes.size() && m_bFirstVisit) {
        m_bFirstVisit = false;
        QueueVo(m_Dialogue.m_sFirstInstruction, false);
    }

    m_pOverlay->Play(bv::HashString(GetGroupTypeName(groupType).c_str()), 0);
    m_pOverlay->SetVisible(true);
    m_pTavi->SetVisible(false);
    m_pAmbients->SetVisible(false);
    m_pTray->Play(bv::HashString("On"), 0);
    m_pTray->SetVisible(true);

    // One area per layout pair, each accepting that pair's piece type; the types list keeps
    // duplicates, so two areas taking piece 1 give two piece-1 pieces.
    m_iAreaCount = 0;
    std::vector<bv::u32> types;
    const A4Layout layout = A4Names::GetLayout(groupType);
    for (bv::u32 i = 0; i < layout.count; ++i) {
        types.push_back(layout.pairs[i].pieceType);
        ++m_iAreaCount;
        PlaceableArea* area = GetNewPlaceableArea(A4PA::A4PAName(layout.pairs[i].area));
        area->Activate(false);
        area->SetAcceptedType(A4Types::A4Type(layout.pairs[i].pieceType));
        m_Areas.emplace_back(area);
    }

    // Two distractors, unlike each other and every piece of the puzzle.
    for (int d = 0; d < 2; ++d) {
        bv::u32 type;
        // Redraws until the type differs from every puzzle piece and from the first distractor;
        // the loop relies on GetDistractorObject offering some type not yet in the list.
        do {
            type = GetDistractorObject(m_iLevel);
        } while (std::find(types.begin(), types.end(), type) != types.end());
        types.push_back(type);
    }

    // A random exhaustive order of the indices shuffles the tray so the distractors do not always
    // come last.
    const bv::u32 m = bv::u32(types.size());
    bv::RandomExhaustiveList<unsigned int> order;
    for (unsigned int i = 0; i < m; ++i)
        order.Add(i);
    order.Finalize();
    std::vector<bv::u32> shuffled;
    for (bv::u32 i = 0; i < m; ++i)
        shuffled.push_back(types[order.GetNext()]);
    m_iPieceCount = m;

    // Pieces are spaced evenly from Object_0 to Object_1. Example: with 4 pieces the step is a
    // third of the gap, so they land at 0, 1/3, 2/3 and the whole of it.
    const bv::Vector2 first = PointOf(*m_pTray, "Object_0");
    const bv::Vector2 last = PointOf(*m_pTray, "Object_1");
    // m is at least 2: every puzzle has its two distractors.
    const bv::Fixed step = (last.y - first.y) / bv::Fixed(bv::s32(m - 1));
    for (bv::u32 i = 0; i < m; ++i) {
        const std::string name = GetNameFromType(shuffled[i]);
        bv::TileAnimation* animation = AddWorldAnimation("A4_TangramObjects", bv::Fixed(1));
        m_Objects.emplace_back(new TangramObject(animation, name, A4Types::A4Type(shuffled[i])));
        animation->SetAnchor(kOrigin);
        animation->Hold(bv::HashString(name.c_str()));
        animation->SetVisible(true);
        m_Objects.back()->SetInPlay(true);
        animation->SetPosition(bv::Vector3(first.x, first.y + bv::Fixed(bv::s32(i)) * step, bv::Fixed(1)));
    }
    // Snaps every piece to Object_0's x; Update repeats this while the tray is still sliding in.
    AlignObjects();
    // Tells the manager how many areas must be filled before FeedbackCa closes the puzzle.
    m_QuestionManager.SetOpenAreas(m_iAreaCount);
}

// Out-of-range indices, such as kNoPiece, are ignored. A dragged piece is raised to depth 0 and
// drawn at three-quarter alpha; a dropped piece returns to depth 1 and full alpha.
void A4Scene::MoveObject(bv::u32 i, bv::Vector2 p, bool dragging)
{
    if (i >= m_Objects.size())
        return;
    bv::TileAnimation* animation = m_Objects[i]->GetAnimation();
    animation->SetPosition(bv::Vector3(p.x, p.y, dragging ? bv::Fixed(0) : bv::Fixed(1)));
    animation->SetLayerAlpha(kBodyLayer, dragging ? bv::Fixed(0.75) : bv::Fixed(1));
}

void A4Scene::AlignObjects()
{
    const bv::Fixed x = PointOf(*m_pTray, "Object_0").x;
    for (auto& piece : m_Objects)
        piece->SetPosition(bv::Vector2(x, piece->GetPosition().y));
}

void A4Scene::HighlightObject(bv::u32 i)
{
    if (i < m_Objects.size())
        m_Objects[i]->Highlight(true);
}

void A4Scene::UnHighlightObject(bv::u32 i)
{
    if (i < m_Objects.size())
        m_Objects[i]->Highlight(false);
}

void A4Scene::HighlightArea(bv::u32 i)
{
    if (i < m_Areas.size())
        m_Areas[i]->Highlight(true);
}

void A4Scene::UnHighlightArea(bv::u32 i)
{
    // Run late when a pick-up cut the answer short: a filled area keeps its look.
    if (i < m_Areas.size() && !m_Areas[i]->IsCompleted())
        m_Areas[i]->Highlight(false);
}

// Areas 50 and 49 show the cannon finish over the scene. Every correct placement restarts the hint
// escalation.
void A4Scene::CorrectPlacement(bv::u32 i)
{
    if (i < m_Areas.size()) {
        const bv::u32 number = m_Areas[i]->GetArea();
        if (number == kCannonShapeArea || number == kCannonRectArea) {
            m_pCannonComplete->SetVisible(true);
            m_pCannonComplete->Play(kIdle, 0);
        }
    }
    m_iHintPresses = 0;
}

// Tells a wrong piece that fits another unfilled area from a distractor; out-of-range indices
// count as a distractor.
bool A4Scene::WrongAnswerCheck(bv::u32 i)
{
    if (i >= m_Objects.size())
        return false;
    const A4Types::A4Type type = m_Objects[i]->GetType();
    for (auto& area : m_Areas)
        if (!area->IsCompleted() && area->GetAcceptedType() == type)
            return true;
    return false;
}

// Only the first unfilled area in list order is looked at. The first piece in play that it accepts
// is highlighted with its voice line, then the area with its own.
void A4Scene::ShowAnswer()
{
    for (bv::u32 a = 0; a < m_Areas.size(); ++a) {
        if (m_Areas[a]->IsCompleted())
            continue;
        for (bv::u32 p = 0; p < m_Objects.size(); ++p) {
            if (!m_Objects[p]->IsInPlay() || m_Objects[p]->GetType() != m_Areas[a]->GetAcceptedType())
                continue;
            bvfw::Sequencer& script = m_QuestionManager.GetSequencer();
            script.AppendItem(SceneItem<&A4Scene::HighlightObject>(this, p));
            QueueVo(m_Dialogue.m_sShowPiece, false);
            // The highlights go off even when a pick-up cuts the answer short.
            script.AppendItem(SceneItem<&A4Scene::UnHighlightObject>(this, p)->Keep());
            script.AppendItem(SceneItem<&A4Scene::HighlightArea>(this, a));
            QueueVo(m_Dialogue.m_sShowArea, false);
            script.AppendItem(SceneItem<&A4Scene::UnHighlightArea>(this, a)->Keep());
            return;
        }
        return;
    }
}

// The first unfinished group is highlighted with a prompt line; a kept item removes the highlight
// after the line even if the script is cut.
void A4Scene::HighlightPuzzle()
{
    for (auto& group : m_Groups) {
        if (group->IsFinished())
            continue;
        group->Highlight(true);
        QueueVo("QTNA1055", false);
        m_QuestionManager.GetSequencer().AppendItem(GroupItem(group.get(), false, false)->Keep());
        return;
    }
}

// Runs as a kept item once the last area is filled. It restores the map view, finishes the
// selected group and either returns to the map or starts the celebration for the last puzzle.
void A4Scene::PuzzleSolved()
{
    m_pAmbients->SetVisible(true);
    m_pTavi->SetVisible(true);
    m_pOverlay->SetVisible(false);
    m_pTray->SetVisible(false);
    // Without a valid selected group only the view is restored, and the mode stays as it was.
    if (m_iSelectedGroup >= m_Groups.size())
        return;
    PAGroup* group = m_Groups[m_iSelectedGroup].get();
    group->Activate(true);

    bvfw::Sequencer& script = m_QuestionManager.GetSequencer();
    m_QuestionManager.SeqWait(1000);
    // The cannon group's finish is replaced by the full-screen cannon animation; other groups are
    // just activated after the one-second wait.
    if (m_iSelectedGroup == A4PAGroups::Cannon) {
        script.AppendItem(GameUtil::SetVisibleItem(m_pCannonComplete.get(), true));
        script.AppendItem(GameUtil::SetVisibleItem(group->GetAnimation(), false));
        script.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pCannonComplete.get(), kIdle, 0, 0, true));
    } else {
        script.AppendItem(GroupItem(group, true, true));
    }
    m_QuestionManager.SeqStreamingSound(GetSFXFromGroupName(m_iSelectedGroup), true, kEffectCategory);

    // Safe to remove now: the queued items refer only to the group and cannon animations, not to
    // pieces or areas.
    DeletePiecesAndAreas();

    if (m_iPuzzlesLeft > 0)
        --m_iPuzzlesLeft;
    // More puzzles left: a random one of two lines plays and the map takes taps again.
    if (m_iPuzzlesLeft > 0) {
        QueueVo(bv::GameHost::GetRandomU32(2) == 0 ? "QTNA0118" : "QTNA1100", false);
        m_iMode = kModeMap;
        return;
    }

    m_QuestionManager.RoundComplete();
    // Set before the celebration plays, so a tap from now on leaves the activity through
    // StylusDown.
    m_bOutro = true;
    m_pTavi->SetLoop(false);
    script.AppendItem(GameUtil::SetLoopItem(m_pTavi.get(), false));
    QueueVo(m_Dialogue.m_sLastPuzzle, true);
    // The hero's celebration moves play one after another with looping off.
    for (const char* move : {"LeanFwd", "TwoArms", "Idle8", "Nod", "Idle10Talk"})
        script.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pTavi.get(), bv::HashString(move), 0, 0, false));
    QueueVo("SFX_VessaHappyBell", true);
    script.AppendItem(
        new bvfw::PlayAnimSequenceSeqItem(m_Groups[A4PAGroups::Bell]->GetAnimation(), bv::HashString("Bell"), 0, 0,
                                          false));
    // Not kept, so the outro layers are built only when the celebration runs to its end.
    m_QuestionManager.SeqFunction(
        new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A4Scene, &A4Scene::LoadGrawAnim>, this));
    m_iMode = kModeOutro;
}

// ---------------------------------------------------------------------------
// The outro

void A4Scene::LoadGrawAnim()
{
    // Tears down the ship and hero and builds the outro layers; UpdateOutro does nothing until
    // m_pOutroGraw exists.
    RemoveAnimation(m_pTavi);
    RemoveAnimation(m_pAmbients);
    // Also clears the groups, so the bell animation queued earlier is gone; this runs after that
    // item.
    UnloadAnims();
    m_ShipWake.Play();
    DeletePiecesAndAreas();
    m_pBackground->Hold(bv::HashString("Outro"));

    m_pOutroGraw.reset(AddWorldAnimation("A4_OutroGraw", bv::Fixed(5)));
    m_pOutroGraw->Play(kIdle);
    m_pOutroSwells.reset(AddWorldAnimation("A4_OutroSwells", bv::Fixed(6)));
    m_pOutroSwells->Play(kIdle);
    m_pOutroGrimsail.reset(AddWorldAnimation("A4_OutroGrimsail", bv::Fixed(6)));
    m_pOutroGrimsail->SetAnchor(kOrigin);
    m_pOutroGrimsail->SetPosition(PointOf(*m_pOutroSwells, "Grimsail"));
    m_pOutroGrimsail->Hold(kIdle);
    m_pOutroTavi.reset(AddWorldAnimation("A4_OutroTavi", bv::Fixed(3)));
    m_pOutroTavi->Play(kIdle);
    m_pOutroVessa.reset(AddWorldAnimation("A4_OutroVessa", bv::Fixed(4)));
    m_pOutroVessa->Play(kIdle);
    m_pOutroClouds.reset(AddWorldAnimation("A4_OutroFG", bv::Fixed(7)));
    m_pOutroClouds->Play(bv::HashString("CloudStart"));
    m_pOutroFrontSwells.reset(AddWorldAnimation("A4_OutroFG", bv::Fixed(1)));
    m_pOutroFrontSwells->Play(bv::HashString("SwellsStart"));
    m_pOutroForeground.reset(AddWorldAnimation("A4_OutroFG", bv::Fixed(2)));
    m_pOutroForeground->Play(bv::HashString("Foreground"));
}

void A4Scene::UpdateOutro()
{
    // Returns during the celebration, before LoadGrawAnim has built the outro.
    if (!m_pOutroGraw)
        return;
    // The ship layer follows the swells' "Grimsail" point each frame so it rides the waves.
    const bv::Vector2 ship = PointOf(*m_pOutroSwells, "Grimsail");
    m_pOutroGrimsail->SetPosition(bv::Vector3(ship.x, ship.y, bv::Fixed(6)));
    // Each one-shot start sequence switches once to its looping sequence when it ends.
    if (m_pOutroClouds->IsAnimEnded()) {
        m_pOutroClouds->SetLoop(true);
        m_pOutroClouds->Play(bv::HashString("CloudLoop"));
    }
    if (m_pOutroFrontSwells->IsAnimEnded()) {
        m_pOutroFrontSwells->SetLoop(true);
        m_pOutroFrontSwells->Play(bv::HashString("SwellsLoop"));
    }
    // A non-zero callback on the sound series is handled once and then cleared, so it is not
    // played again next frame.
    const bv::u32 cue = m_pOutroGraw->GetCallback(kSoundFxSeries);
    if (cue != 0) {
        m_pOutroGraw->ClearPendingCallback(kSoundFxSeries);
        PlayFeedback(cue);
    }
    // Leaves once both the script and the Graw animation are done; the badge requires no wrong
    // answers counted this round.
    if (m_QuestionManager.GetSequencer().IsEmpty() && m_pOutroGraw->IsAnimEnded()) {
        m_bOutro = false;
        if (m_QuestionManager.GetWaCount() == 0)
            if (GameSceneManager* scenes = GameSceneManager::Get())
                scenes->AwardBadge(GameBadge::eBadge17);
        m_QuestionManager.SetState(bvfw::QuestionManager::eLeaving);
    }
}

void A4Scene::PlayFeedback(bv::u32 eventHash)
{
    // Maps an outro callback's hash to a voice line or sound; other hashes are ignored.
    if (eventHash == bv::HashString("QTGW0017") || eventHash == bv::HashString("QTGW0018"))
        QueueVo(eventHash == bv::HashString("QTGW0017") ? m_Dialogue.m_sGrawLine1 : m_Dialogue.m_sGrawLine2, false);
    else if (eventHash == bv::HashString("SFX_WaterCannon"))
        m_QuestionManager.SeqStreamingSound("SFX_WaterCannon", true, kEffectCategory);
}

// ---------------------------------------------------------------------------
// The frame and input

void A4Scene::Update(bv::u32 dt)
{
    if (IsPaused())
        return;
    // The script runs before the base update, so items queued this frame take effect before the
    // animations advance.
    m_QuestionManager.GetSequencer().Update(dt);
    GameActivityScene::Update(dt);

    // The hide is kept: a pick-up may cut the prompt short.
    PromptStylusOnDPad(m_QuestionManager.GetSequencer(), m_pStylus.get(), true);

    // Keeps the tray pieces lined up with the tray while its animation is still playing.
    if (m_iMode == kModePuzzle && !m_pTray->IsAnimEnded())
        AlignObjects();

    if (!m_bOutro) {
        // The reminder resets the timer, so it repeats every 30000 of dt while there is no input.
        m_iIdleTime += dt;
        if (m_iIdleTime > kIdleReminder) {
            m_iIdleTime = 0;
            if (m_iMode == kModeMap)
                HighlightPuzzle();
            else if (m_iMode == kModePuzzle)
                QueueVo(m_Dialogue.m_sHint, false);
        }
    } else {
        UpdateOutro();
    }
}

void A4Scene::Pause() {}

// Ends a hold that began before the pause by dropping at the origin, through the normal drop path.
void A4Scene::Resume()
{
    if (m_iMode == kModePuzzle)
        m_QuestionManager.StylusUp(bv::Vector2());
}

void A4Scene::StylusDown(bv::Vector2 p)
{
    // Any tap resets the idle reminder.
    m_iIdleTime = 0;
    if (m_bOutro) {
        // The first tap in the celebration or the outro leaves.
        m_bOutro = false;
        if (m_QuestionManager.GetWaCount() == 0)
            if (GameSceneManager* scenes = GameSceneManager::Get())
                scenes->AwardBadge(GameBadge::eBadge17);
        m_QuestionManager.SetState(bvfw::QuestionManager::eLeaving);
        return;
    }
    GameActivityScene::StylusDown(p);
    m_QuestionManager.StylusDown(p);
}

void A4Scene::StylusUp(bv::Vector2 p)
{
    // Drops and drags are ignored once the celebration or outro has begun.
    if (!m_bOutro)
        m_QuestionManager.StylusUp(p);
}

void A4Scene::StylusHeld(bv::Vector2 p)
{
    if (!m_bOutro)
        m_QuestionManager.StylusHeld(p);
}

// Ignored while the script is busy, so hints cannot pile up on other lines.
void A4Scene::PressedHint()
{
    if (m_bOutro || !m_QuestionManager.GetSequencer().IsEmpty())
        return;
    m_QuestionManager.PlayHint();
    GameActivityScene::PressedHint();
    // On the map a hint points at an unfinished group.
    if (m_iMode == kModeMap) {
        HighlightPuzzle();
        return;
    }
    // In a puzzle the first press plays the hint line and later presses show the answer, until
    // CorrectPlacement resets the count.
    ++m_iHintPresses;
    if (m_iHintPresses == 1)
        QueueVo(m_Dialogue.m_sHint, false);
    else
        ShowAnswer();
}

}  // namespace game
