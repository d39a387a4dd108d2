#include "ui/StrategyLayout.h"

// row: x, y, w, h, srcX, srcY, scale, reserved
const ButtonLayoutData strategyLayout[kStrategyLayoutCount] = {
    {0, 0, 1024, 1024, 0, 0, 100, 0},   // 0 main-map tile 0
    {1024, 0, 864, 1024, 0, 0, 100, 0}, // 1 main-map tile 1
    {0, 0, 136, 128, 0, 0, 100, 0},     // 2 status bar: plate behind the face
    {0, 0, 512, 168, 0, 128, 100, 0},   // 3 status bar: left part
    {512, 0, 288, 72, 0, 296, 100, 0},  // 4 status bar: right part
    {0, 0, 128, 128, 0, 0, 100, 0},     // 5 the player's face
    {260, 4, 24, 24, 0, 0, 100, 0},     // 6 year label
    {340, 4, 24, 24, 24, 0, 100, 0},    // 7 month label
    {732, 4, 16, 24, 0, 64, 100, 0},    // 8 the player's share icon
    {0, 0, 0, 0, 0, 0, 100, 0},         // 9 not used
    {576, 4, 48, 24, 0, 24, 100, 0},    // 10 the label in front of the prestige
    {372, 4, 96, 24, 0, 48, 100, 0},    // 11 first third of the month
    {372, 4, 96, 24, 0, 72, 100, 0},    // 12 second third
    {372, 4, 96, 24, 0, 96, 100, 0},    // 13 last third
    {164, 4, 24, 24, 0, 0, 100, 0},     // 14 year digits
    {292, 4, 24, 24, 0, 0, 100, 0},     // 15 month digits
    {0, 130, 128, 24, 0, 0, 100, 0},    // 16 the player's name panel
    {748, 4, 12, 24, 0, 0, 100, 0},     // 17 the player's share total
    {0, 0, 0, 0, 0, 0, 100, 0},         // 18 not used
    {0, 0, 0, 0, 0, 0, 100, 0},         // 19 not used
    {0, 0, 0, 0, 0, 0, 100, 0},         // 20 not used
    {624, 4, 12, 24, 0, 0, 100, 0},     // 21 base prestige
    {660, 4, 12, 24, 120, 236, 100, 0}, // 22 plus sign of the temporary prestige
    {660, 4, 12, 24, 120, 260, 100, 0}, // 23 minus sign
    {672, 4, 12, 24, 0, 0, 100, 0},     // 24 the temporary prestige's digits
    {128, 64, 512, 64, 0, 0, 100, 0},   // 25 help bar, left part
    {640, 64, 160, 64, 0, 64, 100, 0},  // 26 help bar, right part
    {0, 0, 64, 32, 0, 0, 100, 0},       // 27 lord-marker cell
    {0, 0, 16, 24, 0, 64, 100, 0},      // 28 share-icon cell
    {0, 0, 64, 64, 0, 0, 100, 0},       // 29 army mark
    {0, 0, 32, 32, 0, 0, 100, 0},       // 30 target mark
    {46, 8, 24, 24, 0, 0, 100, 0},      // 31 ally badge
    {46, 8, 24, 24, 0, 24, 100, 0},     // 32 vassal badge
    {62, 0, 16, 16, 0, 272, 100, 0},    // 33 raise mark
    {640, 4, 96, 24, 0, 0, 100, 0},     // 34 battle screen
    {184, 4, 24, 24, 0, 0, 100, 0},     // 35 battle screen
    {0, 0, 512, 512, 0, 0, 100, 0},     // 36 dialog frame, left half
    {512, 0, 256, 512, 0, 0, 100, 0},   // 37 dialog frame, right half
    {0, 0, 256, 132, 0, 0, 100, 0},     // 38 mini-map plate
    {10, 4, 236, 128, 4, 4, 100, 0},    // 39 mini-map drawing area
    {182, 40, 400, 32, 0, 0, 100, 0},   // 40 house-head selection caption
};
