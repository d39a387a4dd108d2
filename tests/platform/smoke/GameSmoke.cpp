// The game itself on a private virtual X server, played with real input: a
// tap on the start menu's quit button (press and release sent together
// through the XTest extension, so both arrive between two polls of the mouse)
// ends it with code 0; the close box does nothing on the start menu and
// SIGTERM then ends it with code 0; a message box shown before the graphics
// set-up and one shown after it both end on SIGTERM with code 0; a click on
// the game's window while a box waits never reaches the game. Exits 77
// (skipped) without Xvfb or the generated game folder.
#include "GameProcess.h"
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
using smoke::kCaption;
using smoke::readLog;
using smoke::startGame;
using smoke::toScreen;
using smoke::waitExit;
using smoke::waitWindow;

namespace {

// How long the game may take to end, and to show its window or a box.
constexpr int kEndMs = smoke::kWaitMs;
constexpr int kShowMs = 2 * smoke::kWaitMs;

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
    smoke::linkEntries(game, out, folder);
    smoke::linkEntries(game / folder, out / folder, file);
    std::ofstream(out / folder / file, std::ios::binary) << bytes;
}

} // namespace

int main()
{
    const fs::path game = KADREL_GAME_DIR;
    Display* d = smoke::openGameDisplay();
    if (!d) return 77;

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
