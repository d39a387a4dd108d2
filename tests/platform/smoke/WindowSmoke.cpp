// A real window on a private virtual X server: its client size is exact, the
// caption arrives converted from CP932, the size limits change at run time,
// an outside resize and a key arrive as events, and the close box gives a
// Close event without closing. Exits 77 (skipped) when Xvfb is missing.
#include "PrivateX.h"
#include "platform/MessageBox.h"
#include "platform/Mouse.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// SDL's X11 back end keeps a D-Bus connection, and fontconfig its caches, for
// the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace {

using smoke::check;
using smoke::darkPixels;
using smoke::findWindow;
using smoke::startServer;
using smoke::stopServer;
using smoke::waitUntil;

// Polls the window's events until `want` accepts one or the time passes.
bool waitFor(plat::Window& w, const std::function<bool(const plat::WindowEvent&)>& want)
{
    return waitUntil([&] {
        plat::WindowEvent ev;
        while (w.pollEvent(ev))
            if (want(ev)) return true;
        return false;
    });
}

// The other side of the message box check, in a child process: waits for the
// box, checks that its first text line has ink, then presses Return on it.
// Exit 0 when the text was drawn, 2 when it was blank, 3 when no box came.
[[noreturn]] void answerMessageBox()
{
    // Windows may vanish between listing and reading them: ignore such errors.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = XOpenDisplay(nullptr);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int code = 3;
    Window box = 0;
    while (d && std::chrono::steady_clock::now() < end) {
        // Looked up afresh: SDL may make the window again for its renderer.
        box = findWindow(d, "Error");
        XWindowAttributes a{};
        // Drawn once its corner shows the light face rather than the black of a new window.
        if (box && XGetWindowAttributes(d, box, &a) && a.map_state == IsViewable &&
            darkPixels(d, box, 0, 0, 4, 4) == 0) {
            code = 2;
            if (darkPixels(d, box, 20, 20, a.width - 40, 16) > 40) {
                code = 0;
                break;
            }
        }
        usleep(20000);
    }
    if (box) {
        XEvent key{};
        key.xkey.type = KeyPress;
        key.xkey.display = d;
        key.xkey.window = box;
        key.xkey.root = DefaultRootWindow(d);
        key.xkey.keycode = XKeysymToKeycode(d, XK_Return);
        key.xkey.same_screen = True;
        XSendEvent(d, box, True, KeyPressMask, &key);
        XSync(d, False);
    } else {
        kill(getppid(), SIGTERM); // ends the box's wait
    }
    _exit(code);
}

} // namespace

int main()
{
    if (!startServer()) {
        std::puts("Xvfb cannot be started: skipped");
        return 77;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("KADREL_HEADLESS");
    // The message box draws through SDL's software renderer; without this SDL
    // would present it through Mesa's software OpenGL, whose worker threads
    // (one per core) LeakSanitizer cannot reliably stop at exit.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    Display* d = XOpenDisplay(nullptr);
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (!d || !plat::initVideo()) {
        std::puts("no X display: skipped");
        stopServer();
        return 77;
    }

    auto w = plat::Window::create("カドレル綺譚 Ver1.20"_sj, 40, 30, 800, 528);
    check(w != nullptr, "window created");
    if (!w) {
        stopServer();
        return 1;
    }
    w->show();
    w->setSizeLimits(800, 528, 1888, 1024);
    plat::WindowEvent ev;
    while (w->pollEvent(ev)) {
    }

    int cw = 0, ch = 0;
    w->clientSize(cw, ch);
    check(cw == 800 && ch == 528, "client size exact as the window reports it");
    XSync(d, False);
    Window xw = 0;
    waitUntil([&] { return (xw = findWindow(d, "カドレル綺譚 Ver1.20")) != 0; });
    check(xw != 0, "caption converted to UTF-8 on the X window");
    XWindowAttributes attr{};
    if (xw && XGetWindowAttributes(d, xw, &attr))
        check(attr.width == 800 && attr.height == 528, "client size exact on the X server");

    // The hints come through SDL's own connection: read until they arrive.
    auto limits = [&](int minW, int minH, int maxW, int maxH) {
        return waitUntil([&] {
            XSizeHints hints{};
            long supplied = 0;
            XSync(d, False);
            return xw && XGetWMNormalHints(d, xw, &hints, &supplied) && hints.min_width == minW &&
                   hints.min_height == minH && hints.max_width == maxW && hints.max_height == maxH;
        });
    };
    check(limits(800, 528, 1888, 1024), "size limits set");
    w->setSizeLimits(800, 528, 800, 528);
    check(limits(800, 528, 800, 528), "size limits changed at run time (pinned)");
    w->setSizeLimits(800, 528, 1888, 1024);

    if (xw) {
        XResizeWindow(d, xw, 1024, 768);
        XSync(d, False);
        check(waitFor(*w,
                      [](const plat::WindowEvent& e) {
                          return e.type == plat::WindowEvent::Type::SizeChanged && e.width == 1024 && e.height == 768;
                      }),
              "outside resize arrives as a size change");

        XEvent key{};
        key.xkey.type = KeyPress;
        key.xkey.display = d;
        key.xkey.window = xw;
        key.xkey.root = DefaultRootWindow(d);
        key.xkey.keycode = XKeysymToKeycode(d, XK_Return);
        key.xkey.same_screen = True;
        XSendEvent(d, xw, True, KeyPressMask, &key);
        XSync(d, False);
        check(waitFor(*w,
                      [](const plat::WindowEvent& e) {
                          return e.type == plat::WindowEvent::Type::KeyDown && e.vkey == plat::VK_RETURN;
                      }),
              "Return arrives as key 13");

        // A pointer moved without a device (a warp, as remote desktops and
        // input tools move it) is still read where it is.
        auto mouse = plat::Mouse::createSystem(w.get());
        bool followed = true;
        for (auto [px, py] : {std::pair{100, 50}, std::pair{300, 200}, std::pair{640, 400}}) {
            XWarpPointer(d, None, xw, 0, 0, 0, 0, px, py);
            XSync(d, False);
            followed = followed && waitUntil([&] {
                           plat::WindowEvent ev;
                           while (w->pollEvent(ev)) {
                           }
                           std::int32_t cx = 0, cy = 0;
                           return mouse->getCursorPos(cx, cy) && mouse->screenToClient(cx, cy) && cx == px && cy == py;
                       });
        }
        check(followed, "a warped pointer is read where it is");

        // The close box: the window manager's delete request.
        smoke::pressCloseBox(d, xw);
        check(waitFor(*w, [](const plat::WindowEvent& e) { return e.type == plat::WindowEvent::Type::Close; }),
              "close box arrives as a Close event");
        XWindowAttributes after{};
        check(XGetWindowAttributes(d, xw, &after) && after.map_state == IsViewable, "the window stays open");
    }

    // The message box: drawn with the Japanese font, answered by Return.
    pid_t child = fork();
    if (child == 0) answerMessageBox();
    // Should the answer never come, a termination signal ends the box's wait.
    std::signal(SIGALRM, [](int) { kill(getpid(), SIGTERM); });
    alarm(20);
    plat::showMessageBox(w.get(), "システム情報ファイルの読み込みに失敗しました！[error:102]"_sj, "Error");
    alarm(0);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("answering process ended with status %d\n", status);
    check(WIFEXITED(status) && WEXITSTATUS(status) != 3, "message box shown in a window of its own");
    check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "message box text drawn, not blank");
    check(!plat::terminatePending(), "message box answered by Return");

    w.reset();
    XCloseDisplay(d);
    stopServer();
    std::printf("%s\n", smoke::failures ? "real window test failed" : "real window test passed");
    return smoke::failures ? 1 : 0;
}
