/*
 * Implements the bubble. The constructor turns the look's colour and content into sequence hashes
 * and draws a random start direction. Spawn starts a glide that Move carries on frame by frame
 * until Setup has made the bubble active and it reaches its target; after that Move drifts or
 * hovers it along its direction. Collide, called by the scene, reflects the direction and plays a
 * one-shot bounce that Move later swaps back to the plain sequence. Pop hides both animations, and
 * the static helpers map colour and type values to sequence names.
 */
#include "common/activity/a3/BubbleObject.h"

#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

namespace {

constexpr bv::u32 kOriginHash = bv::HashString("Origin");
constexpr bv::u32 kTypeOriginHash = bv::HashString("TypeOrigin");
// Radians to degrees, 57.2958 in 16.16.
constexpr bv::Fixed kDegreesPerRadian = bv::Fixed::FromRaw(3754939);

const char* const kColourNames[] = {"Red", "Blue", "Green", "Pattern_1", "Pattern_2", "Pattern_3", "Pattern_4",
                                    "Pattern_5", "Pattern_6", "Pattern_7", "Pattern_8", "Pattern_9", "Pattern_10"};
constexpr bv::u32 kColourCount = sizeof(kColourNames) / sizeof(kColourNames[0]);

const char* ColourName(bv::u32 colour)
{
    // Colours past Pattern_10 (value 12) get an empty name, and every hash the constructor builds
    // then comes from it.
    return colour < kColourCount ? kColourNames[colour] : "";
}

bv::u32 HashWithSuffix(const char* name, const char* suffix)
{
    return bv::HashAppend(bv::HashString(name), suffix);
}

/// dt x speed / 1000 in 16.16; the product wraps in 32 bits as on the device.
bv::Fixed Step(bv::u32 dt, bv::u32 speed)
{
    // For example, dt 33 at speed 60 gives 33 x 60 / 1000 = 1.98 pixels.
    return bv::Fixed(dt) * bv::Fixed(speed) / bv::Fixed(1000);
}

}  // namespace

BubbleObject::BubbleObject(bv::TileAnimation* background, bv::TileAnimation* content, A3TypeData description)
    : m_bActive(false),
      m_pBackground(background),
      m_pContent(content),
      m_Description(description),
      m_Direction(),
      m_LastFreePosition(),
      m_iCollisionRadius(0),
      m_iCollisionCount(0),
      m_bCollided(true),
      m_bSpawning(false),
      m_bMoving(true),
      m_iHoverDelay(0),
      m_LastStep(),
      m_iLastPartner(kNoPartner),
      m_iSamePartnerCount(0),
      m_iSpawnSpeed(0),
      m_Target()
{
    // Colour Blue gives the plain, spawn, hover and four bounce hashes from "Blue" with the
    // suffixes "_Spawn", "_Hover" and "_Bounce0" to "_Bounce3".
    const char* colour = ColourName(description.m_eColour);
    m_plainHash = bv::HashString(colour);
    m_spawnHash = HashWithSuffix(colour, "_Spawn");
    m_hoverHash = HashWithSuffix(colour, "_Hover");
    for (bv::u32 digit = 0; digit < 4; ++digit) {
        // Builds "_Bounce0" to "_Bounce3" in place, one digit per pass.
        const char bounce[] = {'_', 'B', 'o', 'u', 'n', 'c', 'e', char('0' + digit), '\0'};
        m_bounceHash[digit] = HashWithSuffix(colour, bounce);
    }
    m_contentHash = bv::HashString(GetAnimTypeString(description.m_eType).c_str());

    // Two draws in 0 to 10.0 (raw), centred on 0; y is never 0.
    const bv::Fixed x = bv::Fixed::FromRaw(bv::s32(bv::GameHost::GetRandomU32(655360))) - bv::Fixed(5);
    bv::Fixed y = bv::Fixed::FromRaw(bv::s32(bv::GameHost::GetRandomU32(655360))) - bv::Fixed(5);
    // Setup keeps only the y part for a hovering bubble, so a zero y would leave it no direction
    // at all.
    if (y.raw == 0)
        y = bv::Fixed(1);
    const bv::Vector2 direction(x, y);
    direction.safeNormalize(m_Direction);
}

BubbleObject::~BubbleObject() = default;

void BubbleObject::Scale(A3Types::A3Size size)
{
    // Size0 gives 0.5 and Size4 gives 1.0. Size2 gives 0.75 and a radius of 29 x 0.75 = 21.75,
    // made whole by ToInt.
    const bv::Fixed scale = bv::Fixed(0.5) + bv::Fixed(bv::u32(size)) * bv::Fixed(0.125);
    m_pBackground->SetScale(scale);
    m_pContent->SetScale(scale);
    m_iCollisionRadius = (bv::Fixed(29) * scale).ToInt();
}

void BubbleObject::Spawn(bv::Vector2 target, bv::u32 speed)
{
    // The spawn sequence plays once from frame 0, while Move carries the glide itself as long as
    // m_bSpawning is set.
    m_pBackground->SetLoop(false);
    m_pBackground->SetVisible(true);
    m_iSpawnSpeed = speed;
    m_Target = target;
    m_pBackground->Play(m_spawnHash, 0);
    m_bSpawning = true;
}

void BubbleObject::Setup(bool moving)
{
    m_bMoving = moving;
    m_pContent->Play(m_contentHash);
    m_pContent->SetVisible(true);
    m_bActive = true;
    if (!moving) {
        // A hovering bubble keeps only the vertical part of its direction.
        const bv::Vector2 vertical(bv::Fixed(), m_Direction.y);
        m_Direction = vertical;
        vertical.safeNormalize(m_Direction);
        // A random delay of up to 500 ms keeps hovering bubbles from all starting to move
        // together.
        m_iHoverDelay = bv::s32(bv::GameHost::GetRandomU32(501));
        m_pBackground->SetLoop(true);
        m_pBackground->Play(m_hoverHash);
    } else {
        m_pBackground->Play(m_plainHash);
    }
}

void BubbleObject::Move(bv::u32 dt, bv::u32 speed)
{
    if (m_bSpawning) {
        // The glide speeds up by one pixel per second each frame: 60, 61, 62 and so on.
        ++m_iSpawnSpeed;
        const bv::Vector2 position = GetPosition();
        const bv::Vector2 d = m_Target - position;
        const bv::Fixed step = Step(dt, m_iSpawnSpeed);
        // Only an active bubble stops at its target: until Setup it keeps
        // correcting towards it.
        if (m_bActive && d.magnitude() < step) {
            m_bSpawning = false;
            // A hovering bubble ends its glide with only vertical motion, matching Setup.
            if (!m_bMoving)
                m_Direction.x = bv::Fixed();
            return;
        }
        bv::Vector2 unit = d;
        d.safeNormalize(unit);
        m_Direction = unit;
        SetPosition(position + unit * step);
        return;
    }

    // When a hovering bubble's one-shot bounce ends, its hover loop resumes. The bounce check
    // below therefore only ever matches moving bubbles.
    if (m_pBackground->IsAnimEnded() && !m_bMoving) {
        m_pBackground->SetLoop(true);
        m_pBackground->Play(m_hoverHash);
    }

    // Kept so that Collide can step back by this frame's distance.
    m_LastStep = Step(dt, speed);

    if (m_iHoverDelay > 0) {
        // The delay drops by 33 per call, whatever dt is.
        m_iHoverDelay -= 33;
    } else {
        const bv::Vector2 p = GetPosition();
        SetPosition(p + m_Direction * m_LastStep);
        // Collide sets m_bCollided between steps. After more than ten collisions with no free step
        // in between, the bubble is put back at the last position it held before a collision-free
        // step.
        if (m_bCollided) {
            if (m_iCollisionCount > 10) {
                SetPosition(m_LastFreePosition);
                m_iCollisionCount = 0;
            }
        } else {
            m_iCollisionCount = 0;
            // This is the position before this step, not after it.
            m_LastFreePosition = p;
        }
        m_bCollided = false;
    }

    if (m_pBackground->IsAnimEnded()) {
        const bv::u32 current = m_pBackground->GetCurrentSequenceHash();
        for (bv::u32 hash : m_bounceHash)
            if (current == hash) {
                m_pBackground->Play(m_plainHash);
                break;
            }
    }
}

void BubbleObject::Move(bv::Fixed distance)
{
    // Integer part rounds down: any small step back becomes a speed of
    // 0xFFFFFFFF, which wraps to a step of minus a thousandth of a pixel.
    const bv::Fixed quotient = distance / bv::Fixed(1000);
    // This goes through the full frame Move, so during a hover delay it only counts the delay
    // down, and otherwise it also clears m_bCollided before Collide sets it again.
    Move(1u, bv::u32(quotient.ToInt()));
}

void BubbleObject::Collide(bv::Vector2 normal, bv::u32 partner)
{
    // Edges (kNoPartner) are never ignored; a bubble partner is handled once
    // in 60 reports.
    if (m_iLastPartner != kNoPartner && m_iLastPartner == partner) {
        ++m_iSamePartnerCount;
        if (m_iSamePartnerCount <= 59)
            return;
    }
    m_iLastPartner = partner;
    m_iSamePartnerCount = 0;

    Move(-m_LastStep);

    // The reflection is d - 2(d·n)n: a direction of (1, 0) against a normal of (1, 0) becomes (-1,
    // 0).
    const bv::Vector2 reflected = m_Direction - normal * (bv::Fixed(2) * m_Direction.dot(normal));
    m_Direction = reflected;
    reflected.safeNormalize(m_Direction);

    // The bounce faces the reversed normal. The arguments go to atan2 as
    // (x, y), not (y, x): the four sequences are numbered for that.
    const bv::Vector2 m = -normal;
    // With normal (0, 1), m is (0, -1), atan2(0, -1) is 180 degrees and 180 + 225 = 405 gives
    // digit 0. With normal (1, 0), -90 + 225 = 135 gives digit 1. Adding 225 keeps k positive.
    const bv::Fixed degrees = bv::atan2(m.x, m.y) * kDegreesPerRadian;
    const bv::s32 k = (degrees + bv::Fixed(225)).ToInt();
    const bv::u32 digit = bv::u32(k % 360) / 90u;
    m_pBackground->SetLoop(false);
    // The bounce does not loop, so Move can see it end and restore the plain sequence.
    m_pBackground->Play(m_bounceHash[digit & 3u], 0);

    m_bCollided = true;
    ++m_iCollisionCount;
}

void BubbleObject::Pop()
{
    // Position and direction stay as they are, so SetActive can return the bubble to play.
    m_pBackground->SetVisible(false);
    m_pContent->SetVisible(false);
    m_bActive = false;
}

bv::Vector2 BubbleObject::GetPosition() const
{
    const bv::Vector3& p = m_pBackground->GetPosition();
    return bv::Vector2(p.x, p.y);
}

void BubbleObject::SetPosition(bv::Vector2 p)
{
    m_pBackground->SetPosition(p);
    // Both points are read from the current sequence on each call, so the content follows the
    // sequence's anchor as sequences change.
    const bv::Vector3 typeOrigin = m_pBackground->GetPoint(kTypeOriginHash, -1, bv::AnimInfo::kCurrentSequence);
    const bv::Vector3 origin = m_pBackground->GetPoint(kOriginHash, -1, bv::AnimInfo::kCurrentSequence);
    m_pContent->SetPosition(p + bv::Vector2(typeOrigin.x - origin.x, typeOrigin.y - origin.y));
    m_pContent->SetDepth(m_pBackground->GetDepth() - bv::Fixed(1));
}

void BubbleObject::SetPosition(bv::Vector3 p)
{
    // Unlike the 2D overload, this applies no TypeOrigin offset, and p's depth goes to both
    // animations.
    m_pBackground->SetPosition(p);
    m_pContent->SetPosition(p);
}

std::string BubbleObject::GetAnimBGFromColour(bv::u32 colour)
{
    return ColourName(colour);
}

std::string BubbleObject::GetAnimPoppedBGFromColour(bv::u32 colour)
{
    // Red covers value 0 and Pattern_6 to Pattern_10 (8 to 12). Green covers Green and Pattern_1
    // to Pattern_5 (2 to 7).
    if (colour == 0 || (colour >= 8 && colour <= 12))
        return "Red";
    if (colour == 1)
        return "Blue";
    if (colour >= 2 && colour <= 7)
        return "Green";
    return "";
}

std::string BubbleObject::GetAnimTypeString(bv::u32 type)
{
    using namespace A3Types;
    if (type == Blank)
        return "Blank";
    // Dot3 (value 4) gives "Dot" + (4 - 2 + 1) = "Dot3". The gap values 1, 6 and 33, and anything
    // above 53, give an empty name.
    if (type >= Dot1 && type <= Dot4)
        return "Dot" + std::to_string(type - Dot1 + 1);
    if (type >= Letter1 && type <= Letter26)
        return "Letter" + std::to_string(type - Letter1 + 1);
    if (type >= Number1 && type <= Number20)
        return "Number" + std::to_string(type - Number1 + 1);
    return "";
}

}  // namespace game
