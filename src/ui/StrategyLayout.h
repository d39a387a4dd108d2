#pragma once
// The main scene's layout table: where the map tiles, the status bar, the
// help bar, the map marks, the dialog frame and the mini-map lie, in the
// button layout form. Rows 9 and 18 to 20 are not used.
#include "ui/ButtonLayoutData.h"

inline constexpr int kStrategyLayoutCount = 41;
// The main map's size in pixels: the tiles of rows 0 and 1 side by side.
inline constexpr int kStrategyMapWidth = 1024 + 864, kStrategyMapHeight = 1024;
extern const ButtonLayoutData strategyLayout[kStrategyLayoutCount];
