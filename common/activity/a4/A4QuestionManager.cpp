/*
 * Runs the tangram activity's answer loop on top of GameQuestionManager's state machine. Stylus
 * events from A4Scene open a group's puzzle on the map, or pick up, drag and drop pieces in the
 * open puzzle. A drop on an area sets eProcessAnswer, which judges the piece into FeedbackCa or
 * FeedbackWa. Those play sounds and hints through the shared sequencer, count each area's answer
 * once, and call the scene back to fill areas, show answers or close the puzzle. The held piece,
 * the judged piece and area, and the open-area, miss and wrong counters carry state between these
 * calls.
 */
#include "common/activity/a4/A4QuestionManager.h"

#include "common/ClipSound.h"
#include "common/GameBadge.h"
#include "common/GameSceneManager.h"
#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/A4Scene.h"
#include "common/activity/a4/PAGroup.h"
#include "common/activity/a4/PlaceableArea.h"
#include "common/activity/a4/TangramObject.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayAnimSequenceSeqItem.h"

namespace game {

namespace {

// Returned by GetActivityId.
constexpr bv::u32 kActivityId = 15;
// Sound categories passed to SeqStreamingSound and ClipSound.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kClickCategory = 12;

// Clip names played on a missed drop or a map tap, and on a pick-up.
const char* const kClick = "h_OROM_DefaultClickSfx_6";
const char* const kPickUp = "h_OROM_MenuSelectSfx_6";

// Question logging ids by level (rows) and sub-level (columns); 0: none.
constexpr bv::u32 kLoggingIds[3][4] = {{3, 32, 0, 0}, {33, 34, 35, 36}, {37, 38, 39, 0}};

// The hero's move for each praise entry.
const char* const kPraiseMoves[A4Dialogue::kPraiseCount] = {"Bob", "OneArm", "Idle10Talk", "TwoArms"};

}  // namespace

// Starts with no piece held or judged and no open areas; the scene sets the open-area count when a
// puzzle opens.
A4QuestionManager::A4QuestionManager(A4Scene* scene)
    : m_iPraiseCount(0),
      m_iMissCount(0),
      m_iOpenAreas(0),
      m_iWrongCount(0),
      m_iHeldPiece(kNoPiece),
      m_iJudgedArea(0),
      m_iJudgedPiece(kNoPiece),
      m_bSelecting(false),
      m_DragOffset(),
      m_StartPosition(),
      m_pScene(scene)
{
    // Filled once with 0 to kPraiseCount-1 and finalized; FeedbackCa later reads items by position
    // instead of drawing, so this one order is reused for the manager's lifetime.
    for (unsigned short i = 0; i < A4Dialogue::kPraiseCount; ++i)
        m_PraiseOrder.Add(i);
    m_PraiseOrder.Finalize();
    // Three levels with 2, 4 and 3 sub-levels; these match the non-zero cells of kLoggingIds.
    SetMaxLevel(3);
    SetSublevelsPerLevel(1, 2);
    SetSublevelsPerLevel(2, 4);
    SetSublevelsPerLevel(3, 3);
    SetCaLoggingActive(true);
    SetWaLoggingActive(true);
    m_questionLoggingId = 0;
    // Answers are counted per area here, not per question by the framework.
    m_bFirstAttempt = false;
}

A4QuestionManager::~A4QuestionManager() = default;

bv::u32 A4QuestionManager::GetActivityId() { return kActivityId; }

// Example: level 2, sub-level 3 reads kLoggingIds[1][2], which is 35; level 1, sub-level 3 reads a
// 0 cell and logs nothing.
bv::u32 A4QuestionManager::GetQuestionLoggingID()
{
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    if (level < 1 || level > 3 || sublevel < 1 || sublevel > 4)
        return 0;
    return kLoggingIds[level - 1][sublevel - 1];
}

std::string A4QuestionManager::GetObjectVoByType(A4Types::A4Type type) { return A4Names::GetObjectVoByType(type); }

// Appends a streamed clip to the sequencer; with noWait the next item starts without waiting for
// the clip to end.
void A4QuestionManager::Queue(const std::string& clip, bv::u32 category, bool noWait)
{
    SeqStreamingSound(clip, noWait, category);
}

bool A4QuestionManager::InHotspot(const bv::TileAnimation& animation, bv::Vector2 p)
{
    // The rectangle is taken from the animation's current sequence, so the hit area moves and
    // changes with whatever is playing.
    const bv::Rectangle r = animation.GetRect(bv::HashString("Hotspot0"), -1, bv::AnimInfo::kCurrentSequence);
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

void A4QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    // Must run after the base Setup so the logging id reflects the level and sub-level it settles.
    m_questionLoggingId = GetQuestionLoggingID();
    (*SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A4Scene, &A4Scene::LoadAnims>, m_pScene)))->Keep();
    Queue("QTNA1080", kVoiceCategory, false);
}

// Map mode opens at most one puzzle per tap; puzzle mode picks up a piece. Any other mode only
// clears the held piece.
void A4QuestionManager::StylusDown(bv::Vector2 p)
{
    // Cleared first so a tap that hits nothing leaves no stale drag for StylusHeld or StylusUp.
    m_iHeldPiece = kNoPiece;
    const bv::u32 mode = m_pScene->GetMode();
    if (mode == A4Scene::kModeMap) {
        // A selection is already queued; PuzzleSelected clears the flag when it runs.
        if (m_bSelecting)
            return;
        // The first unfinished group whose hotspot contains p wins; its type is queued for
        // PuzzleSelected after a 100 wait.
        for (bv::u32 i = 0; i < m_pScene->GetGroupCount(); ++i) {
            PAGroup* group = m_pScene->GetGroup(i);
            if (group->IsFinished() || !InHotspot(*group->GetAnimation(), p))
                continue;
            m_bSelecting = true;
            SeqWait(100);
            m_sequencer.AppendItem((new bvfw::ClassFuncSeqItemWithParam<bv::u32>(
                &bvfw::ClassFuncWithParam<A4Scene, bv::u32, &A4Scene::PuzzleSelected>, m_pScene,
                bv::u32(group->GetGroupType())))->Keep());
            // Recorded now so PuzzleSolved later knows which group to activate and which sound to
            // play.
            m_pScene->SetSelectedGroup(group->GetGroup());
            group->Highlight(true);
            return;
        }
        // Reached only when no group was hit.
        if (!m_pScene->IsBackButtonTriggered())
            ClipSound::PlayNow(kClick, kClickCategory);
        // The first miss on the map with nothing queued highlights an unfinished group once; the
        // scene's flag stops it from repeating.
        if (m_sequencer.IsEmpty() && m_pScene->GetFirstMissHint()) {
            m_pScene->SetFirstMissHint(false);
            m_pScene->HighlightPuzzle();
        }
        return;
    }
    // Every area filled: the puzzle is closing, a spare piece stays put.
    if (mode != A4Scene::kModePuzzle || m_iOpenAreas == 0)
        return;
    // Pieces out of play, already placed, are skipped so they cannot be picked up again.
    for (bv::u32 i = 0; i < m_pScene->GetObjectCount(); ++i) {
        TangramObject* piece = m_pScene->GetObject(i);
        if (!piece->IsInPlay() || !InHotspot(*piece->GetAnimation(), p))
            continue;
        // Overlapping pieces: the last hit in the list is held.
        if (!m_sequencer.IsEmpty())
            m_sequencer.Interrupt();
        Queue(kPickUp, kVoiceCategory, false);
        m_iHeldPiece = i;
        // The offset keeps the piece's grab point under the stylus while dragging; the start
        // position is where a miss or wrong drop returns it.
        m_DragOffset = piece->GetPosition() - p;
        m_StartPosition = piece->GetPosition();
    }
}

void A4QuestionManager::StylusHeld(bv::Vector2 p)
{
    // kNoPiece and any other index past the scene's pieces fail this check, so holds without a
    // pick-up do nothing.
    if (m_pScene->GetMode() != A4Scene::kModePuzzle || m_iHeldPiece >= m_pScene->GetObjectCount())
        return;
    m_pScene->MoveObject(m_iHeldPiece, p + m_DragOffset, true);
}

void A4QuestionManager::StylusUp(bv::Vector2 p)
{
    // Only a drop after a pick-up in the open puzzle is handled.
    if (m_iHeldPiece >= m_pScene->GetObjectCount() || m_pScene->GetMode() != A4Scene::kModePuzzle)
        return;
    const A4Types::A4Type type = m_pScene->GetObject(m_iHeldPiece)->GetType();
    bool hitWrong = false;
    bool judged = false;
    // Every unfilled area under p is tried in list order. A matching area stops the loop, so it
    // wins over earlier wrong ones. The piece is snapped to each area hit, and the judged area is
    // the last one tried.
    for (bv::u32 i = 0; i < m_pScene->GetAreaCount(); ++i) {
        PlaceableArea* area = m_pScene->GetPlaceableArea(i);
        if (area->IsCompleted() || !InHotspot(*area->GetAnimation(), p))
            continue;
        // Any area hit resets the miss streak, whether right or wrong.
        m_iMissCount = 0;
        m_pScene->MoveObject(m_iHeldPiece, area->GetPAPosition(), false);
        m_iJudgedPiece = m_iHeldPiece;
        m_iJudgedArea = i;
        if (type == area->GetAcceptedType()) {
            judged = true;
            SetState(eProcessAnswer);
            break;
        }
        hitWrong = true;
    }
    // A wrong drop is judged through the state machine. Missing every area instead returns the
    // piece with a click.
    if (!judged && hitWrong) {
        SetState(eProcessAnswer);
    } else if (!judged) {
        m_pScene->MoveObject(m_iHeldPiece, m_StartPosition, false);
        Queue(kClick, kVoiceCategory, false);
        ++m_iMissCount;
        // The reminder plays on every third consecutive miss: 3, 6, 9 and so on.
        if (m_iMissCount % 3 == 0)
            Queue(m_Dialogue.m_sMissReminder, kVoiceCategory, false);
    }
    m_iHeldPiece = kNoPiece;
}

void A4QuestionManager::ProcessAnswer()
{
    // Judged again from the stored piece and area, so this matches the type test in StylusUp.
    const bool right = m_pScene->GetObject(m_iJudgedPiece)->GetType() ==
                       m_pScene->GetPlaceableArea(m_iJudgedArea)->GetAcceptedType();
    SetState(right ? eFeedbackCa : eFeedbackWa);
}

// Fills the area, hides the placed piece and counts down the open areas. When none are left it
// closes the puzzle, otherwise it ends the answer. A praise line and hero move follow either way.
void A4QuestionManager::FeedbackCa()
{
    TangramObject* piece = m_pScene->GetObject(m_iJudgedPiece);
    PlaceableArea* area = m_pScene->GetPlaceableArea(m_iJudgedArea);
    // Out of play, the piece is skipped by later pick-ups and by ShowAnswer.
    piece->SetInPlay(false);
    piece->GetAnimation()->SetVisible(false);
    area->Activate(true);
    m_pScene->CorrectPlacement(m_iJudgedArea);

    // The wrong-answer streak that escalates hints restarts with each correct placement.
    m_iWrongCount = 0;
    if (m_iOpenAreas > 0)
        --m_iOpenAreas;

    // Drops whatever script was still playing, such as hints from earlier wrong answers, before
    // the success sounds.
    m_sequencer.Interrupt();
    Queue("SFX_SpyOverlayClose", kEffectCategory, true);
    Queue("h_OROM_CorrectAnswerSfx_6", kVoiceCategory, false);
    Queue(GetObjectVoByType(piece->GetType()), kVoiceCategory, false);

    GameQuestionManager::FeedbackCa();
    // The area's flag makes each area count toward the correct or wrong tally at most once, for
    // its first judged drop.
    if (area->GetCountAnswer()) {
        IncrementCaCount(1);
        area->SetCountAnswer(false);
    }

    // The last area filled: the tray slides off and the kept PuzzleSolved item returns to the map.
    // Otherwise the answer ends at once.
    if (m_iOpenAreas == 0) {
        m_pScene->GetTray()->Play(bv::HashString("Off"), 0);
        SeqWait(100);
        // Kept: a pick-up in the meantime must not leave the puzzle open.
        (*SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A4Scene, &A4Scene::PuzzleSolved>, m_pScene)))
            ->Keep();
    } else {
        SetState(eFeedbackComplete);
    }

    // Example: the first praise has count 1, so it reads position 1 of the fixed order; positions
    // cycle through kPraiseCount values.
    ++m_iPraiseCount;
    const bv::u32 position = m_iPraiseCount % A4Dialogue::kPraiseCount;
    const bv::u32 entry =
        position < m_PraiseOrder.items.size() ? m_PraiseOrder.items[position] % A4Dialogue::kPraiseCount : 0;
    bv::TileAnimation* tavi = m_pScene->GetTavi();
    Queue(m_Dialogue.m_sPraise[entry], kVoiceCategory, true);
    if (tavi != nullptr) {
        tavi->SetLoop(false);
        m_sequencer.AppendItem(
            new bvfw::PlayAnimSequenceSeqItem(tavi, bv::HashString(kPraiseMoves[entry]), 0, 0, false));
    }
    // Kept: the hero loops "Idle" again even when a pick-up cuts the praise.
    (*SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A4QuestionManager, &A4QuestionManager::TaviIdle>, this)))
        ->Keep();
}

// Returns the piece and escalates by wrong drops since the last correct one: first a line, then a
// line chosen by whether the piece fits any unfilled area, then from the third on the answer is
// shown.
void A4QuestionManager::FeedbackWa()
{
    m_pScene->MoveObject(m_iJudgedPiece, m_StartPosition, false);
    m_sequencer.Interrupt();
    Queue("PEL_WrongAnswerSfx", kVoiceCategory, false);
    ++m_iWrongCount;
    if (m_iWrongCount == 1) {
        Queue(m_Dialogue.m_sFirstWrong, kVoiceCategory, false);
    } else if (m_iWrongCount == 2) {
        // True means the piece belongs in another unfilled area; false means it is a distractor.
        const bool fits = m_pScene->WrongAnswerCheck(m_iJudgedPiece);
        Queue(fits ? m_Dialogue.m_sSecondWrongFits : m_Dialogue.m_sSecondWrongDistractor, kVoiceCategory, false);
    } else {
        m_pScene->ShowAnswer();
    }
    PlaceableArea* area = m_pScene->GetPlaceableArea(m_iJudgedArea);
    // Only the area's first judged drop adds to the wrong tally, which also decides the scene's
    // no-mistakes badge.
    if (area->GetCountAnswer()) {
        IncrementWaCount(1);
        area->SetCountAnswer(false);
    }
    GameQuestionManager::FeedbackWa();
    SetState(eFeedbackComplete);
}

// Ends the answer with no piece held, so a leftover hold cannot move the piece.
void A4QuestionManager::FeedbackComplete() { m_iHeldPiece = kNoPiece; }

bool A4QuestionManager::SublevelUp()
{
    // Read before the base call, which may advance them, so the awards below refer to the pair
    // just passed.
    const bv::u32 level = GetLevel();
    const bv::u32 sublevel = GetSublevel();
    const bool up = GameQuestionManager::SublevelUp();
    if (!up)
        return up;
    if (GameSceneManager* scenes = GameSceneManager::Get()) {
        // "Captain": each time the last sub-level is passed; awarded once.
        if (level >= 3 && sublevel >= 3)
            scenes->AwardBadge(GameBadge::eBadge18);
        if (level == 2 && sublevel == 2)
            scenes->AwardAchievement(GameBadge::eAchievement21);
    }
    return up;
}

// Queued as a kept item after each praise, so the hero returns to its idle loop even if the praise
// is cut short.
void A4QuestionManager::TaviIdle()
{
    bv::TileAnimation* tavi = m_pScene->GetTavi();
    if (tavi == nullptr)
        return;
    tavi->SetLoop(true);
    tavi->Play(bv::HashString("Idle"), 0);
}

}  // namespace game
