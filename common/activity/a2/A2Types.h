#pragma once
// Shared enumerations of the rock-hopping activity.

namespace game {

/// Directions on the rock grid. Row 0 is the far row (up); the crossing
/// starts in the near row.
enum ENeighbours : int {
    eUp = 0,
    eUpRight = 1,
    eRight = 2,
    eDownRight = 3,
    eDown = 4,
    eDownLeft = 5,
    eLeft = 6,
    eUpLeft = 7,
    eNoNeighbour = 8,
};

namespace AssetPrefixes {

/// Indexes of the rock symbol prefixes; a number n is at n + 5.
enum EAssetPrefixes : int {
    eCircle = 0,
    eSquare = 1,
    eTriangle = 2,
    eA = 3,
    eB = 4,
    eC = 5,
    eN1 = 6,
    eN29 = 34,
    eIdle = 35,
    eCount = 36,
};

/// The prefix index of number n (1 to 29).
constexpr EAssetPrefixes NumberPrefix(int n) { return EAssetPrefixes(n + 5); }

}  // namespace AssetPrefixes

}  // namespace game
