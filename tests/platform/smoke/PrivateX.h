#pragma once
// The smoke tests' private X server and what they look up on it: a virtual
// X server on a display it picks itself, windows found by their UTF-8
// caption, and the dark pixels of a window's area.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace smoke {

inline int failures = 0;

// One line per check; a failed one counts.
inline void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    std::fflush(stdout);
    if (!ok) ++failures;
}

// How long the X server or a game may take to show what a test waits for:
// generous, as the whole suite may run at once on a busy machine. Every wait
// polls and returns as soon as its outcome is seen.
inline constexpr int kWaitMs = 10000;

// Polls `done` every stepUs until it holds (true) or ms have passed (false).
inline bool waitUntil(const std::function<bool()>& done, int ms = kWaitMs, useconds_t stepUs = 2000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        usleep(stepUs);
    }
    return true;
}

inline pid_t serverPid = -1;

inline void stopServer()
{
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
        serverPid = -1;
    }
}

// Starts Xvfb on a display it picks itself and points DISPLAY at it; false
// when it cannot run.
inline bool startServer()
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    serverPid = fork();
    if (serverPid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // The server must not hold the test's output open: should this process
        // die early, the test runner would otherwise wait for the server.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // An X error that ends this process early must not leave the server running.
    std::atexit(stopServer);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    if (display.empty()) {
        stopServer();
        return false;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
}

inline std::string utf8Name(Display* d, Window w)
{
    Atom name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string s;
    if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success && data)
        s.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return s;
}

// A top-level window with that caption, or 0.
inline Window findWindow(Display* d, const std::string& caption)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            if (utf8Name(d, children[i]) == caption) found = children[i];
        XFree(children);
    }
    return found;
}

// Count of dark pixels in the rectangle of the window's client area.
inline int darkPixels(Display* d, Window w, int x, int y, int width, int height)
{
    XImage* img = XGetImage(d, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!img) return 0;
    int n = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            unsigned long p = XGetPixel(img, i, j);
            if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) ++n;
        }
    XDestroyImage(img);
    return n;
}

// The close box: the window manager's delete request to the window.
inline void pressCloseBox(Display* d, Window w)
{
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XSync(d, False);
}

} // namespace smoke
