#pragma once
// The outlines of the sand-tracing activity: five numbers, then three shapes.

namespace game {

enum A7ShapeType {
    A7Number1 = 0,
    A7Number2 = 1,
    A7Number3 = 2,
    A7Number4 = 3,
    A7Number5 = 4,
    A7Circle = 5,
    A7Triangle = 6,
    A7Square = 7,
};

/// The types below this one are numbers.
constexpr int kA7FirstShape = A7Circle;
constexpr int kA7ShapeTypeCount = 8;

}  // namespace game
