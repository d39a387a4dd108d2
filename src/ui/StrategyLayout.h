#pragma once
// The main scene's layout table: where the map tiles, the status bar, the
// help bar, the map marks, the dialog frame and the mini-map lie, in the
// button layout form. Rows 9 and 18 to 20 are not used.
#include "ui/ButtonLayoutData.h"

inline constexpr int kStrategyLayoutCount = 41;
extern const ButtonLayoutData strategyLayout[kStrategyLayoutCount];
