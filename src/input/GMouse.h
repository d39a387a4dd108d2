#pragma once
// The system mouse: screen and client position, buttons and wheel.
// (Filled in by the mouse work.)
#include <cstdint>

namespace plat {
class Window;
}
class GGame;

class GMouse {
public:
    GMouse(plat::Window* window, GGame* root);
    virtual ~GMouse();

    bool init();
    void poll();
    // The window got input focus again.
    void acquire();

    std::int32_t screenX = 0, screenY = 0;
    std::int32_t clientX = 0, clientY = 0;  // -1, -1 when it could not be converted
    std::uint8_t lButton = 0;
    std::uint8_t rButton = 0;  // only while the left button is up
    std::int32_t wheel = 0;
};
