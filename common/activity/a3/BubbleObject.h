#pragma once
// One bubble of the bubble-popping activity: a background animation (its
// colour or pattern) and a content animation (number, letter, dots or
// nothing), with the look they show. It glides from its spawn point to its
// target, then hovers or drifts, bounces when the scene reports a collision,
// and can be popped. The scene creates, places, collides and deletes bubbles;
// a bubble only acts when called. Positions and directions are 16.16 screen
// pixels, speeds pixels per second, times milliseconds. Game thread only.

#include "common/activity/a3/A3TypeData.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class BubbleObject {
public:
    /// The partner of an edge collision, and the last partner before any.
    static constexpr bv::u32 kNoPartner = 0xFFFFFFFFu;

    /// Takes both animations. Draws a random direction with the game host.
    BubbleObject(bv::TileAnimation* background, bv::TileAnimation* content, A3TypeData description);
    /// Deletes both animations; the caller has taken them out of its engine.
    ~BubbleObject();
    BubbleObject(const BubbleObject&) = delete;
    BubbleObject& operator=(const BubbleObject&) = delete;

    /// Scale 0.5 + size / 8 on both animations; collision radius 29 x scale.
    void Scale(A3Types::A3Size size);
    /// Starts the glide to target at speed pixels per second (growing by one
    /// per Move).
    void Spawn(bv::Vector2 target, bv::u32 speed);
    /// Playable: drifting at the scene's speed when moving, else hovering.
    void Setup(bool moving);
    /// One frame of dt milliseconds at speed pixels per second.
    void Move(bv::u32 dt, bv::u32 speed);
    /// A one-millisecond step at distance / 1000 pixels per second (a
    /// thousandth of distance, in whole units).
    void Move(bv::Fixed distance);
    /// A collision with an edge (partner kNoPartner) or with the bubble of
    /// that index; normal points out of this bubble.
    void Collide(bv::Vector2 normal, bv::u32 partner);
    /// Hidden and out of play.
    void Pop();

    /// The background's x and y.
    bv::Vector2 GetPosition() const;
    /// The background at p, the content at its "TypeOrigin" offset and one
    /// depth unit in front.
    void SetPosition(bv::Vector2 p);
    /// Both animations at p.
    void SetPosition(bv::Vector3 p);

    /// "Red", "Blue", "Green", "Pattern_1" ... "Pattern_10"; empty otherwise.
    static std::string GetAnimBGFromColour(bv::u32 colour);
    /// The pop sequence family: "Red", "Blue" or "Green"; empty above 12.
    static std::string GetAnimPoppedBGFromColour(bv::u32 colour);
    /// The content sequence of a type: "Blank", "Dot1" ... "Number20"; empty
    /// for values outside the groups.
    static std::string GetAnimTypeString(bv::u32 type);

    bool IsActive() const { return m_bActive; }
    /// The bonus round's end puts popped bubbles back in play, hidden.
    void SetActive(bool active) { m_bActive = active; }
    bool IsSpawning() const { return m_bSpawning; }
    bool IsMoving() const { return m_bMoving; }
    bv::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    bv::TileAnimation* GetContent() const { return m_pContent.get(); }
    const A3TypeData& GetDescription() const { return m_Description; }
    bv::s32 GetCollisionRadius() const { return m_iCollisionRadius; }
    void SetLastFreePosition(bv::Vector2 p) { m_LastFreePosition = p; }
    bv::Vector2 GetLastFreePosition() const { return m_LastFreePosition; }
    bv::Vector2 GetDirection() const { return m_Direction; }
    bv::Vector2 GetTarget() const { return m_Target; }
    bv::s32 GetHoverDelay() const { return m_iHoverDelay; }
    bv::Fixed GetLastStep() const { return m_LastStep; }
    bv::u32 GetCollisionCount() const { return m_iCollisionCount; }
    bv::u32 GetLastPartner() const { return m_iLastPartner; }
    bv::u32 GetSamePartnerCount() const { return m_iSamePartnerCount; }
    bv::u32 GetSpawnSpeed() const { return m_iSpawnSpeed; }

private:
    bool m_bActive;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<bv::TileAnimation> m_pContent;
    A3TypeData m_Description;
    bv::Vector2 m_Direction;
    bv::Vector2 m_LastFreePosition;
    bv::s32 m_iCollisionRadius;
    /// Collisions since the last collision-free step.
    bv::u32 m_iCollisionCount;
    /// A collision happened since the last step.
    bool m_bCollided;
    bool m_bSpawning;
    bool m_bMoving;
    /// Counts down by 33 per Move before a hovering bubble moves.
    bv::s32 m_iHoverDelay;
    bv::Fixed m_LastStep;
    bv::u32 m_iLastPartner;
    bv::u32 m_iSamePartnerCount;
    bv::u32 m_iSpawnSpeed;
    bv::Vector2 m_Target;

    // Sequence name hashes of the colour, made once so a frame hashes nothing.
    bv::u32 m_plainHash;
    bv::u32 m_spawnHash;
    bv::u32 m_hoverHash;
    bv::u32 m_bounceHash[4];
    bv::u32 m_contentHash;
};

}  // namespace game
