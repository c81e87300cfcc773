/*
 * Turns the map puzzle's question-flow states into scripts queued on the manager's sequencer. Each
 * state method appends voice clips, waits, holds and input locks, and the owning scene runs the
 * sequencer every frame. Most of these scripts sit between a queued scene lock and a queued
 * unlock, so the child cannot drag pieces while the lines play. The counters carry state from one
 * placement to the next: Introduction sets the praise quota, FeedbackCa resets the hint count, and
 * FeedbackWa hands over to PlayHint after two wrong drops. The screen wipe is created with the
 * manager and must leave the scene's engine before it is deleted.
 */
#include "common/activity/a5/A5S1QuestionManager.h"

#include "common/ClipSound.h"
#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/activity/a5/A5S1PuzzleMap.h"
#include "common/activity/a5/A5S1PuzzlePiece.h"
#include "common/activity/a5/A5S1Scene.h"
#include "engine/agent/ContextPool.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/WaitOnAnimSeqItem.h"

namespace game {

namespace {

constexpr bv::u32 kActivityId = 16;
// Voice clips use category 1, which the scene also stops on a skipping touch, so every queued line
// can be cut at once; effects use category 10.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;
constexpr bv::u32 kPriority = 100;
/// Puzzles done that earn the map badge, exactly.
constexpr bv::u32 kPuzzlesForBadge = 5;

const char* const kCorrectAnswerSfx = "h_OROM_CorrectAnswerSfx_6";
const char* const kWrongAnswerSfx = "PEL_WrongAnswerSfx";

}  // namespace

A5S1QuestionManager::A5S1QuestionManager(A5S1Scene* scene)
    : m_pScene(scene),
      m_TransitionSound("SFX_ScreenTransition"),
      m_pWipeData(nullptr),
      m_pWipe(nullptr),
      m_pWipeEngine(nullptr),
      m_praiseQuota(0),
      m_praiseCount(0),
      m_skipCount(0),
      m_hintCount(0)
{
    // Logging of Ca and Wa answers is turned off for this activity.
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);
    // The wipe data is loaded by name, apart from the scene's anim data. The animation holds
    // "Idle" frame 0 with its current flips until RoundComplete plays "FadeOut".
    m_pWipeData = new bv::TileAnimData("M6_ScreenWipe", false, false);
    m_pWipe = new bv::TileAnimation(m_pWipeData);
    m_pWipe->Hold(bv::HashString("Idle"), 0, m_pWipe->GetHFlip(), m_pWipe->GetVFlip());
    // The engine is remembered so the destructor removes the wipe from the same engine it was
    // added to.
    m_pWipeEngine = scene->GetContextPool()->m_pAnimationContext->m_pEngine;
    m_pWipeEngine->AddAnimation(m_pWipe);
}

A5S1QuestionManager::~A5S1QuestionManager()
{
    // Items may still point at the wipe.
    m_sequencer.Empty();
    // Removal comes before delete, or the engine would keep drawing a freed animation.
    m_pWipeEngine->RemoveAnimation(m_pWipe);
    delete m_pWipe;
    delete m_pWipeData;
}

void A5S1QuestionManager::QueueLock()
{
    SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S1Scene, &A5S1Scene::LockInput>, m_pScene));
}

void A5S1QuestionManager::QueueUnlock()
{
    SeqFunction(new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A5S1Scene, &A5S1Scene::UnlockInput>, m_pScene));
}

void A5S1QuestionManager::SeqPlayVO(const std::string& clip)
{
    SeqStreamingSound(clip, false, kVoiceCategory, kPriority);
}

void A5S1QuestionManager::Setup() {}

void A5S1QuestionManager::Introduction()
{
    A5S1PuzzleMap* board = m_pScene->GetPuzzleMap();
    // The praise quota is the puzzle's level: a level-3 puzzle allows at most three praise lines.
    // With no board it is 0, so FeedbackCa never praises.
    m_praiseQuota = board != nullptr ? board->GetPuzzleLevel() : 0u;
    // Any script still queued is dropped, so the introduction starts on an empty sequencer.
    if (!m_sequencer.IsEmpty())
        m_sequencer.Empty();
    QueueLock();
    SeqPlayVO(m_Dialogue.m_IntroFirst);
    SeqWait(1000);
    SeqPlayVO(m_Dialogue.m_IntroSecond);
    // The timer restarts only when this queued step runs after both lines, so idle time counts
    // from their end.
    if (board != nullptr)
        SeqFunction(new bvfw::ClassFuncSeqItem(
            &bvfw::ClassFunc<A5S1PuzzleMap, &A5S1PuzzleMap::ResetInactivityTimer>, board));
    QueueUnlock();
}

void A5S1QuestionManager::Instruction() {}
void A5S1QuestionManager::SetupQuestion() {}
void A5S1QuestionManager::AskQuestion() {}
void A5S1QuestionManager::WaitForAnswer() {}
void A5S1QuestionManager::ProcessAnswer() {}
void A5S1QuestionManager::FeedbackComplete() {}

void A5S1QuestionManager::FeedbackCa()
{
    // A correct placement restarts the escalation: the next wrong drop gets the first wrong-answer
    // line again, and the next hint starts with the instruction.
    m_hintCount = 0;
    SetWaCount(0);
    // Played at once rather than queued, so the sound is not held up behind lines already in the
    // script.
    ClipSound::PlayNow(kCorrectAnswerSfx, kEffectCategory);

    const A5S1PuzzleMap* board = m_pScene->GetPuzzleMap();
    const bv::u32 level = board != nullptr ? board->GetPuzzleLevel() : 0u;
    // Once as many placements as the level went unpraised, every one is.
    const bool coin = m_skipCount < level ? bv::GameHost::GetRandomU32(2) != 0 : true;
    // There is no praise with no board, with no pieces remaining, on a lost coin or past the
    // quota. Each of these cases counts as a skip toward the coin rule above.
    if (board == nullptr || board->GetRemainingPieces() == 0 || !coin || m_praiseCount >= m_praiseQuota) {
        ++m_skipCount;
    } else {
        // The praise list hands out its lines in turn. A null result plays nothing but still uses
        // up one praise.
        const std::string* line = m_Dialogue.m_PraiseList.GetNext();
        if (line != nullptr)
            SeqPlayVO(*line);
        ++m_praiseCount;
    }
    // Base handling runs last, after this manager's script has been queued.
    GameQuestionManager::FeedbackCa();
}

void A5S1QuestionManager::FeedbackWa()
{
    ClipSound::PlayNow(kWrongAnswerSfx, kEffectCategory);
    // The count before this drop picks the response: 0 plays the first wrong-answer line, 1 the
    // second, and 2 or more a hint. So a third wrong drop since the last correct placement starts
    // the hints.
    const bv::u32 before = GetWaCount();
    QueueLock();
    if (before == 0)
        SeqPlayVO(m_Dialogue.m_FirstWrongAnswer);
    else if (before == 1)
        SeqPlayVO(m_Dialogue.m_SecondWrongAnswer);
    else
        PlayHint();
    // The framework counts only the first answer the manager receives; every
    // other wrong drop is counted here, so each counts exactly once.
    if (!m_bFirstAttempt)
        IncrementWaCount(1);
    QueueUnlock();
    GameQuestionManager::FeedbackWa();
}

void A5S1QuestionManager::PlayHint()
{
    QueueLock();
    // The first hint after a correct placement repeats the instruction; later ones highlight a
    // piece.
    if (m_hintCount == 0) {
        SeqPlayVO(m_Dialogue.m_Instruction);
    } else if (A5S1PuzzleMap* board = m_pScene->GetPuzzleMap()) {
        A5S1PuzzlePiece* first = nullptr;
        // The first unplaced piece in board order is taken, so repeated hints point at the same
        // piece until it is placed.
        for (A5S1PuzzlePiece* piece : board->GetPieces()) {
            if (piece != nullptr && !piece->GetPlaced()) {
                first = piece;
                break;
            }
        }
        if (first != nullptr) {
            const std::string part = first->GetPartName();
            // Sequence hashes come from the piece's part name and that name plus "_Highlight". For
            // example, a part "Cove" gives "Cove" and "Cove_Highlight".
            const bv::u32 plain = bv::HashString(part.c_str());
            const bv::u32 highlight = bv::HashString((part + "_Highlight").c_str());
            bv::TileAnimation* background = m_pScene->GetBackground();
            // The piece lights up before the two lines and the map only after them; both stay lit
            // for a second before they are restored.
            SeqHold(first->GetTileAnimation(), highlight, 0);
            SeqPlayVO(m_Dialogue.m_HighlightFirst);
            SeqPlayVO(m_Dialogue.m_HighlightSecond);
            SeqHold(background, highlight, 0);
            SeqWait(1000);
            // A touch may cut the hint short (after a wrong drop): the map
            // and the piece still lose their highlight.
            (*SeqHold(background, bv::HashString(m_pScene->GetLevelName().c_str()), 0))->Keep();
            (*SeqHold(first->GetTileAnimation(), plain, 0))->Keep();
        }
    }
    // Counted even when no board or unplaced piece was found, so the next hint still skips the
    // instruction.
    ++m_hintCount;
    QueueUnlock();
}

void A5S1QuestionManager::RoundComplete()
{
    QueueLock();
    const A5S1PuzzleMap* board = m_pScene->GetPuzzleMap();
    // The board's map number picks the closing line, with m_MapDone[0] for map 1. A missing board
    // (0) or a number past kMapCount plays no map line.
    const unsigned short map = board != nullptr ? board->GetLevel() : 0;
    if (map >= 1 && map <= A5S1Dialogue::kMapCount)
        SeqPlayVO(m_Dialogue.m_MapDone[map - 1]);

    if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
        // The save counter changes as soon as the round completes, not when the queued lines play.
        // The badge is awarded only when the count equals five exactly, so later puzzles do not
        // award it again.
        const bv::u32 done = save->GetData_MapsDone() + 1u;
        save->SetData_MapsDone(done);
        if (done == kPuzzlesForBadge)
            if (GameSceneManager* scenes = GameSceneManager::Get())
                scenes->AwardBadge(GameBadge::eBadge13);
    }
    SeqPlayVO(m_Dialogue.m_RoundDone);

    // The wipe's fade, the transition sound and a wait on the wipe come before the state change,
    // so eLeaving is reached only after the fade ends.
    SeqSequenceItem(new bvfw::PlayAnimSequenceSeqItem(m_pWipe, bv::HashString("FadeOut"), 0, 0, true));
    SeqSequenceItem(new bvfw::PlayStreamingSoundSeqItem(m_TransitionSound.c_str(), kEffectCategory, 0, false, kPriority));
    SeqSequenceItem(new bvfw::WaitOnAnimSeqItem(m_pWipe));
    SeqState(eLeaving);
}

bv::u32 A5S1QuestionManager::GetActivityId()
{
    return kActivityId;
}

// These overrides forward to the framework builders unchanged. Each returns the iterator of the
// queued item, which PlayHint dereferences to mark items with Keep.
bvfw::Sequencer::iterator A5S1QuestionManager::SeqState(eState state)
{
    return bvfw::QuestionManager::SeqState(state);
}

bvfw::Sequencer::iterator A5S1QuestionManager::SeqWait(int ms)
{
    return bvfw::QuestionManager::SeqWait(ms);
}

bvfw::Sequencer::iterator A5S1QuestionManager::SeqFunction(bvfw::ClassFuncSeqItem* item)
{
    return bvfw::QuestionManager::SeqFunction(item);
}

bvfw::Sequencer::iterator A5S1QuestionManager::SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bv::u32 id,
                                                       bool noWait)
{
    return bvfw::QuestionManager::SeqAnim(animation, sequence, id, noWait);
}

bvfw::Sequencer::iterator A5S1QuestionManager::SeqHold(bv::TileAnimation* animation, bv::u32 sequence,
                                                       bv::u32 frame)
{
    return bvfw::QuestionManager::SeqHold(animation, sequence, frame);
}

}  // namespace game
