/*
 * Wraps an SDL window and turns SDL's event queue into the game's own events. Two things wait
 * outside that queue: a flag set by the signal handler and an Exposed event owed after a restore.
 * pollEvent hands these out first, in that order, and then translates queued events, dropping the
 * ones the game has no use for. waitEvent looks at the same two before it sleeps. Video is started
 * on demand by initVideo, which also puts the signal handlers in place.
 */
#include "platform/Window.h"

#include "platform/Cp932.h"

#include <SDL.h>
#include <csignal>

namespace plat {
namespace {

// Shared by the signal handler and the event loop, hence the type that a handler may write.
// Signals that arrive before the next poll merge into one Terminate event.
volatile std::sig_atomic_t terminateRequested = 0;

void onTerminateSignal(int) { terminateRequested = 1; }

void installSignalHandlers()
{
    struct sigaction sa {};
    sa.sa_handler = onTerminateSignal;
    sigemptyset(&sa.sa_mask);
    // System calls cut short by the signal are resumed where the system can do so, instead of
    // failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// The window procedure saw these as system keys (Alt held without Ctrl, or
// F10), never as key-down messages.
bool isSystemKey(const SDL_Keysym& k)
{
    // Alt+Enter is a system key, Ctrl+Alt+Enter is not, and F10 is one with any modifier.
    return k.scancode == SDL_SCANCODE_F10 || ((k.mod & KMOD_ALT) && !(k.mod & KMOD_CTRL));
}

} // namespace

int virtualKeyFromScancode(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_KP_ENTER:
        // A number of its own lets the game tell the keypad's Enter from the main one.
        return VK_SEPARATOR;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_1:
        return VK_1;
    default:
        break;
    }
    // Both number ranges run without gaps, so F3 gives 112 + 2 = 114; F10 and above fall through
    // to VK_OTHER.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F9) return VK_F1 + (scancode - SDL_SCANCODE_F1);
    return VK_OTHER;
}

bool terminatePending() { return terminateRequested != 0; }

bool initVideo()
{
    // The hints and handlers are set once per process, even if video fails to start and is tried
    // again. They come before SDL_InitSubSystem, which decides there whether SDL installs its own
    // handlers.
    static bool signalsInstalled = false;
    if (!signalsInstalled) {
        // Our own handlers end the game in order; SDL's would turn the signal
        // into a quit event that the game treats as the close box.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Otherwise SDL would add a quit event when the last window is closed, and one click on
        // the close box would give two Close events.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        installSignalHandlers();
        signalsInstalled = true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    SDL_StopTextInput();
    return true;
}

void screenSize(int& w, int& h)
{
    // These values stand when there is no display to ask.
    w = 800;
    h = 600;
    if (!initVideo()) return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
}

std::unique_ptr<Window> Window::create(const char* captionSjis, int x, int y, int clientW, int clientH)
{
    if (!initVideo()) return nullptr;
    std::string caption = sjisToUtf8(captionSjis ? captionSjis : "");
    SDL_Window* sw = SDL_CreateWindow(caption.c_str(), x, y, clientW, clientH, SDL_WINDOW_RESIZABLE);
    if (!sw) return nullptr;
    std::unique_ptr<Window> w(new Window);
    w->window_ = sw;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(sw, &cw, &ch);
    // The window may have come up in another size than asked for, so the size is requested once
    // more.
    if (cw != clientW || ch != clientH) SDL_SetWindowSize(sw, clientW, clientH);
    // Text input would let an input method take Enter and the arrow keys.
    SDL_StopTextInput();
    return w;
}

Window::~Window()
{
    if (window_) SDL_DestroyWindow(window_);
}

void Window::setCaption(const char* captionSjis)
{
    SDL_SetWindowTitle(window_, sjisToUtf8(captionSjis ? captionSjis : "").c_str());
}

void Window::setSizeLimits(int minW, int minH, int maxW, int maxH)
{
    // A maximum of 0 means none is set. Going from a maximum of 800x600 to a minimum of 1024x768,
    // the maximum must rise first; otherwise the minimum goes first, so that a lower maximum does
    // not meet the old minimum.
    int curMaxW = 0, curMaxH = 0;
    SDL_GetWindowMaximumSize(window_, &curMaxW, &curMaxH);
    // SDL refuses a minimum above the current maximum, and the reverse.
    bool maxFirst = (curMaxW > 0 && minW > curMaxW) || (curMaxH > 0 && minH > curMaxH);
    if (maxFirst) SDL_SetWindowMaximumSize(window_, maxW, maxH);
    SDL_SetWindowMinimumSize(window_, minW, minH);
    if (!maxFirst) SDL_SetWindowMaximumSize(window_, maxW, maxH);
}

void Window::clientSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void Window::position(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }

void Window::setClientSize(int w, int h) { SDL_SetWindowSize(window_, w, h); }

bool Window::hasInputFocus() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool Window::isMinimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::show()
{
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void Window::waitEvent(int timeoutMs)
{
    // The flag and the owed Exposed are not in SDL's queue, so SDL would sleep through them. A
    // negative timeout must not reach SDL either, which takes -1 as waiting without end.
    if (terminateRequested || exposePending_ || timeoutMs <= 0) return;
    // Peeks: the event stays queued for pollEvent.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

bool Window::pollEvent(WindowEvent& ev)
{
    ev = WindowEvent{};
    if (terminateRequested) {
        // Clearing the flag makes the event come once and turns terminatePending false again.
        terminateRequested = 0;
        ev.type = WindowEvent::Type::Terminate;
        return true;
    }
    if (exposePending_) {
        exposePending_ = false;
        ev.type = WindowEvent::Type::Exposed;
        return true;
    }
    SDL_Event e;
    // A break below leaves only the switch, so an event without a match is dropped and the next
    // one is tried.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            ev.type = WindowEvent::Type::Close;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != SDL_GetWindowID(window_)) break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                ev.type = WindowEvent::Type::Close;
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                ev.type = WindowEvent::Type::Activate;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                ev.type = WindowEvent::Type::Deactivate;
                return true;
            case SDL_WINDOWEVENT_MOVED:
                ev.type = WindowEvent::Type::Moved;
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
                ev.type = WindowEvent::Type::Exposed;
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Sent for the user's resizing and for SDL_SetWindowSize alike, so setClientSize is
            // reported here too.
            case SDL_WINDOWEVENT_RESTORED:
                // A minimised window has no client size worth keeping; the
                // restore reports the size it comes back with, and then that
                // its contents must be shown again.
                if (isMinimised()) break;
                // One call can return only one event, so the Exposed is kept for the next call.
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) exposePending_ = true;
                ev.type = WindowEvent::Type::SizeChanged;
                clientSize(ev.width, ev.height);
                return true;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            if (isSystemKey(e.key.keysym)) break;
            ev.type = WindowEvent::Type::KeyDown;
            ev.vkey = virtualKeyFromScancode(e.key.keysym.scancode);
            return true;
        case SDL_MOUSEWHEEL: {
            int y = e.wheel.y;
            // With flipped ("natural") scrolling SDL reports the opposite sign; turning it back
            // keeps positive as away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // Purely sideways scrolling has no vertical part and is dropped.
            if (y == 0) break;
            ev.type = WindowEvent::Type::MouseWheel;
            ev.wheel = y;
            return true;
        }
        default:
            break;
        }
    }
    return false;
}

} // namespace plat
