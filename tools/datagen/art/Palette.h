#pragma once
// Colours the pictures share with the game.
#include "Image.h"

namespace art {

// The house colours by house-head number (0 none); the game tints with the same values.
constexpr Rgba kHouseColor[17] = {
    argb(0xFF000000), argb(0xFFFFFFFF), argb(0xFFE0302D), argb(0xFFABA000), argb(0xFF662D91), argb(0xFFFE8300),
    argb(0xFF00AEEF), argb(0xFFF5989D), argb(0xFF6EC300), argb(0xFF0054A6), argb(0xFFFF5A8F), argb(0xFF605CA8),
    argb(0xFF00A99D), argb(0xFF00A651), argb(0xFFFFFA9F), argb(0xFFA864A8), argb(0xFFFAC800)};

constexpr Rgba kInk = rgb(54, 29, 11); // the cards' text colour
constexpr Rgba kParchment = rgb(236, 222, 188);
constexpr Rgba kLacquer = rgb(92, 24, 20); // dark red lacquer of frames and buttons
constexpr Rgba kGold = rgb(214, 172, 82);
constexpr Rgba kWood = rgb(96, 64, 38);

} // namespace art
