#pragma once
// The crew member who crosses the lava: the heroine, then in levels 2 and 3
// the hero and the third crew member, all one object whose animation prefix
// changes. A hop is only an animation anchored at "Feet": the hop sequence
// is chosen by direction, and when it ends the character snaps to the rock
// it hopped to and unlocks the scene's input. Made, placed and updated by
// the rock field (never registered with the scene's agent engine); the
// field adds its animation to the scene's world engine. Game thread only.

#include "common/activity/a2/A2Types.h"
#include "engine/agent/Character.h"

#include <string>

namespace game {

class A2Rock;
class A2Scene;

class A2Character : public bv::Character {
public:
    /// Hop names by direction; a diagonal takes the name before it.
    static const char* const m_pJumpDirStrings[8];

    A2Character(A2Scene* scene, bv::ContextPool& pool, bv::TileAnimData* data);
    ~A2Character() override;

    /// The "Collision" rectangle, then the base initialisation.
    void Init() override;
    /// Ends a hop whose animation has ended: idles, snaps to the rock and
    /// unlocks input (not under the fail flag; the shore jump holds "Exit").
    void Update(bv::u32 dt) override;
    void OnCollision(const bv::CollisionInfo&) override {}

    /// A literal: the pointer is kept.
    void SetCharPrefix(const char* prefix) { m_pCharPrefix = prefix; }
    const char* GetCharPrefix() const { return m_pCharPrefix; }
    void SetJumping(bool jumping) { m_bJumping = jumping; }
    bool GetJumping() { return m_bJumping; }
    /// Marks a hop as running.
    void PlayJump() { m_bJumping = true; }
    void SetJumpTarget(A2Rock* rock) { m_pJumpTarget = rock; }
    void SetFirstRock(bool on) { m_bFirstRock = on; }
    bool GetFirstRock() const { return m_bFirstRock; }
    void SetLastRock(bool on) { m_bLastRock = on; }
    bool GetLastRock() const { return m_bLastRock; }
    void SetJumpToLand(bool on) { m_bJumpToLand = on; }
    bool GetJumpToLand() const { return m_bJumpToLand; }
    void SetFailSequence(bool on) { m_bFailSequence = on; }
    bool GetFailSequence() const { return m_bFailSequence; }
    A2Rock* GetJumpTarget() const { return m_pJumpTarget; }
    /// The hop sequence last chosen.
    const std::string& GetCurrentAnim() const { return m_sCurrentAnim; }

    /// From the rock the previous hop aimed at, towards rock.
    void Jump(ENeighbours direction, A2Rock* rock);
    /// Plays the hop of that direction from frame 0 with loop off, when the
    /// animation has it; leaves the jumping flag alone.
    void SetJumpDirection(ENeighbours direction);
    /// prefix + name from frame 0; nothing for null.
    void PlayAnim(const char* name);

private:
    A2Scene* m_pScene;
    A2Rock* m_pJumpTarget;
    bool m_bJumping;
    /// The next hop is the first from land ("On").
    bool m_bFirstRock;
    /// The hop under way lands on the goal rock.
    bool m_bLastRock;
    /// The next hop is onto the far shore ("Off").
    bool m_bJumpToLand;
    /// A script controls the character: the end of a hop does nothing.
    bool m_bFailSequence;
    std::string m_sCurrentAnim;
    const char* m_pCharPrefix;
};

}  // namespace game
