#pragma once
// The graphics wrapper: the back buffer the scenes draw into, the sprite
// batch, five fonts and four line drawers. (Filled in by the drawing work.)
#include <cstdint>

namespace plat {
class Window;
}
class GGame;

class GGraphics {
public:
    GGraphics(plat::Window* window, int width, int height, bool windowed);
    virtual ~GGraphics();

    // Result code: 0 on success.
    int create();
    void onLostDevice();
    void resetDevice();
    int resize(int width, int height);
};
