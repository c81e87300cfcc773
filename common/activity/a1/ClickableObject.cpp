/*
 * Fills the record from one of three constructors and deletes the owned animation on destruction.
 * The one-list form stores its list only in m_vClips[0]. The three-list form copies each list into
 * both arrays, and the five-list form delegates to it and then adds entries 3 and 4.
 */
#include "common/activity/a1/ClickableObject.h"

#include "engine/graphics/TileAnimation.h"

#include <utility>

namespace game {

ClickableObject::ClickableObject(bv::TileAnimation* anim, std::string name, bv::s32 type, bv::s32 target,
                                 const std::vector<const std::string*>& list)
    : m_pAnim(anim), m_sName(std::move(name)), m_bUsed(false), m_bCounted(false), m_iType(type), m_iState(1),
      m_iNumStates(1), m_iTarget(target)
{
    // m_vStateClips stays empty and m_iNumStates is 1, so AdvanceState keeps the state at 1.
    m_vClips[0] = list;
}

ClickableObject::ClickableObject(bv::TileAnimation* anim, std::string name, bv::s32 type, bv::s32 numStates,
                                 const std::vector<const std::string*>& list0,
                                 const std::vector<const std::string*>& list1,
                                 const std::vector<const std::string*>& list2)
    : m_pAnim(anim), m_sName(std::move(name)), m_bUsed(false), m_bCounted(false), m_iType(type), m_iState(1),
      m_iNumStates(numStates), m_iTarget(0)
{
    // Chained assignment copies each list into both arrays; for example, list1 becomes both
    // m_vClips[1] and m_vStateClips[1].
    m_vClips[0] = m_vStateClips[0] = list0;
    m_vClips[1] = m_vStateClips[1] = list1;
    m_vClips[2] = m_vStateClips[2] = list2;
}

ClickableObject::ClickableObject(bv::TileAnimation* anim, std::string name, bv::s32 type, bv::s32 numStates,
                                 const std::vector<const std::string*>& list0,
                                 const std::vector<const std::string*>& list1,
                                 const std::vector<const std::string*>& list2,
                                 const std::vector<const std::string*>& list3,
                                 const std::vector<const std::string*>& list4)
    : ClickableObject(anim, std::move(name), type, numStates, list0, list1, list2)
{
    // Delegation has already set every field and entries 0 to 2, so only entries 3 and 4 remain to
    // fill here.
    m_vClips[3] = m_vStateClips[3] = list3;
    m_vClips[4] = m_vStateClips[4] = list4;
}

ClickableObject::~ClickableObject()
{
    if (m_pAnim != nullptr) {
        delete m_pAnim;
        m_pAnim = nullptr;
    }
}

}  // namespace game
