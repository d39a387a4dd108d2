#pragma once
// The game's one window and its events, on SDL2. The close box and the
// system's quit request both arrive only as Close events: the window never
// closes itself. SIGTERM arrives as a Terminate event (the game ends in order).
// Text input is off, so no input method swallows Enter or the arrows.
#include <cstdint>
#include <memory>
#include <string_view>

struct SDL_Window;

namespace plat {

// Virtual-key numbers of the game's window procedure.
enum VirtualKey : int {
    VK_OTHER = 0,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_1 = 49,
    VK_SEPARATOR = 108,
    VK_F1 = 112, // .. VK_F9 = 120
    VK_F9 = 120,
};

struct WindowEvent {
    enum class Type {
        Close,       // close box or quit request
        Terminate,   // SIGTERM / SIGINT: end in order
        Activate,    // the window got input focus
        Deactivate,  // the window lost input focus
        SizeChanged, // client size changed (never sent while minimised)
        Exposed,     // the window's contents must be shown again (uncovered, restored)
        Moved,
        KeyDown, // auto-repeat included
        MouseWheel,
    };
    Type type{};
    int width = 0, height = 0; // SizeChanged: new client size
    int vkey = VK_OTHER;       // KeyDown
    int wheel = 0;             // MouseWheel: notches, positive away from the user
};

class Cursor {
public:
    ~Cursor();
    static std::unique_ptr<Cursor> systemArrow();
    static std::unique_ptr<Cursor> systemWait();
    // A monochrome ".cur" file with its hotspot; nullptr when it cannot be read.
    static std::unique_ptr<Cursor> fromCurFile(std::string_view gamePath);
    // The same from the file's bytes (tests, fuzzing).
    static std::unique_ptr<Cursor> fromCurBytes(const std::uint8_t* data, std::size_t size);
    int hotX() const { return hotX_; }
    int hotY() const { return hotY_; }
    int width() const { return w_; }
    int height() const { return h_; }
    void* handle() const { return handle_; }

private:
    Cursor() = default;
    void* handle_ = nullptr;
    int hotX_ = 0, hotY_ = 0, w_ = 0, h_ = 0;
};

void setCursor(const Cursor* cursor);

class Window {
public:
    // A resizable window at (x, y) whose client area is exactly clientW x clientH.
    static std::unique_ptr<Window> create(const char* captionSjis, int x, int y, int clientW, int clientH);
    ~Window();

    void setCaption(const char* captionSjis);
    // Limits of the client size while the user resizes (a window manager may ignore them).
    void setSizeLimits(int minW, int minH, int maxW, int maxH);
    void clientSize(int& w, int& h) const;
    void position(int& x, int& y) const;
    void setClientSize(int w, int h);
    bool hasInputFocus() const;
    bool isMinimised() const;
    void show();

    // The next waiting event, without blocking.
    bool pollEvent(WindowEvent& ev);
    // Returns once an event waits or timeoutMs have passed (a termination
    // signal is seen at the latest then).
    void waitEvent(int timeoutMs);

    // For the platform's own drawing and input code.
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    bool exposePending_ = false; // a restore is followed by an Exposed event
};

// The virtual-key number of an SDL scancode (by key position, as the
// window procedure saw it); any key outside the game's table is VK_OTHER.
int virtualKeyFromScancode(int sdlScancode);

// The size of the screen the window opens on.
void screenSize(int& w, int& h);

// True while a SIGTERM or SIGINT waits to be reported as a Terminate event
// (a modal loop of the platform's own ends early on it).
bool terminatePending();

// Starts the video system (idempotent); false when no display can be had.
bool initVideo();

} // namespace plat
