#pragma once
// One draggable piece of an open tangram puzzle. Owns its animation and
// deletes it; the scene takes the animation out of its engine first. Only
// pieces in play can be picked up. Game thread.

#include "common/activity/a4/A4Types.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class TangramObject {
public:
    /// Takes the animation.
    TangramObject(bv::TileAnimation* animation, const std::string& name, A4Types::A4Type type);
    ~TangramObject();
    TangramObject(const TangramObject&) = delete;
    TangramObject& operator=(const TangramObject&) = delete;

    /// Hides the piece whatever the argument: its area shows it completed.
    void Activate(bool);
    void Highlight(bool on);
    bv::Vector2 GetPosition() const;
    void SetPosition(bv::Vector2 p);
    void SetPosition(bv::Vector3 p);
    /// Height of "Hotspot0" on the current frame.
    bv::Fixed GetHeight() const;
    /// Scales the piece so that "Hotspot0" measures height by width.
    void SizeTo(bv::Fixed height, bv::Fixed width);

    bv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }
    const std::string& GetName() const { return m_sName; }
    A4Types::A4Type GetType() const { return m_eType; }
    bool IsInPlay() const { return m_bInPlay; }
    void SetInPlay(bool inPlay) { m_bInPlay = inPlay; }

private:
    bv::Rectangle Hotspot() const;

    std::string m_sName;
    bool m_bInPlay;
    std::unique_ptr<bv::TileAnimation> m_pAnimation;
    A4Types::A4Type m_eType;
};

}  // namespace game
