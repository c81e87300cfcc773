#pragma once
// One fragment of the torn map in the map puzzle: a character whose tile
// animation shows the fragment, with the place it started from, the place it
// belongs, and whether it is held, was dragged or is placed. Made and owned by
// the puzzle board (A5S1PuzzleMap), which moves it with the stylus, runs its
// Update only while it is held and asks it to judge a drop. Depths: 3.0 at
// rest, 2.0 held, 4.0 placed. Game thread only.

#include "engine/agent/Character.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/sound/StreamingSound.h"

#include <string>

namespace game {

/// Farther than this from its start (at depth 0) a held piece counts as
/// dragged: a drop of it elsewhere is a wrong answer, a drop before it is not.
extern const bv::Fixed c_rDistToDeclareDragged;

class A5S1PuzzlePiece : public bv::Character {
public:
    static constexpr bv::Fixed kRestDepth = bv::Fixed(3);
    static constexpr bv::Fixed kHeldDepth = bv::Fixed(2);
    static constexpr bv::Fixed kPlacedDepth = bv::Fixed(4);

    /// At (0, 0), anchored on the animation's "Origin".
    A5S1PuzzlePiece(bv::ContextPool& pool, bv::TileAnimData* data);
    ~A5S1PuzzlePiece() override;

    /// Hull from "Collision", depth 0, then the character's own (which adds
    /// the animation to the scene's world engine).
    void Init() override;
    /// Drag detection; the board calls it only while the piece is held.
    void Update(bv::u32 dt) override;
    void AddToPhysicsEngine() override { Character::AddToPhysicsEngine(); }
    void RemoveFromPhysicsEngine() override { Character::RemoveFromPhysicsEngine(); }
    void OnCollision(const bv::CollisionInfo&) override {}
    void InitializePhysics() override { Character::InitializePhysics(); }
    void AddToAnimationEngine() override { Character::AddToAnimationEngine(); }
    void RemoveFromAnimationEngine() override { Character::RemoveFromAnimationEngine(); }

    bool GetSelected() const { return m_bSelected; }
    bool GetPlaced() const { return m_bPlaced; }
    bool WasDragged() const { return m_bDragged; }
    void SetDragged(bool dragged) { m_bDragged = dragged; }
    std::string GetPartName() const { return m_PartName; }
    /// The piece's sequence; with "_Highlight" its highlighted form.
    void SetPartName(const std::string& name) { m_PartName = name; }
    void SetStartingPosition(const bv::Vector2& p) { m_vStartingPosition = p; }
    void SetTargetPosition(const bv::Vector2& p) { m_vTargetPosition = p; }
    const bv::Vector2& GetStartingPosition() const { return m_vStartingPosition; }
    const bv::Vector2& GetTargetPosition() const { return m_vTargetPosition; }

    /// true: rises to the held depth, shows the highlight and plays the
    /// pick-up click on the piece's own sound; false: the plain sequence.
    void SetSelected(bool selected);
    /// Shows the plain sequence.
    void SetPlaced(bool placed);
    /// Where it lies: closer to the target than the snap distance (strictly),
    /// it lands exactly on the target and is placed (true); otherwise it goes
    /// back to its start, unselected (false).
    bool CheckPlacement();
    /// Back to its start at the rest depth, unselected.
    void ReturnToStart();

private:
    void HoldPart(const std::string& sequence);

    bool m_bSelected;
    bool m_bPlaced;
    bool m_bDragged;
    bv::Vector2 m_vStartingPosition;
    bv::Vector2 m_vTargetPosition;
    bv::Fixed m_SnapDistance;
    std::string m_PartName;
    bv::StreamingSound m_PickUpSound;
};

}  // namespace game
