#pragma once
// One tappable thing of an exploration screen: a tile animation with a name,
// a type, a reaction state that cycles with each tap and the clip-name lists
// its reactions play. A plain record: the scene reads and writes the fields
// directly. Owns its animation (the owner removes it from its animation
// engine first); the clip names belong to the scene's sound and dialogue
// records, which outlive every object.
//
// Arrows and portals are made with the one-list constructor and are read
// only for the animation, name, type, target and m_vClips[0]; everything that
// reacts to taps is made with three (or five) lists and also uses the state
// fields, both flags and m_vStateClips.

#include "engine/foundation/Types.h"

#include <string>
#include <vector>

namespace bv {
class TileAnimation;
}  // namespace bv

namespace game {

class ClickableObject {
public:
    enum { kNumLists = 5 };

    /// Arrows (type 1, target -1) and portals (type 2, target 0 to 6).
    ClickableObject(bv::TileAnimation* anim, std::string name, bv::s32 type, bv::s32 target,
                    const std::vector<const std::string*>& list);
    /// Everything that reacts to taps: the lists go into entries 0 to 2 of
    /// both list arrays; state 1, both flags clear.
    ClickableObject(bv::TileAnimation* anim, std::string name, bv::s32 type, bv::s32 numStates,
                    const std::vector<const std::string*>& list0, const std::vector<const std::string*>& list1,
                    const std::vector<const std::string*>& list2);
    ClickableObject(bv::TileAnimation* anim, std::string name, bv::s32 type, bv::s32 numStates,
                    const std::vector<const std::string*>& list0, const std::vector<const std::string*>& list1,
                    const std::vector<const std::string*>& list2, const std::vector<const std::string*>& list3,
                    const std::vector<const std::string*>& list4);
    /// Deletes the animation (when set).
    ~ClickableObject();
    // Owns its animation: a copy would delete it twice.
    ClickableObject(const ClickableObject&) = delete;
    ClickableObject& operator=(const ClickableObject&) = delete;

    /// Run after every reaction: the next state, and 1 after the last.
    void AdvanceState() { m_iState = m_iState < m_iNumStates ? m_iState + 1 : 1; }

    bv::TileAnimation* m_pAnim;  ///< owned
    /// Also the name of the rest sequence; the first four characters are the
    /// screen prefix ("EX1_" to "EX5_").
    std::string m_sName;
    bool m_bUsed;     ///< a doubloon collected or a coconut sliced: taps are ignored
    bool m_bCounted;  ///< an instrument played at least once
    bv::s32 m_iType;  ///< 1 arrow, 2 portal, 3 character, 4 object, 5 instrument, 6 coconut
    bv::s32 m_iState;      ///< 1-based: the reaction the next tap plays
    bv::s32 m_iNumStates;  ///< 1 to 5
    bv::s32 m_iTarget;     ///< portals: next-scene selector 0 to 6; arrows -1
    /// The lists as passed to the constructor; the names are borrowed.
    std::vector<const std::string*> m_vClips[kNumLists];
    /// Reaction s plays from entry s - 1.
    std::vector<const std::string*> m_vStateClips[kNumLists];
};

}  // namespace game
