#pragma once
// The system mouse: screen and client position, buttons and wheel. Polled by
// the main loop and at the start of every frame; the scenes read it through
// the root's getters. A press that came and went between two frames is still
// reported down by the frame's own poll (and by the loop's polls before it),
// then up by the next frame's, so a quick click reaches the buttons.
#include "platform/Mouse.h"

#include <cstdint>
#include <memory>

namespace plat {
class Window;
}
class GGame;

class GMouse {
public:
    GMouse(plat::Window* window, GGame* root);
    virtual ~GMouse();

    // Sets up and acquires the system mouse; false at the first failing step.
    bool init();
    // The same on a given device (tests pass a plat::FakeMouse).
    bool init(std::unique_ptr<plat::Mouse> device);
    // frameStart: the frame's own poll, which uses up the latched presses.
    void poll(bool frameStart = false);
    // The window got input focus again.
    void acquire();

    plat::Window* window = nullptr;
    GGame* root = nullptr;
    std::unique_ptr<plat::Mouse> device;
    plat::MouseState lastState;

    std::int32_t screenX = 0, screenY = 0;
    std::int32_t clientX = 0, clientY = 0; // -1, -1 when it could not be converted
    std::uint8_t lButton = 0;
    std::uint8_t rButton = 0; // only while the left button is up
    std::int32_t wheel = 0;

private:
    void toClient();
};
