/*
 * Drives one ship group's animation by sequence name. SetGroup and SetGroupType store the finished
 * part's name and the outline's name, taken from the scene when one was given and otherwise from
 * A4Names. Activate and Highlight then play one of these names, or a suffixed form of it, from the
 * start.
 */
#include "common/activity/a4/PAGroup.h"

#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/A4Scene.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

// Starts with an out-of-range group (kGroupCount), NoType, "NotSet" names and the finished flag
// set, so Activate(true) before any SetGroupType plays the group name.
PAGroup::PAGroup(A4Scene* scene, bv::TileAnimation* animation)
    : m_pAnimation(animation),
      m_eGroup(A4PAGroups::A4PAGROUPNAME(A4PAGroups::kGroupCount)),
      m_sGroupName("NotSet"),
      m_eGroupType(A4PAGroups::NoType),
      m_sTypeName("NotSet"),
      m_pScene(scene),
      m_bFinished(true)
{
}

PAGroup::~PAGroup() = default;

void PAGroup::SetGroup(A4PAGroups::A4PAGROUPNAME group)
{
    m_eGroup = group;
    m_sGroupName = m_pScene != nullptr ? m_pScene->GetGroupName(group) : A4Names::GetGroupName(group);
}

void PAGroup::SetGroupType(A4PAGroups::A4PAGROUPTYPE type)
{
    m_eGroupType = type;
    // Without a scene the map's names hold: types are given while it is set up.
    m_sTypeName = m_pScene != nullptr ? m_pScene->GetGroupTypeName(type) : A4Names::GetGroupTypeName(type, false);
    // Plays the outline and clears the finished flag, so the next Activate(true) plays the "_CA"
    // solved sequence rather than the finished part.
    Activate(false);
}

void PAGroup::Activate(bool finish)
{
    // The finish branch reads the old flag before it is overwritten below: a group solved just now
    // plays "_CA", and one already finished replays its part.
    if (!finish)
        PlayFromStart(m_sTypeName);
    else if (m_bFinished)
        PlayFromStart(m_sGroupName);
    else
        PlayFromStart(m_sTypeName + "_CA");
    m_bFinished = finish;
}

void PAGroup::Highlight(bool on)
{
    PlayFromStart(on ? m_sTypeName + "_Highlight" : m_sTypeName);
}

void PAGroup::PlayFromStart(const std::string& sequence)
{
    // With a null animation, every play request is skipped.
    if (m_pAnimation)
        m_pAnimation->Play(bv::HashString(sequence.c_str()), 0);
}

}  // namespace game
