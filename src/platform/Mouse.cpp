#include "platform/Mouse.h"

#include "platform/MessageWindow.h"
#include "platform/Window.h"

#include <SDL.h>

namespace plat {

Mouse::~Mouse() = default;

bool Mouse::acquire()
{
    if (!hasFocus()) return false;
    state_ = Acquire::Acquired;
    return true;
}

void Mouse::unacquire()
{
    if (state_ == Acquire::Acquired) state_ = Acquire::Lost;
}

Mouse::ReadResult Mouse::getState(MouseState& out, bool takeLatched)
{
    if (state_ == Acquire::Never) return ReadResult::NotAcquired;
    if (state_ == Acquire::Acquired && !hasFocus()) state_ = Acquire::Lost;
    if (state_ == Acquire::Lost) return ReadResult::InputLost;

    MouseState s;
    axes(s.x, s.y);
    s.z = wheelTotal();
    std::uint32_t mask = buttonMask() | latched_;
    if (takeLatched) latched_ = 0;
    for (int i = 0; i < 3; ++i) s.buttons[i] = (mask >> i) & 1 ? 0x80 : 0;
    out = s;
    return ReadResult::Ok;
}

bool FakeMouse::screenToClient(std::int32_t& cx, std::int32_t& cy) const
{
    if (!hasWindow) return false;
    cx -= originX;
    cy -= originY;
    return true;
}

bool FakeMouse::axes(std::int32_t& ax, std::int32_t& ay) const
{
    ax = x + axisDX;
    ay = y + axisDY;
    return true;
}

bool FakeMouse::globalPos(std::int32_t& gx, std::int32_t& gy) const
{
    gx = x;
    gy = y;
    return true;
}

namespace {

// The SDL mouse. The wheel is summed by an event watch, so it counts every
// wheel event whoever takes the events from the queue.
class SystemMouse final : public Mouse {
public:
    explicit SystemMouse(Window* window) : window_(window) { SDL_AddEventWatch(&SystemMouse::watch, this); }
    ~SystemMouse() override { SDL_DelEventWatch(&SystemMouse::watch, this); }

    bool screenToClient(std::int32_t& x, std::int32_t& y) const override
    {
        SDL_Window* w = sdl();
        if (!w) return false;
        int ox = 0, oy = 0;
        SDL_GetWindowPosition(w, &ox, &oy);
        // The back buffer has one pixel per window point (the presenter
        // scales it by the pixel density), so points are client pixels.
        x -= ox;
        y -= oy;
        return true;
    }

protected:
    bool hasFocus() const override
    {
        SDL_Window* w = sdl();
        return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }
    bool globalPos(std::int32_t& x, std::int32_t& y) const override
    {
        // SDL's X11 back end refreshes the global position only on raw device
        // motion, which a warped pointer (remote desktops, input tools) never
        // sends; over the window its own motion events are always current.
        SDL_Window* w = sdl();
        if (w && SDL_GetMouseFocus() == w) {
            int mx = 0, my = 0, ox = 0, oy = 0;
            SDL_GetMouseState(&mx, &my);
            SDL_GetWindowPosition(w, &ox, &oy);
            x = mx + ox;
            y = my + oy;
            return true;
        }
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        x = gx;
        y = gy;
        return true;
    }
    std::uint32_t buttonMask() const override
    {
        Uint32 b = SDL_GetGlobalMouseState(nullptr, nullptr);
        std::uint32_t m = 0;
        if (b & SDL_BUTTON_LMASK) m |= 1;
        if (b & SDL_BUTTON_RMASK) m |= 2;
        if (b & SDL_BUTTON_MMASK) m |= 4;
        return m;
    }
    std::int32_t wheelTotal() const override { return wheel_; }

private:
    SDL_Window* sdl() const { return window_ ? window_->sdlWindow() : nullptr; }

    static int SDLCALL watch(void* self, SDL_Event* ev)
    {
        auto* m = static_cast<SystemMouse*>(self);
        if (ev->type == SDL_MOUSEBUTTONDOWN) {
            // Only presses on the game's window, and none while a message
            // box waits (it is modal): neither a click that answers the box
            // nor one beside it may reach the game afterwards.
            SDL_Window* w = m->sdl();
            if (w && !messageWindowWaiting() && ev->button.windowID == SDL_GetWindowID(w)) {
                if (ev->button.button == SDL_BUTTON_LEFT) m->latchPress(1);
                if (ev->button.button == SDL_BUTTON_RIGHT) m->latchPress(2);
            }
        } else if (ev->type == SDL_MOUSEWHEEL) {
            int notches = ev->wheel.y;
            if (ev->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            m->wheel_ += notches * kWheelDelta;
        }
        return 1;
    }

    Window* window_;
    std::int32_t wheel_ = 0;
};

} // namespace

std::unique_ptr<Mouse> Mouse::createSystem(Window* window) { return std::make_unique<SystemMouse>(window); }

} // namespace plat
