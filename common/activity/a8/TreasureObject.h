#pragma once
// One gem or doubloon on the counting activity's pile: its animation (owned,
// deleted with the object), its kind and the base name of its sequences
// ("Dubloon", "Gem0" to "Gem4"; each with "_Selected" and "_Drop"), and
// whether the child has counted it. The scene puts the animation into its
// engine and takes it out before deleting the object.

#include "common/activity/a8/A8Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class TreasureObject {
public:
    /// Takes ownership of the animation.
    TreasureObject(bv::TileAnimation* animation, A8Types::A8Type kind);
    ~TreasureObject();
    TreasureObject(const TreasureObject&) = delete;
    TreasureObject& operator=(const TreasureObject&) = delete;

    /// Loops the base sequence from a random frame 0 to 15, so that a pile
    /// of equal pieces does not move in step.
    void Setup(bool);
    /// Counted; plays the "_Selected" sequence, still looping.
    void Select();
    /// Plays the "_Drop" sequence once; it stops on its last frame.
    void Drop();
    bv::Vector2 GetPosition() const;
    /// Keeps the depth.
    void SetPosition(bv::Vector2 position);
    void SetPosition(bv::Vector3 position);

    /// The base name of a kind; empty for a value outside 0 to 5.
    static std::string GetAnimNameFromType(A8Types::A8Type kind);

    bv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }
    A8Types::A8Type GetType() const { return m_eType; }
    const std::string& GetAnimName() const { return m_sAnimName; }
    bool IsCounted() const { return m_bCounted; }

private:
    std::unique_ptr<bv::TileAnimation> m_pAnimation;
    A8Types::A8Type m_eType;
    std::string m_sAnimName;
    bool m_bCounted;
};

}  // namespace game
