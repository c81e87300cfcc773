#pragma once
// One ship group of the tangram activity: shows its finished part, or while
// it is asked for, the outline of the group type chosen for it, with that
// outline's highlight and solved sequences. Owns its animation and deletes
// it; the scene takes the animation out of its engine first. Game thread.

#include "common/activity/a4/A4PAGroups.h"
#include "engine/foundation/Types.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class A4Scene;

class PAGroup {
public:
    /// Takes the animation; the scene (borrowed, may be null) names the outline.
    PAGroup(A4Scene* scene, bv::TileAnimation* animation);
    ~PAGroup();
    PAGroup(const PAGroup&) = delete;
    PAGroup& operator=(const PAGroup&) = delete;

    void SetGroup(A4PAGroups::A4PAGROUPNAME group);
    /// Shows the type's outline and marks the group unsolved.
    void SetGroupType(A4PAGroups::A4PAGROUPTYPE type);
    /// true: the solved sequence ("_CA"), or the finished part when already
    /// finished; false: the outline. The finished flag takes the argument.
    void Activate(bool finish);
    void Highlight(bool on);
    void SetFinishAnim(bv::u32) {}

    bv::TileAnimation* GetAnimation() const { return m_pAnimation.get(); }
    A4PAGroups::A4PAGROUPNAME GetGroup() const { return m_eGroup; }
    const std::string& GetGroupName() const { return m_sGroupName; }
    A4PAGroups::A4PAGROUPTYPE GetGroupType() const { return m_eGroupType; }
    const std::string& GetTypeName() const { return m_sTypeName; }
    bool IsFinished() const { return m_bFinished; }

private:
    void PlayFromStart(const std::string& sequence);

    std::unique_ptr<bv::TileAnimation> m_pAnimation;
    A4PAGroups::A4PAGROUPNAME m_eGroup;
    std::string m_sGroupName;
    A4PAGroups::A4PAGROUPTYPE m_eGroupType;
    std::string m_sTypeName;
    A4Scene* m_pScene;
    bool m_bFinished;
};

}  // namespace game
