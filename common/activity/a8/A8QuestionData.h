#pragma once
// One round of the counting activity, chosen by the scene that led to it:
// the kinds of the objects on the pile, in order, and the lines that
// introduce it. A round holds only gems or only doubloons, so the first
// kind tells which. The scene keeps its round by value.

#include "common/activity/a8/A8Dialogue.h"
#include "common/activity/a8/A8Types.h"
#include "engine/foundation/Types.h"

#include <string>
#include <vector>

namespace game {

class A8QuestionData {
public:
    /// Both lists empty.
    A8QuestionData();
    /// Draws the round for the previous scene id (12 or 32: a mini game of 2
    /// to 10 gems or doubloons; 13, 14, 15: 2 to 7 doubloons; 30: 9). Any
    /// other id leaves both lists empty. Reads the save record's
    /// all-treasures flag for 30 (clear when there is no record).
    explicit A8QuestionData(bv::u32 previousScene);
    /// A fresh dialogue, then assigned.
    A8QuestionData(const A8QuestionData& other);
    /// Copies both lists; the dialogue stays the target's own.
    A8QuestionData& operator=(const A8QuestionData& other);
    ~A8QuestionData();

    std::vector<std::string> m_vIntroVoiceOvers;
    A8Dialogue m_Dialogue;
    std::vector<A8Types::A8Type> m_vObjects;

private:
    void AddObjects(bv::u32 count, A8Types::A8Type kind);
};

}  // namespace game
