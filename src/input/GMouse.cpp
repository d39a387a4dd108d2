#include "input/GMouse.h"

GMouse::GMouse(plat::Window* w, GGame* r) : window(w), root(r) {}

GMouse::~GMouse()
{
    if (device) device->unacquire();
}

bool GMouse::init() { return init(plat::Mouse::createSystem(window)); }

bool GMouse::init(std::unique_ptr<plat::Mouse> dev)
{
    device = std::move(dev);
    if (!device || !device->acquire()) return false;
    std::int32_t x = 0, y = 0;
    device->getCursorPos(x, y);
    screenX = x;
    screenY = y;
    toClient();
    plat::MouseState s;
    if (device->getState(s) == plat::Mouse::ReadResult::Ok) lastState = s;
    return true;
}

void GMouse::acquire()
{
    if (device) device->acquire();
}

void GMouse::toClient()
{
    std::int32_t x = screenX, y = screenY;
    if (device->screenToClient(x, y)) {
        clientX = x;
        clientY = y;
    } else {
        clientX = -1;
        clientY = -1;
    }
}

void GMouse::poll(bool frameStart)
{
    if (!device) return;
    plat::MouseState s;
    switch (device->getState(s, frameStart)) {
    case plat::Mouse::ReadResult::Ok:
        break;
    case plat::Mouse::ReadResult::InputLost:
        device->acquire();
        return;
    default:
        return;
    }

    // Integrate the axes; the cursor position wins when something else moved it.
    screenX += s.x - lastState.x;
    screenY += s.y - lastState.y;
    if (screenX < 0) screenX = 0;
    if (screenY < 0) screenY = 0;
    wheel = s.z;
    std::int32_t cx = 0, cy = 0;
    if (device->getCursorPos(cx, cy) && (cx != screenX || cy != screenY)) {
        screenX = cx;
        screenY = cy;
    }

    // The game always runs in a window.
    toClient();

    lButton = (s.buttons[0] & 0x80) ? 1 : 0;
    rButton = (!lButton && (s.buttons[1] & 0x80)) ? 1 : 0;
    // Left of or above the client area the buttons count as up; right of or
    // below it they still count.
    if (clientX < 0 || clientY < 0) {
        lButton = 0;
        rButton = 0;
    }
    lastState = s;
}
