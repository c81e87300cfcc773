#pragma once
// One collectible of the treasure room: its animation (owned) showing the
// treasure's own picture when found, its "_Locked" picture when not, and its
// catalogue entry. The scene takes the animation out of its engine before
// deleting the piece. Game thread only.

#include "common/activity/a6/ObjectInfo.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <memory>

namespace bv {
class TileAnimation;
}

namespace game {

class TreasurePiece {
public:
    /// Takes ownership of the animation.
    explicit TreasurePiece(bv::TileAnimation* animation);
    ~TreasurePiece();
    TreasurePiece(const TreasurePiece&) = delete;
    TreasurePiece& operator=(const TreasurePiece&) = delete;

    /// Copies the entry and plays, from frame 0, the sequence named by the
    /// name when unlocked, else by the name followed by "_Locked".
    void Setup(ObjectInfo info);
    /// Plays the name followed by "_Selected" from frame 0.
    void Select();
    void SetPosition(bv::Vector2 position);
    void SetPosition(bv::Vector3 position);
    bv::Vector2 GetPosition() const;

    bv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }
    const ObjectInfo& GetInfo() const { return m_Info; }
    bool IsSelected() const { return m_bSelected; }

private:
    std::unique_ptr<bv::TileAnimation> m_pAnimation;
    ObjectInfo m_Info;
    bool m_bSelected;
};

}  // namespace game
