/*
 * Runs the map puzzle board. The constructor builds 2·level+1 pieces on shuffled background start
 * points, each with its target. StylusDown picks an unplaced piece under the stylus. Update moves
 * the held piece to the first touch and counts down the idle reminder. StylusUp has the piece
 * judge its drop and sets the question manager's state. m_pHeldPiece is the state these calls
 * share, and every stylus event resets the reminder.
 */
#include "common/activity/a5/A5S1PuzzleMap.h"

#include "common/ClipSound.h"
#include "common/GameSaveGame.h"
#include "common/activity/a5/A5S1PuzzlePiece.h"
#include "common/activity/a5/A5S1Scene.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace game {

namespace {

// Sound category passed with the dead-click effect.
constexpr bv::u32 kEffectCategory = 10;
/// The longest frame counted whole: a longer suspend must not wrap the timer.
constexpr bv::u32 kLongestFrameMs = 32767;

// A named point of the background's current sequence; the origin when the scene has no background.
bv::Vector3 BackgroundPoint(A5S1Scene& scene, const std::string& name)
{
    const bv::TileAnimation* background = scene.GetBackground();
    if (background == nullptr)
        return bv::Vector3();
    return background->GetPoint(bv::HashString(name.c_str()), -1, bv::AnimInfo::kCurrentSequence);
}

void DeadClick()
{
    ClipSound::PlayNow("h_OROM_DeadClickSfx_6", kEffectCategory);
}

}  // namespace

bv::u32 A5S1PuzzleMap::PieceCount(unsigned short level)
{
    return 2u * bv::u32(level) + 1u;
}

A5S1PuzzleMap::A5S1PuzzleMap(A5S1Scene* scene, unsigned short map, unsigned short level, bv::ContextPool& pool,
                             bv::AnimDataMap& animDataMap)
    : m_pScene(scene),
      m_ContextPool(pool),
      m_AnimDataMap(animDataMap),
      m_pHeldPiece(nullptr),
      m_map(map),
      m_level(level),
      m_remaining(static_cast<unsigned short>(PieceCount(level))),
      m_InactivityTimer(kFirstReminder)
{
    const bv::u32 n = PieceCount(level);
    std::vector<bv::Vector3> starts;
    starts.reserve(n);
    for (bv::u32 i = 0; i < n; ++i)
        starts.push_back(BackgroundPoint(*scene, "StartPoint_" + std::to_string(i)));
    // The C library's generator straight, as the hunt's other shuffles do.
    for (bv::u32 k = 1; k < n; ++k)
        std::swap(starts[k], starts[bv::u32(std::rand()) % (k + 1)]);

    // Every piece of a map shares this set's animation data and differs only by the part sequence
    // it holds.
    const std::string set = "A5S1_BPObjects_" + std::to_string(map);
    const std::string levelPrefix = "Level_" + std::to_string(level);
    m_Pieces.reserve(n);
    for (bv::u32 i = 0; i < n; ++i) {
        // Pushed before Init, so the destructor deletes it whatever follows.
        A5S1PuzzlePiece* piece = new A5S1PuzzlePiece(m_ContextPool, m_AnimDataMap.GetAnimData(set));
        m_Pieces.push_back(piece);
        piece->Init();
        const std::string part = levelPrefix + "_Part_" + std::to_string(i);
        piece->GetTileAnimation()->Hold(bv::HashString(part.c_str()));
        piece->SetPartName(part);
        piece->SetPosition(starts[i]);
        // The start is kept planar: ReturnToStart and drag detection add their own depths.
        piece->SetStartingPosition(bv::Vector2(starts[i].x, starts[i].y));
        piece->SetDepth(A5S1PuzzlePiece::kRestDepth);
        const bv::Vector3 target = BackgroundPoint(*scene, levelPrefix + "_Point_" + std::to_string(i));
        piece->SetTargetPosition(bv::Vector2(target.x, target.y));
    }
}

A5S1PuzzleMap::~A5S1PuzzleMap()
{
    // Cleared first so no pointer into the freed pieces remains.
    m_pHeldPiece = nullptr;
    while (!m_Pieces.empty()) {
        delete m_Pieces.back();
        m_Pieces.pop_back();
    }
}

void A5S1PuzzleMap::StylusDown(bv::Vector2 p)
{
    // Any touch resets the reminder, even one then ignored because input is locked.
    ResetInactivityTimer();
    if (m_pScene->IsInputLocked())
        return;
    // A second touch while a piece is held only clicks.
    if (m_pHeldPiece != nullptr) {
        DeadClick();
        return;
    }
    for (A5S1PuzzlePiece* piece : m_Pieces) {
        // The first unplaced piece hit, in vector order, is taken; a touch on placed pieces only
        // falls through to the dead click.
        if (piece != nullptr && piece->GetTileAnimation()->HitTest(p) && !piece->GetPlaced()) {
            m_pHeldPiece = piece;
            piece->SetSelected(true);
            return;
        }
    }
    DeadClick();
}

void A5S1PuzzleMap::StylusUp(bv::Vector2)
{
    ResetInactivityTimer();
    A5S1PuzzlePiece* piece = m_pHeldPiece;
    // A stylus up with nothing held, or after the held piece was deselected, changes nothing.
    if (piece == nullptr || !piece->GetSelected())
        return;
    m_pHeldPiece = nullptr;
    A5S1QuestionManager& questions = m_pScene->GetQuestionManager();
    // CheckPlacement itself either snaps the piece to its target or returns it to its start.
    if (piece->CheckPlacement()) {
        --m_remaining;
        // Example: with 5 pieces, each of the first four placements sets eFeedbackCa at once; the
        // fifth queues it, then eRoundComplete.
        if (m_remaining != 0) {
            questions.SetState(bvfw::QuestionManager::eFeedbackCa);
            return;
        }
        // Recorded before any feedback: leaving during the closing script
        // keeps the completed map.
        if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
            save->SetData_FirstLocationVisit(m_map, false);
            save->SetData_HuntLocation(m_map);
        }
        questions.SeqState(bvfw::QuestionManager::eFeedbackCa);
        questions.SeqState(bvfw::QuestionManager::eRoundComplete);
    } else if (piece->WasDragged()) {
        piece->SetDragged(false);
        questions.SetState(bvfw::QuestionManager::eFeedbackWa);
    }
}

void A5S1PuzzleMap::ReturnHeldPiece()
{
    A5S1PuzzlePiece* piece = m_pHeldPiece;
    if (piece == nullptr)
        return;
    m_pHeldPiece = nullptr;
    piece->SetDragged(false);
    piece->ReturnToStart();
}

void A5S1PuzzleMap::Update(bv::u32 dt)
{
    // With input locked, the held piece does not follow the stylus and the reminder does not count
    // down.
    if (m_pScene->IsInputLocked())
        return;
    if (m_pHeldPiece != nullptr && m_pHeldPiece->GetSelected()) {
        const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
        if (screen != nullptr && !screen->m_touchStates.empty())
            m_pHeldPiece->SetPosition(screen->m_touchStates.front().current);
        m_pHeldPiece->Update(dt);
    }
    // dt × 65 raw units: a millisecond counts as 65/65536 s.
    const bv::u32 ms = dt < kLongestFrameMs ? dt : kLongestFrameMs;
    // Example: a 16 ms frame takes 1040 raw units, about 0.0159 s, so the 10 s first reminder runs
    // out after about 630 such frames.
    m_InactivityTimer -= bv::Fixed::FromRaw(bv::s32(ms * 65u));
    if (m_InactivityTimer > bv::Fixed(0))
        return;
    // The instruction is replayed through the question manager, and the timer restarts at the 30 s
    // repeat.
    m_pScene->GetQuestionManager().SeqPlayVO(m_pScene->GetDialogue().m_Instruction);
    ResetInactivityTimer();
}

}  // namespace game
