#pragma once
// The map puzzle's board: the chosen map cut into 3, 5 or 7 pieces (levels 1
// to 3) scattered over shuffled start points of the background, picked up,
// dragged and dropped with the stylus. A drop close to the piece's place snaps
// it there; every judged drop sets the question flow's state at once, and the
// last placement records the completed map in the save record before any
// feedback is queued. Idle for 30 s with input unlocked, the child hears the
// instruction again.
//
// Built by the scene in its Enter, after the background holds its level's
// sequence, and deleted with the scene; the scene hands it the stylus events
// and the frames. Pieces are owned here, deleted last first. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <vector>

namespace bv {
class AnimDataMap;
struct ContextPool;
}  // namespace bv

namespace game {

class A5S1PuzzlePiece;
class A5S1Scene;

class A5S1PuzzleMap {
public:
    /// Seconds of the first reminder (the introduction resets it to the
    /// repeat unless a touch cuts it short) and of every later one.
    static constexpr bv::Fixed kFirstReminder = bv::Fixed(10);
    static constexpr bv::Fixed kReminder = bv::Fixed(30);

    /// 3, 5 or 7 for levels 1 to 3.
    static bv::u32 PieceCount(unsigned short level);

    /// map and level 1 to 3. Reads the start and target points from the
    /// scene's background as it is now.
    A5S1PuzzleMap(A5S1Scene* scene, unsigned short map, unsigned short level, bv::ContextPool& pool,
                  bv::AnimDataMap& animDataMap);
    virtual ~A5S1PuzzleMap();
    A5S1PuzzleMap(const A5S1PuzzleMap&) = delete;
    A5S1PuzzleMap& operator=(const A5S1PuzzleMap&) = delete;

    void StylusDown(bv::Vector2 p);
    /// The point is not used: the held piece is judged where it lies.
    void StylusUp(bv::Vector2 p);
    /// A held piece goes back to its start, not judged and no longer dragged:
    /// input locked under it, so its stylus up will never come.
    void ReturnHeldPiece();
    void Update(bv::u32 dt);
    void ResetInactivityTimer() { m_InactivityTimer = kReminder; }

    /// The map number, despite the name.
    unsigned short GetLevel() const { return m_map; }
    /// The level, 1 to 3.
    unsigned short GetPuzzleLevel() const { return m_level; }
    /// Piece i belongs at "Level_L_Point_i".
    const std::vector<A5S1PuzzlePiece*>& GetPieces() const { return m_Pieces; }
    unsigned short GetRemainingPieces() const { return m_remaining; }
    A5S1PuzzlePiece* GetHeldPiece() const { return m_pHeldPiece; }
    bv::Fixed GetInactivityTimer() const { return m_InactivityTimer; }

private:
    A5S1Scene* m_pScene;
    bv::ContextPool& m_ContextPool;
    bv::AnimDataMap& m_AnimDataMap;
    /// Owned.
    std::vector<A5S1PuzzlePiece*> m_Pieces;
    /// One of m_Pieces, or null.
    A5S1PuzzlePiece* m_pHeldPiece;
    unsigned short m_map;
    unsigned short m_level;
    unsigned short m_remaining;
    bv::Fixed m_InactivityTimer;
};

}  // namespace game
