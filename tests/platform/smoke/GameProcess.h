#pragma once
// The game as a process of the smoke tests: the private X server they play
// it on, the game started in a folder with a home of its own, its window
// found once something is drawn in it, its end awaited, and game folders
// made of links to the generated one.
#include "PrivateX.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace smoke {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline const char* const kCaption = "カドレル綺譚 Ver1.20";

// The private X server with the XTest extension, for a test of the game in
// the generated folder; null when either is missing (it says why, and the
// test is then skipped with 77).
inline Display* openGameDisplay()
{
    if (!fs::exists(fs::path(KADREL_GAME_DIR) / "DAT" / "SysScenario.dat")) {
        std::puts("no generated game folder: skipped");
        return nullptr;
    }
    if (!startServer()) {
        std::puts("Xvfb cannot be started: skipped");
        return nullptr;
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("KADREL_HEADLESS");
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::puts("no X display with the XTest extension: skipped");
        if (d) XCloseDisplay(d);
        stopServer();
        return nullptr;
    }
    return d;
}

// A game process in `folder` with a home of its own (fresh settings, its own
// instance lock); its output goes to <home>/log.
inline pid_t startGame(const fs::path& folder, const fs::path& home)
{
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("XDG_CONFIG_HOME");
#ifdef KADREL_SANITIZED
        // Mesa's software OpenGL, which SDL uses for the window otherwise,
        // starts a thread per core; LeakSanitizer's stop of all threads at
        // exit is not reliable with them. Draw through plain X instead.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
#endif
        int log = open((home / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execl(KADREL_PROGRAM, KADREL_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The exit code once the process ends within ms, -1 when it ended otherwise,
// -2 when it still runs (it is then killed).
inline int waitExit(pid_t pid, int ms)
{
    int status = 0;
    if (waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms))
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// The viewable window with that caption once something is drawn in it, or 0.
inline Window waitWindow(Display* d, const char* caption, int ms)
{
    Window w = 0;
    const bool drawn = waitUntil(
        [&] {
            w = findWindow(d, caption);
            XWindowAttributes a{};
            return w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
                   darkPixels(d, w, 0, 0, a.width, a.height) < a.width * a.height;
        },
        ms, 20000); // reading the whole window is not cheap
    return drawn ? w : 0;
}

// The screen position of a point of the window's client area.
inline void toScreen(Display* d, Window w, int& x, int& y)
{
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &x, &y, &child);
}

inline void readLog(const fs::path& home)
{
    std::ifstream f(home / "log");
    std::string line;
    while (std::getline(f, line)) std::printf("  game: %s\n", line.c_str());
}

// The folder `out` made of links to the entries of `from`, but the one
// named `except`: nothing is copied.
inline void linkEntries(const fs::path& from, const fs::path& out, const std::string& except = {})
{
    fs::create_directories(out);
    for (const fs::directory_entry& e : fs::directory_iterator(from))
        if (except.empty() || e.path().filename() != except) fs::create_symlink(e.path(), out / e.path().filename());
}

} // namespace smoke
