#pragma once
// The tangram activity's voice-over clip names. The scene and its question
// manager each hold a copy; both hold the same names, fixed at construction.

#include "engine/foundation/Types.h"

#include <string>

namespace game {

class A4Dialogue {
public:
    static constexpr bv::u32 kPraiseCount = 4;
    static constexpr bv::u32 kShapeCount = 14;

    A4Dialogue();

    /// Unused lines of the hero.
    std::string m_sTaviUnused[4];
    /// Praise after a right drop, by praise entry 0 to 3.
    std::string m_sPraise[kPraiseCount];
    /// The hero's line when the last puzzle is solved.
    std::string m_sLastPuzzle;
    std::string m_sGrawLine1;
    std::string m_sGrawLine2;
    std::string m_sFirstInstruction;
    /// "QTNA0200" to "QTNA0213"; the shape clips are played by name.
    std::string m_sShapes[kShapeCount];
    std::string m_sUnused;
    std::string m_sMissReminder;
    std::string m_sFirstWrong;
    /// Second wrong drop: the piece fits an open area, or it is a distractor.
    std::string m_sSecondWrongFits;
    std::string m_sSecondWrongDistractor;
    std::string m_sShowPiece;
    std::string m_sShowArea;
    std::string m_sHint;
};

}  // namespace game
