#pragma once
// The window procedure: turns the window's events into fields of the root
// (close request, key bytes, size change) and the window's size limits.
#include "platform/Window.h"

class GGame;

// Handles one event of the game's window.
void wndProc(GGame* root, const plat::WindowEvent& ev);

// The client size limits while the user resizes: the stored size at both
// ends while the root pins it, else 800 x 528 to 1888 x 1024.
struct SizeLimits {
    int minW, minH, maxW, maxH;
    bool operator==(const SizeLimits&) const = default;
};
SizeLimits trackingLimits(const GGame* root);
