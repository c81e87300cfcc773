/*
 * Runs the rock field. Load builds the grid rocks, the two land rocks, the character, the parrot
 * animation and the graph, adds the frog from level 2 on, and lays a random path from the goal
 * back to the start. Each frame, Update advances the map's sequencer, the character and the frog,
 * then turns sound markers from the character and parrot animations into clips. StylusDown judges
 * each tap against the current node and the back of the path: a correct tap leads to FirstHop or
 * Hop, and any other tap asks the question manager for feedback. m_Path, m_CompletedRocks and
 * m_AnswerPrefixes advance together, one step per correct hop, and ResetCharacter rebuilds the
 * path for the next crossing.
 */
#include "common/activity/a2/A2Map.h"

#include "common/GameUtil.h"
#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Frog.h"
#include "common/activity/a2/A2QuestionManager.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/agent/AnimationContext.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"

#include <cstdio>
#include <cstring>

namespace game {

namespace {

constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kSoundSeries = A2Scene::kSoundSeries;
constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kIdle = bv::HashString("Idle");

const char kClick[] = "h_OROM_DefaultClickSfx_6";
const char kBlack[] = "Black";
const char kGreen[] = "Green";

typedef bvfw::QuestionManager QM;

}  // namespace

// Indexed by AssetPrefixes. The numbered prefixes run in order, so DisplayPath finds neighbouring
// numbers by adding to or subtracting from an index. The last entry is a full animation name
// rather than a prefix.
const char* const A2Map::m_pAssetPrefixes[AssetPrefixes::eCount] = {
    "Circle_", "Square_", "Triangle_", "A_",   "B_",   "C_",   "N1_",  "N2_",  "N3_",
    "N4_",     "N5_",     "N6_",       "N7_",  "N8_",  "N9_",  "N10_", "N11_", "N12_",
    "N13_",    "N14_",    "N15_",      "N16_", "N17_", "N18_", "N19_", "N20_", "N21_",
    "N22_",    "N23_",    "N24_",      "N25_", "N26_", "N27_", "N28_", "N29_", "Idle",
};

A2Map::A2Map(A2Scene* scene)
    : m_pScene(scene),
      m_pStartNode(nullptr),
      m_pGoalNode(nullptr),
      m_ParrotData("A2_Character", false, false),
      m_Parrot(&m_ParrotData),
      m_pCurrentCANamePrefix(nullptr),
      m_iCrossing(0),
      m_bCrossingDone(false),
      m_iLevel(1),
      m_bRoundOver(false),
      m_bParrotAdded(false)
{
}

A2Map::~A2Map() { Unload(); }

// Returns only grid rocks; the two land rocks are never returned here. The result is null before
// Load and after Unload.
A2Rock* A2Map::GetRock(int i) const
{
    return m_pRocks && i >= 0 && i < kRockCount ? &m_pRocks[size_t(i)] : nullptr;
}

// Positions come from named points in the background's current sequence. With no background, every
// point is the origin.
bv::Vector3 A2Map::BackgroundPoint(const char* name) const
{
    const bv::TileAnimation* background = m_pScene->GetBackground();
    if (background == nullptr)
        return bv::Vector3();
    return background->GetPoint(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
}

void A2Map::RemoveFromEngine(bv::Animation* animation)
{
    m_pScene->GetAnimationContext()->m_pEngine->RemoveAnimation(animation);
}

// ---------------------------------------------------------------------------
// Loading

void A2Map::Load()
{
    A2QuestionManager& manager = m_pScene->GetQuestionManager();
    bv::AnimationContext* context = m_pScene->GetAnimationContext();
    m_iLevel = int(manager.GetLevel());

    // Rock i takes the background point named Rock followed by i, for example Rock7 for rock 7.
    // Its index also serves as graph node i throughout the map.
    m_pRocks.reset(new A2Rock[kRockCount]);
    char point[16];
    for (int i = 0; i < kRockCount; ++i) {
        A2Rock& rock = m_pRocks[size_t(i)];
        rock.Load(m_pScene);
        bv::TileAnimation* tile = rock.GetTileAnim();
        std::snprintf(point, sizeof point, "Rock%d", i);
        const bv::Vector3 at = BackgroundPoint(point);
        tile->SetPosition(bv::Vector2(at.x, at.y));
        tile->SetDepth(bv::Fixed(8));
        tile->SetAnchor(kOrigin);
        tile->Hold(bv::HashString(m_pAssetPrefixes[AssetPrefixes::eIdle]));
    }

    // The rock at InvisibleRock is the far-shore landing passed to FinalJumpSequence; the other
    // sits at StartingLandRock. Both are hidden and lie outside GetRock's range.
    const char* const landPoints[2] = {"InvisibleRock", "StartingLandRock"};
    std::unique_ptr<A2Rock>* landRocks[2] = {&m_pLandRock, &m_pStartLandRock};
    for (int i = 0; i < 2; ++i) {
        landRocks[i]->reset(new A2Rock());
        A2Rock& rock = **landRocks[i];
        rock.Load(m_pScene);
        bv::TileAnimation* tile = rock.GetTileAnim();
        tile->SetAnchor(kOrigin);
        const bv::Vector3 at = BackgroundPoint(landPoints[i]);
        tile->SetPosition(bv::Vector2(at.x, at.y));
        tile->SetDepth(bv::Fixed(8));
        tile->SetVisible(false);
    }

    m_pCharacter.reset(new A2Character(m_pScene, *m_pScene->GetContextPool(),
                                       context->m_pAnimDataMap->GetAnimData("A2_Character")));
    bv::TileAnimation* body = m_pCharacter->GetTileAnimation();
    context->m_pEngine->AddAnimation(body);
    m_pCharacter->SetPosition(BackgroundPoint("CharAppear"));
    m_pCharacter->SetDepth(bv::Fixed(5));
    body->Hold(bv::HashString("Quin_Idle"));

    m_Parrot.SetVisible(true);
    m_Parrot.SetAnchor(kOrigin);
    const bv::Vector3 origin = BackgroundPoint("Origin");
    m_Parrot.SetPosition(bv::Vector2(origin.x, origin.y));
    m_Parrot.SetDepth(bv::Fixed(5));
    m_Parrot.SetLoop(true);
    m_Parrot.Play(kIdle, 0);
    // m_Parrot is a member that outlives Unload. The flag makes Unload remove it from the engine
    // only once, and only after this add.
    context->m_pEngine->AddAnimation(&m_Parrot);
    m_bParrotAdded = true;

    m_Graph.BuildGraph(kColumns, kRows);
    m_pStartNode = m_Graph.GetNode(kStartNode);
    m_pGoalNode = m_Graph.GetNode(kGoalNode);

    // From level 2, the frog starts on a randomly drawn rock. Nothing excludes the start or goal
    // rock, and StylusDown handles those cases through the frog flag.
    if (m_iLevel != 1) {
        const int k = int(bv::GameHost::GetRandomU32(kRockCount));
        m_pFrog.reset(new A2Frog(m_pScene, *m_pScene->GetContextPool(),
                                 context->m_pAnimDataMap->GetAnimData("A2_Obstacles")));
        m_pFrog->Init();
        m_pFrog->SetTarget(m_Graph.GetNode(k));
        m_pFrog->SetPosition(m_pRocks[size_t(k)].GetTileAnim()->GetPosition());
        m_pFrog->SetDepth(bv::Fixed(7));
    }

    manager.SetState(QM::eIntroduction);

    // The path runs from the goal to the start, so m_Path.back() is the start node before the
    // first hop. A current node of -1 means the character is still on the bank.
    BuildPath(m_pStartNode, m_pGoalNode);
    SetCurrentNode(-1);
}

void A2Map::Unload()
{
    m_Graph.CleanUp();
    // The frog leaves the engines itself; the character's animation was
    // added by hand and must leave before the character deletes it.
    m_pFrog.reset();
    if (m_pCharacter) {
        RemoveFromEngine(m_pCharacter->GetTileAnimation());
        m_pCharacter.reset();
    }
    m_pStartLandRock.reset();
    m_pLandRock.reset();
    m_pRocks.reset();
    if (m_bParrotAdded) {
        RemoveFromEngine(&m_Parrot);
        m_bParrotAdded = false;
    }
    m_pStartNode = nullptr;
    m_pGoalNode = nullptr;
}

// ---------------------------------------------------------------------------
// The frame

void A2Map::Update(bv::u32 dt)
{
    m_Sequencer.Update(dt);
    if (m_pCharacter)
        m_pCharacter->Update(dt);
    if (m_pFrog)
        m_pFrog->Update(dt);
    CharacterCallbacks();
    KivvetCallbacks();
}

void A2Map::CharacterCallbacks()
{
    if (!m_pCharacter)
        return;
    bv::TileAnimation* body = m_pCharacter->GetTileAnimation();
    // A value of 0 means no pending marker. The marker is cleared before its clip plays, so each
    // one fires once.
    const bv::u32 value = body->GetCallback(kSoundSeries);
    if (value == 0)
        return;
    body->ClearPendingCallback(kSoundSeries);
    const std::string clip = PlayFeedback(value);
    // The size test skips empty names, which come from unknown markers and from silenced signs; a
    // one-character name would be skipped as well.
    if (clip.size() > 1)
        PlayClip(clip, kEffectCategory);
}

void A2Map::KivvetCallbacks()
{
    const bv::u32 value = m_Parrot.GetCallback(kSoundSeries);
    if (value == 0)
        return;
    m_Parrot.ClearPendingCallback(kSoundSeries);
    const std::string clip = PlayFeedback(value);
    if (clip.size() > 1)
        PlayClip(clip, kEffectCategory);
}

// Maps a marker hash to a clip name. Switching on HashString results works because the calls are
// constant expressions, as the namespace constants also rely on.
std::string A2Map::PlayFeedback(bv::u32 value)
{
    const A2Sfx& sfx = m_pScene->GetSfx();
    switch (value) {
    case bv::HashString("SFX_JumpRock"): return sfx.m_sJumpRock;
    // The parrot's signs fall silent once the round is over.
    case bv::HashString("SFX_KivvetSignDown"): return m_bRoundOver ? std::string() : sfx.m_sKivvetSignDown;
    case bv::HashString("SFX_KivvetSignUp"): return m_bRoundOver ? std::string() : sfx.m_sKivvetSignUp;
    default: return std::string();
    }
}

void A2Map::PlayClip(const std::string& clip, bv::u32 category)
{
    if (bv::SoundManager::sm_pInstance == nullptr)
        return;
    // A fresh StreamingSound is built from the name for each play, so no sound object is stored
    // per clip.
    bv::StreamingSound sound(clip, true);
    bv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

// ---------------------------------------------------------------------------
// The path and the crossing's set-up

void A2Map::BuildPath(A2GraphNode* start, A2GraphNode* goal)
{
    if (start == nullptr || goal == nullptr)
        return;
    // Walks back from the goal, stepping down or left at each node. It reaches the start only if
    // the walk passes through it; otherwise it stops at the bottom-left corner and logs. It
    // appends to m_Path without clearing it.
    m_Path.push_back(goal);
    A2GraphNode* current = goal;
    while (current != start) {
        // Bit 0 of the random draw chooses which of the two directions is tried first.
        const ENeighbours first = (bv::GameHost::GetRandomU32(0x7FFFFFFFu) & 1u) == 0 ? eDown : eLeft;
        A2GraphNode* next = current->GetNeighbour(first);
        if (next == nullptr)
            next = current->GetNeighbour(first == eDown ? eLeft : eDown);
        // The bottom-left corner with the start elsewhere: no way on.
        if (next == nullptr) {
            bv::AutomationPrintf("A2: start node %d not reachable from goal %d", start->GetID(), goal->GetID());
            return;
        }
        m_Path.push_back(next);
        current = next;
    }
}

void A2Map::Reset()
{
    // Resets the look of a round: completed rocks are forgotten, every grid rock plays Flip, and
    // the frog is activated with a fresh timer and an immediate hop attempt.
    m_CompletedRocks.clear();
    if (m_pRocks)
        for (int i = 0; i < kRockCount; ++i)
            m_pRocks[size_t(i)].GetTileAnim()->Play(bv::HashString("Flip"), 0);
    if (m_pFrog) {
        m_pFrog->m_bActive = true;
        m_pFrog->m_tHopTimer = m_pFrog->m_tHopInterval;
        m_pFrog->Jump();
    }
}

void A2Map::ClearDistractorList() { m_Distractors.clear(); }

void A2Map::AddDistractor(const char* name)
{
    // The idle entry is a full name and is kept as it is. Every other prefix gets Black appended;
    // for example, Circle_ becomes Circle_Black.
    if (std::strcmp(name, m_pAssetPrefixes[AssetPrefixes::eIdle]) == 0)
        m_Distractors.push_back(name);
    else
        m_Distractors.push_back(std::string(name) + kBlack);
}

void A2Map::DisplayDistractors()
{
    if (m_Distractors.empty()) {
        bv::AutomationPrintf("A2: no distractors; the rocks stay as they are");
        return;
    }
    if (!m_pRocks)
        return;
    for (int i = 0; i < kRockCount; ++i) {
        // Each rock draws on its own, so a distractor can repeat across rocks and another may not
        // appear at all.
        const size_t x = bv::GameHost::GetRandomU32(0x7FFFFFFFu) % m_Distractors.size();
        A2Rock& rock = m_pRocks[size_t(i)];
        rock.GetTileAnim()->Hold(bv::HashString(m_Distractors[x].c_str()));
        rock.SetAnimString(m_Distractors[x]);
    }
}

void A2Map::DisplayPath()
{
    if (m_pCurrentCANamePrefix == nullptr || !m_pRocks)
        return;
    A2QuestionManager& manager = m_pScene->GetQuestionManager();
    // On levels 1 and 2, every path rock shows the current prefix in Black, so the answer is one
    // symbol repeated.
    if (manager.GetLevel() <= 2) {
        const std::string name = std::string(m_pCurrentCANamePrefix) + kBlack;
        const bv::u32 hash = bv::HashString(name.c_str());
        for (A2GraphNode* node : m_Path) {
            A2Rock& rock = m_pRocks[size_t(node->GetID())];
            rock.GetTileAnim()->Hold(hash);
            rock.SetAnimString(name);
        }
        return;
    }

    // Counting: the start rock shows the prefix's number, the goal five on.
    int b = 0;
    // The prefix is found by pointer comparison, so it must be the table's own pointer. An equal
    // string from elsewhere leaves b at eCount.
    while (b < AssetPrefixes::eCount && m_pAssetPrefixes[b] != m_pCurrentCANamePrefix)
        ++b;
    // Sublevels 1 and 3 count up. For example, with prefix N3_ at index 8, the goal gets index 13
    // (N8_), and each rock nearer the start gets one less.
    const bool up = manager.GetSublevel() == 1 || manager.GetSublevel() == 3;
    int index = up ? b + 5 : b - 5;
    for (A2GraphNode* node : m_Path) {
        // A prefix outside the numbers would index past the table.
        if (index < AssetPrefixes::eN1 || index > AssetPrefixes::eN29) {
            bv::AutomationPrintf("A2: no number rock for prefix index %d", index);
            return;
        }
        const char* prefix = m_pAssetPrefixes[index];
        // The path is walked from the goal, so pushing to the front leaves the start rock's prefix
        // first, in hop order.
        m_AnswerPrefixes.push_front(prefix);
        const std::string name = std::string(prefix) + kBlack;
        A2Rock& rock = m_pRocks[size_t(node->GetID())];
        rock.GetTileAnim()->Hold(bv::HashString(name.c_str()));
        rock.SetAnimString(name);
        // index - 5 is the number the rock shows; for example, N8_ sits at index 13.
        rock.m_iNumber = index - 5;
        index += up ? -1 : 1;
    }
}

void A2Map::KivvetFly()
{
    m_Sequencer.AppendItem(GameUtil::SetLoopItem(&m_Parrot, false));
    m_Sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(&m_Parrot, bv::HashString("Swoop"), 0, 0, false));
    m_Sequencer.AppendItem(GameUtil::SetLoopItem(&m_Parrot, true));
    // Looping, this never ends by itself: the round end switches the loop off.
    m_Sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(&m_Parrot, kIdle, 1, 0, false));
}

void A2Map::SetCurrentNode(int n)
{
    m_Graph.SetCurrentNode(n);
    A2Rock* rock = GetRock(n);
    if (rock == nullptr)
        return;
    // FirstHop and Hop call this before popping m_AnswerPrefixes, so on level 3 the front is the
    // landed rock's own prefix. For example, landing on N4_ shows N4_Green.
    const char* prefix =
        m_iLevel == 3 && !m_AnswerPrefixes.empty() ? m_AnswerPrefixes.front().c_str() : m_pCurrentCANamePrefix;
    // No crossing set up yet: the rock keeps its look.
    if (prefix == nullptr)
        return;
    const std::string name = std::string(prefix) + kGreen;
    rock->GetTileAnim()->Hold(bv::HashString(name.c_str()));
    rock->SetAnimString(name);
}

bool A2Map::IsCompletedRock(const A2GraphNode* node) const
{
    if (node == nullptr)
        return false;
    // Rocks are matched by id rather than by pointer.
    for (const A2GraphNode* done : m_CompletedRocks)
        if (done->GetID() == node->GetID())
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Judging a tap

void A2Map::Click() { PlayClip(kClick, kEffectCategory); }

void A2Map::HintLine() { PlayClip(m_pScene->GetDialogue().m_sWrongRockLine, kVoiceCategory); }

void A2Map::FrogLine()
{
    const A2Dialogue& d = m_pScene->GetDialogue();
    // m_iCrossing values 0 to 2 pick the crossing crew member's frog line; any later value plays
    // nothing.
    switch (m_iCrossing) {
    case 0: PlayClip(d.m_sQuinFrog, kEffectCategory); break;
    case 1: PlayClip(d.m_sTaviFrog, kEffectCategory); break;
    case 2: PlayClip(d.m_sTolloFrog, kEffectCategory); break;
    default: break;
    }
}

std::string A2Map::BackAnimString() const
{
    // Gives the symbol of the rock that the next correct hop must land on, or an empty string once
    // the path is used up. m_pRocks must be loaded before this is called.
    return m_Path.empty() ? std::string() : m_pRocks[size_t(m_Path.back()->GetID())].GetAnimString();
}

void A2Map::StylusDown(bv::Vector2 p)
{
    // m_bCrossingDone stays set from the final hop until ResetCharacter clears it, so taps are
    // ignored during that time.
    if (m_bCrossingDone || m_pScene->IsInputLocked() || !m_pRocks || !m_pCharacter)
        return;
    A2QuestionManager& manager = m_pScene->GetQuestionManager();
    A2Character* character = m_pCharacter.get();
    // Top row first, left to right; every rock under the point is judged.
    for (int i = 0; i < kRockCount; ++i) {
        A2Rock& rock = m_pRocks[size_t(i)];
        if (!rock.GetTileAnim()->HitTest(p))
            continue;
        A2GraphNode* node = m_Graph.GetNode(i);
        A2GraphNode* current = m_Graph.GetCurrentNode();

        // With no current node, the character is still on the bank. A frog on the start rock
        // blocks the first hop, whichever rock was tapped.
        if (current == nullptr) {
            if (m_pRocks[size_t(kStartNode)].m_bFrog) {
                FrogLine();
                manager.FirstRockFrogContactSequence(character);
                return;
            }
            if (node == m_pStartNode) {
                FirstHop(rock);
            } else {
                Click();
                HintLine();
            }
            // The loop continues instead of returning, so later rocks under the same point are
            // still judged.
            continue;
        }

        A2Rock& currentRock = m_pRocks[size_t(current->GetID())];
        // A tapped rock that shows the expected rock's symbol but is not the next path rock counts
        // as a near miss: it gets a click and a hint, and no wrong-answer state.
        const bool sameSymbol = rock.GetAnimString() == BackAnimString();
        if (node->IsNeighbour(current)) {
            // A frog on a rock already hopped over only gets a click; a frog on any other
            // neighbouring rock starts the fail-jump script.
            if (rock.m_bFrog && IsCompletedRock(node)) {
                Click();
                return;
            }
            if (rock.m_bFrog) {
                FrogLine();
                manager.FailJumpSequence(character, node, current, &rock, &currentRock);
                return;
            }
            // Only the back of the path is correct. BuildPath's single grid steps make each path
            // node a neighbour of the one hopped before it.
            if (!m_Path.empty() && node == m_Path.back()) {
                Hop(*current, *node, rock);
            } else if (IsCompletedRock(node)) {
                Click();
            } else if (sameSymbol) {
                Click();
                HintLine();
            } else {
                manager.SetState(QM::eFeedbackWa);
                // The first wrong tap of every three.
                if (manager.GetWaStep() == 1)
                    manager.FailJumpSequence(character, node, current, &rock, &currentRock);
            }
        } else if (IsCompletedRock(node)) {
            Click();
        } else if (sameSymbol) {
            Click();
            HintLine();
        } else {
            // A wrong tap on a rock that is not a neighbour only sets the wrong-answer state; no
            // fail jump plays.
            manager.SetState(QM::eFeedbackWa);
        }
    }
}

void A2Map::StylusUp(bv::Vector2) {}

void A2Map::FirstHop(A2Rock& rock)
{
    // The start node becomes current before the path is popped, so SetCurrentNode paints the start
    // rock with its own prefix in Green.
    SetCurrentNode(m_pStartNode->GetID());
    if (!m_Path.empty()) {
        m_CompletedRocks.push_back(m_Path.back());
        m_Path.pop_back();
    }
    if (!m_AnswerPrefixes.empty())
        m_AnswerPrefixes.pop_front();
    // A null name places the character at CharStart without changing its animation, ready for the
    // upward hop.
    SetCharPosToStart(nullptr);
    // The first-rock flag picks the "On" hop only for this call.
    m_pCharacter->SetFirstRock(true);
    m_pCharacter->Jump(eUp, &rock);
    m_pCharacter->SetFirstRock(false);
    m_pScene->GetQuestionManager().SetState(QM::eFeedbackCa);
}

void A2Map::Hop(A2GraphNode& current, A2GraphNode& node, A2Rock& rock)
{
    A2QuestionManager& manager = m_pScene->GetQuestionManager();
    SetCurrentNode(node.GetID());
    // Hop is called only with node equal to the back of the path, so this records the rock just
    // landed on.
    m_CompletedRocks.push_back(m_Path.back());
    m_Path.pop_back();
    if (!m_AnswerPrefixes.empty())
        m_AnswerPrefixes.pop_front();
    // The last-rock flag is set before Jump, while the hop onto the goal is being started.
    if (m_Path.empty())
        m_pCharacter->SetLastRock(true);
    m_pCharacter->Jump(current.GetNeighbourDirection(&node), &rock);
    if (!m_Path.empty()) {
        manager.SetState(QM::eFeedbackCa);
        return;
    }

    // The crossing count advances before FinalJumpSequence, so that call receives 1, 2 or 3.
    m_bCrossingDone = true;
    ++m_iCrossing;
    manager.FinalJumpSequence(m_pCharacter.get(), &node, m_pLandRock.get(), m_iCrossing);
    manager.SetState(QM::eFeedbackCa);
    // Level 1 ends through SeqState, and the third crossing of later levels ends through SetState.
    // Crossings 1 and 2 queue ResetCharacter for the next crew member.
    if (manager.GetLevel() <= 1)
        manager.SeqState(QM::eRoundComplete);
    else if (m_iCrossing == 3)
        manager.SetState(QM::eRoundComplete);
    else
        manager.SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A2Map, &A2Map::ResetCharacter>, this));
}

void A2Map::ResetCharacter()
{
    A2QuestionManager& manager = m_pScene->GetQuestionManager();
    // Level 1 has a single crossing, so a reset there ends the round.
    if (manager.GetLevel() <= 1) {
        manager.SetState(QM::eRoundComplete);
        return;
    }
    // Every hop flag on the character is cleared, and the frog is stopped until the next Reset
    // activates it.
    m_bCrossingDone = false;
    A2Character* character = m_pCharacter.get();
    character->SetJumping(false);
    character->SetFirstRock(false);
    character->SetLastRock(false);
    character->SetJumpToLand(false);
    character->SetJumpTarget(nullptr);
    character->SetFailSequence(false);
    if (m_pFrog)
        m_pFrog->m_bActive = false;
    // After crossing 1 the crosser uses the Tavi_ prefix, and after crossing 2 the Tollo_ prefix.
    if (m_iCrossing == 1)
        character->SetCharPrefix("Tavi_");
    else if (m_iCrossing == 2)
        character->SetCharPrefix("Tollo_");

    // The final hop has just emptied m_Path, so the path BuildPath appends is the whole new path.
    BuildPath(m_pStartNode, m_pGoalNode);
    SetCurrentNode(-1);
    manager.SetNumberSpoken(false);

    const A2Dialogue& d = m_pScene->GetDialogue();
    // Queued in this order: the set-up state, a 500 ms wait, the finished crosser's two lines,
    // Enter at CharAppear with looping off, a 2800 ms wait, and then Idle at CharStart with
    // looping on.
    manager.SeqState(QM::eSetupQuestion);
    manager.SeqWait(500);
    if (m_iCrossing == 1) {
        manager.SeqPlayVO(d.m_sQuinDone);
        manager.SeqPlayVO(d.m_sQuinHandOver);
    } else if (m_iCrossing == 2) {
        manager.SeqPlayVO(d.m_sTaviDone);
        manager.SeqPlayVO(d.m_sTaviHandOver);
    }
    bv::TileAnimation* body = character->GetTileAnimation();
    manager.SeqSequenceItem(GameUtil::SetLoopItem(body, false));
    manager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<const char*>(
        &bvfw::ClassFuncWithParam<A2Map, const char*, &A2Map::SetCharPosToAppear>, this, "Enter"));
    manager.SeqWait(2800);
    manager.SeqSequenceItem(GameUtil::SetLoopItem(body, true));
    manager.SeqSequenceItem(new bvfw::ClassFuncSeqItemWithParam<const char*>(
        &bvfw::ClassFuncWithParam<A2Map, const char*, &A2Map::SetCharPosToStart>, this, "Idle"));
}

// ---------------------------------------------------------------------------
// Placing the character

void A2Map::PlaceCharacter(const bv::Vector3& at, const char* name)
{
    if (!m_pCharacter)
        return;
    // Depth 5 matches the depth Load uses. A null name leaves the current animation playing,
    // because PlayAnim ignores null.
    m_pCharacter->SetPosition(at);
    m_pCharacter->SetDepth(bv::Fixed(5));
    m_pCharacter->PlayAnim(name);
}

void A2Map::SetCharPosToStart(const char* name) { PlaceCharacter(BackgroundPoint("CharStart"), name); }

void A2Map::SetCharPosToAppear(const char* name) { PlaceCharacter(BackgroundPoint("CharAppear"), name); }

void A2Map::SetCharPosToLastRock(const char* name) { PlaceCharacter(BackgroundPoint("Rock3"), name); }

void A2Map::SetCharPosToLand(const char* name) { PlaceCharacter(BackgroundPoint("InvisibleRock"), name); }

void A2Map::SetCharPosToLandNoArg() { PlaceCharacter(BackgroundPoint("InvisibleRock"), nullptr); }

void A2Map::SetCharPosToRockAndIdle(A2Rock* rock)
{
    if (rock == nullptr || rock->GetTileAnim() == nullptr)
        return;
    PlaceCharacter(rock->GetTileAnim()->GetPosition(), "Idle");
}

}  // namespace game
