// The game itself on a private virtual X server, played with real input: a
// tap on the start menu's quit button (press and release sent together
// through the XTest extension, so both arrive between two polls of the mouse)
// ends it with code 0; the close box does nothing on the start menu and
// SIGTERM then ends it with code 0; a message box shown before the graphics
// set-up and one shown after it both end on SIGTERM with code 0; a click on
// the game's window while a box waits never reaches the game. Exits 77
// (skipped) without Xvfb or the generated game folder.
#include "PrivateX.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// SDL's X11 back end is not in this process; Xlib keeps its caches.
extern "C" const char* __lsan_default_suppressions() { return "leak:libX11.so\n"; }

namespace fs = std::filesystem;
using smoke::check;

namespace {

const char* const kCaption = "カドレル綺譚 Ver1.20";
// How long the game may take to end, and to show its window or a box.
constexpr int kEndMs = smoke::kWaitMs;
constexpr int kShowMs = 2 * smoke::kWaitMs;

// A game process in `folder` with a home of its own (fresh settings, its own
// instance lock); its output goes to <home>/log.
pid_t startGame(const fs::path& folder, const fs::path& home)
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
int waitExit(pid_t pid, int ms)
{
    int status = 0;
    if (smoke::waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms))
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// The viewable window with that caption once something is drawn in it, or 0.
Window waitWindow(Display* d, const char* caption, int ms)
{
    Window w = 0;
    const bool drawn = smoke::waitUntil(
        [&] {
            w = smoke::findWindow(d, caption);
            XWindowAttributes a{};
            return w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
                   smoke::darkPixels(d, w, 0, 0, a.width, a.height) < a.width * a.height;
        },
        ms, 20000); // reading the whole window is not cheap
    return drawn ? w : 0;
}

// The screen position of a point of the window's client area.
void toScreen(Display* d, Window w, int& x, int& y)
{
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &x, &y, &child);
}

void readLog(const fs::path& home)
{
    std::ifstream f(home / "log");
    std::string line;
    while (std::getline(f, line)) std::printf("  game: %s\n", line.c_str());
}

// Runs the game, gives it `play` once its window is drawn, and checks that it
// then ends with code 0 within ms.
void playAndEnd(Display* d, const fs::path& folder, const fs::path& home, const char* what, int ms,
                void (*play)(Display*, Window, pid_t))
{
    pid_t pid = startGame(folder, home);
    Window w = waitWindow(d, kCaption, kShowMs);
    check(w != 0, "the game's window is drawn");
    if (!w) {
        waitExit(pid, 0);
        readLog(home);
        return;
    }
    play(d, w, pid);
    int code = waitExit(pid, ms);
    check(code == 0, what);
    if (code != 0) readLog(home);
}

// The start menu's quit button, its client-area centre (layout row 3).
constexpr int kQuitX = 240 + 320 / 2, kQuitY = 440 + 56 / 2;

void tapQuit(Display* d, Window w, pid_t)
{
    // Focus as a window manager gives it to the window clicked.
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    int x = kQuitX, y = kQuitY;
    toScreen(d, w, x, y);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    usleep(300000); // a few frames see the pointer arrive on the button
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

void closeBoxThenTerminate(Display* d, Window w, pid_t pid)
{
    smoke::pressCloseBox(d, w);
    usleep(500000);
    int status = 0;
    check(waitpid(pid, &status, WNOHANG) == 0, "the close box does nothing on the start menu");
    kill(pid, SIGTERM);
}

// Starts the game, waits for its "Error" box, sends SIGTERM and checks the end.
void terminateDuringBox(Display* d, const fs::path& folder, const fs::path& home, const char* what)
{
    pid_t pid = startGame(folder, home);
    Window box = waitWindow(d, "Error", kShowMs);
    check(box != 0, "the message box is shown");
    kill(pid, SIGTERM);
    int code = waitExit(pid, box ? kEndMs : 0);
    check(code == 0, what);
    readLog(home); // the box's text, as the game also writes it to standard error
}

// A click on the quit button while a box waits over the game's window: the
// box is modal, so once it is answered and the game's window has the focus
// again the game stays on its start menu (the pointer still on quit) until
// SIGTERM ends it.
void clickBehindBox(Display* d, const fs::path& folder, const fs::path& home)
{
    pid_t pid = startGame(folder, home);
    Window box = waitWindow(d, "Error", kShowMs);
    Window w = smoke::findWindow(d, kCaption);
    check(box && w, "the message box is shown over the game's window");
    if (!box || !w) {
        waitExit(pid, 0);
        return;
    }
    int x = kQuitX, y = kQuitY;
    toScreen(d, w, x, y);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    usleep(200000);
    // Return on the box, then the focus back to the game's window.
    XSetInputFocus(d, box, RevertToParent, CurrentTime);
    const KeyCode ret = XKeysymToKeycode(d, XK_Return);
    XTestFakeKeyEvent(d, ret, True, CurrentTime);
    XTestFakeKeyEvent(d, ret, False, CurrentTime);
    XSync(d, False);
    check(smoke::waitUntil([&] { return !smoke::findWindow(d, "Error"); }, kShowMs), "Return answers the box");
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    usleep(1000000); // a quit would take a few frames
    int status = 0;
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    check(running, "a click behind a box does not reach the game");
    if (!running) return;
    kill(pid, SIGTERM);
    int code = waitExit(pid, kEndMs);
    check(code == 0, "SIGTERM then ends the game with code 0");
    if (code != 0) readLog(home);
}

// The game folder with one file of one of its folders replaced by other
// bytes: links to everything else, so nothing is copied.
void overlayWith(const fs::path& game, const fs::path& out, const std::string& folder, const std::string& file,
                 const std::string& bytes)
{
    fs::create_directories(out / folder);
    for (const fs::directory_entry& e : fs::directory_iterator(game))
        if (e.path().filename() != folder) fs::create_symlink(e.path(), out / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(game / folder))
        if (e.path().filename() != file) fs::create_symlink(e.path(), out / folder / e.path().filename());
    std::ofstream(out / folder / file, std::ios::binary) << bytes;
}

} // namespace

int main()
{
    const fs::path game = KADREL_GAME_DIR;
    if (!fs::exists(game / "DAT" / "SysScenario.dat")) {
        std::puts("no generated game folder: skipped");
        return 77;
    }
    if (!smoke::startServer()) {
        std::puts("Xvfb cannot be started: skipped");
        return 77;
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("KADREL_HEADLESS");
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::puts("no X display with the XTest extension: skipped");
        smoke::stopServer();
        return 77;
    }

    char tmpl[] = "/tmp/kadrel-game-smoke-XXXXXX";
    const fs::path work = mkdtemp(tmpl);

    playAndEnd(d, game, work / "tap", "a tap on quit ends the game with code 0", kEndMs, tapQuit);
    playAndEnd(d, game, work / "close", "SIGTERM on the start menu ends the game with code 0", kEndMs,
               closeBoxThenTerminate);

    // A broken effect: its box comes after the graphics set-up.
    overlayWith(game, work / "broken", "SOUND", "SE01.kav", "not a wave file");
    terminateDuringBox(d, work / "broken", work / "late-box", "SIGTERM ends a box after the graphics set-up, code 0");
    clickBehindBox(d, work / "broken", work / "click-behind-box");

    // A cut settings file: its box comes before the game's window exists.
    const fs::path env = work / "early-box" / "Documents" / "Mo-ralk" / "カドレル綺譚1.0環境ファイル";
    fs::create_directories(env / "SAV");
    fs::create_directories(env / "TXT");
    std::ofstream(env / "sysInfo.dat", std::ios::binary) << std::string(479, '\0');
    std::ofstream(env / "sysInfo02.dat", std::ios::binary) << std::string(800, '\0');
    terminateDuringBox(d, game, work / "early-box", "SIGTERM ends a box before the graphics set-up, code 0");

    XCloseDisplay(d);
    smoke::stopServer();
    fs::remove_all(work);
    std::printf("%s\n", smoke::failures ? "game test failed" : "game test passed");
    return smoke::failures ? 1 : 0;
}
