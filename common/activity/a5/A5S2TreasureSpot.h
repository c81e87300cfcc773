#pragma once
// One clue object of the clue hunt, standing at a point of the map: which
// object it shows (an index into its map's clue table), whether a treasure is
// hidden there, whether it is the pixie-dust place, the background point it
// stands on and the line that names it. Game thread only.

#include "common/activity/a5/A5S2BackgroundScenes.h"
#include "engine/agent/Character.h"
#include "engine/foundation/Types.h"

#include <string>

namespace game {

class A5S2TreasureSpot : public bv::Character {
public:
    static constexpr bv::u32 kNoPoint = 0xFFFFFFFFu;
    static constexpr bv::u32 kShipwreckBeachClueCount = 10;
    static constexpr bv::u32 kVellmoorJungleClueCount = 9;
    static constexpr bv::u32 kVellcrestClueCount = 10;

    static const char* const m_ShipwreckBeachClueAssetNames[kShipwreckBeachClueCount];
    static const char* const m_VellmoorJungleClueAssetNames[kVellmoorJungleClueCount];
    static const char* const m_VellcrestClueAssetNames[kVellcrestClueCount];

    /// The animation anchors on "Origin" once anchoring is switched on.
    A5S2TreasureSpot(A5S2BackgroundScenes::A5S2BGScenes scene, bv::ContextPool& pool, bv::TileAnimData* data);
    ~A5S2TreasureSpot() override;

    /// Hull from "Collision", depth 0, then the character's own.
    void Init() override;
    void Update(bv::u32) override {}
    void AddToPhysicsEngine() override { Character::AddToPhysicsEngine(); }
    void RemoveFromPhysicsEngine() override { Character::RemoveFromPhysicsEngine(); }
    void OnCollision(const bv::CollisionInfo&) override {}
    void InitializePhysics() override { Character::InitializePhysics(); }
    void AddToAnimationEngine() override { Character::AddToAnimationEngine(); }
    void RemoveFromAnimationEngine() override { Character::RemoveFromAnimationEngine(); }

    /// The clue table's own text; empty for an unknown map or an index past
    /// the map's table.
    const char* GetAnimName() const;
    void SetAnimNameIndex(unsigned short index) { m_animNameIndex = index; }
    unsigned short GetAnimNameIndex() const { return m_animNameIndex; }

    /// Without a treasure the spot shows its idle object again (frame 0).
    void SetHasTreasure(bool hasTreasure);
    bool GetHasTreasure() const { return m_bHasTreasure; }
    /// The walking crew member stops at "PixieDust_Stand" for this spot.
    void SetIsPixieDustLocation(bool is) { m_bIsPixieDustLocation = is; }
    bool GetIsPixieDustLocation() const { return m_bIsPixieDustLocation; }
    void SetBGPointID(bv::u32 id) { m_bgPointId = id; }
    bv::u32 GetBGPointID() const { return m_bgPointId; }
    void SetTolloTargetVO(const std::string& line) { m_targetVO = line; }
    std::string GetTolloTargetVO() const { return m_targetVO; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool GetSelected() const { return m_bSelected; }

private:
    bool m_bSelected;
    bool m_bHasTreasure;
    bool m_bIsPixieDustLocation;
    bv::u32 m_bgPointId;
    unsigned short m_animNameIndex;
    A5S2BackgroundScenes::A5S2BGScenes m_scene;
    std::string m_targetVO;
};

}  // namespace game
