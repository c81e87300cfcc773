#pragma once
// One target outline of an open tangram puzzle: accepts one piece type, shows
// itself empty, highlighted or completed, and hides the piece placed on it
// when completed. Owns its animation and deletes it; the scene takes the
// animation out of its engine first. Game thread.

#include "common/activity/a4/A4Types.h"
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

class TangramObject;

class PlaceableArea {
public:
    /// Takes the animation. area is an A4PA::A4PAName.
    PlaceableArea(bv::TileAnimation* animation, const std::string& name, bv::u32 area);
    ~PlaceableArea();
    PlaceableArea(const PlaceableArea&) = delete;
    PlaceableArea& operator=(const PlaceableArea&) = delete;

    /// Empty (depth 3.0) or completed (depth 4.0, placed piece hidden).
    void Activate(bool completed);
    void Highlight(bool on);
    /// The point "PAOrigin" of the current frame: where a dropped piece snaps.
    bv::Vector2 GetPAPosition() const;
    /// "Hotspot0" of the current frame.
    bv::Fixed GetPixelWidth() const;
    bv::Fixed GetPixelHeight() const;
    bv::Vector2 GetPosition() const;
    void SetPosition(bv::Vector2 p);
    void SetPosition(bv::Vector3 p);

    bv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }
    /// Borrowed; null when none is placed.
    TangramObject* GetPlacedObject() const { return m_pPlacedObject; }
    void SetPlacedObject(TangramObject* object) { m_pPlacedObject = object; }
    bv::u32 GetArea() const { return m_iArea; }
    /// True until the first judged drop on the area.
    bool GetCountAnswer() const { return m_bCountAnswer; }
    void SetCountAnswer(bool count) { m_bCountAnswer = count; }
    const std::string& GetName() const { return m_sName; }
    bool IsCompleted() const { return m_bCompleted; }
    A4Types::A4Type GetAcceptedType() const { return m_eAcceptedType; }
    void SetAcceptedType(A4Types::A4Type type) { m_eAcceptedType = type; }

private:
    std::unique_ptr<bv::TileAnimation> m_pAnimation;
    TangramObject* m_pPlacedObject;
    bv::u32 m_iArea;
    bool m_bCountAnswer;
    std::string m_sName;
    bool m_bCompleted;
    A4Types::A4Type m_eAcceptedType;
};

}  // namespace game
