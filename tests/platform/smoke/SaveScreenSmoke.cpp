// The save screen over the main map on a private virtual X server, after a
// year played with real input: a new game of scenario 1 chosen with the
// mouse, 36 turns ended with F5 and every box and conversation answered with
// Enter, one save into slot 1, then the save screen opened twice from the
// system menu, and once more (with the load screen) after the game's folder
// was replaced under the running game as a rebuild of the data set does (the
// old one moved aside and removed, a new one in its place). Each time the
// window shows the screen's own pictures: the background tiles, the title bar
// and the slot panels with their dim overlay. Exits 77 (skipped) without Xvfb
// or the generated game folder.
#include "GameProcess.h"
#include "PrivateX.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/CountryData.h"
#include "data/SaveData.h"
#include "data/TouryouData.h"
#include "platform/BackBuffer.h"
#include "platform/ImageDecode.h"
#include "support/SaveScreenSamples.h"

// SDL's X11 back end is not in this process; Xlib keeps its caches.
extern "C" const char* __lsan_default_suppressions() { return "leak:libX11.so\n"; }

namespace fs = std::filesystem;
using smoke::check;
using smoke::Clock;

namespace {

constexpr int kW = 800, kH = 528;
constexpr int kTurns = 36;
// Every wait is generous: the whole suite may be running beside this test.
constexpr int kWaitMs = 30000;

// ---- the window's pixels

struct Shot {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB
    std::uint32_t at(int px, int py) const { return rgb[std::size_t(py - y) * w + (px - x)]; }
    bool operator==(const Shot& o) const { return rgb == o.rgb; }
};

Shot grab(Display* d, Window win, int x, int y, int w, int h)
{
    Shot s{x, y, w, h, {}};
    XImage* img = XGetImage(d, win, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!img) return s;
    s.rgb.resize(std::size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) s.rgb[std::size_t(j) * w + i] = std::uint32_t(XGetPixel(img, i, j)) & 0xFFFFFFu;
    XDestroyImage(img);
    return s;
}

// The whole client area as a PNG, for a failure.
void keepShot(Display* d, Window win, const fs::path& file)
{
    Shot s = grab(d, win, 0, 0, kW, kH);
    if (s.rgb.empty()) return;
    for (std::uint32_t& p : s.rgb) p |= 0xFF000000u;
    plat::writePng(file.c_str(), kW, kH, s.rgb.data(), kW);
    std::printf("  the window is in %s\n", file.c_str());
}

// ---- real input

void clickAt(Display* d, Window win, int x, int y)
{
    smoke::toScreen(d, win, x, y);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    usleep(200000); // a few frames see the pointer arrive
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    usleep(100000);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    usleep(100000);
}

void key(Display* d, KeySym sym)
{
    const KeyCode k = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, k, True, CurrentTime);
    XTestFakeKeyEvent(d, k, False, CurrentTime);
    XSync(d, False);
}

// The pointer off the game's window: Enter then picks no province.
void pointerAway(Display* d)
{
    XTestFakeMotionEvent(d, -1, 0, 0, CurrentTime);
    XSync(d, False);
}

// ---- the free data set

template <class T> std::vector<T> records(const fs::path& file)
{
    std::ifstream f(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::vector<T> out(bytes.size() / sizeof(T));
    std::copy_n(bytes.begin(), out.size() * sizeof(T), reinterpret_cast<char*>(out.data()));
    return out;
}

std::unique_ptr<plat::Texture> picture(const fs::path& game, const std::string& file)
{
    return plat::loadTextureFile((game / file).string());
}

// A point of the house-head selection's overview map on the home province
// of the first house head selectable from the start (the map is centred,
// 768 x 512, in the client area; a point is on a province where its mask
// picture is opaque white). False when the data hold none.
bool homeProvincePoint(const fs::path& game, int& x, int& y)
{
    int home = 0;
    for (const TouryouFileData& t : records<TouryouFileData>(game / "DAT/SCEN_01/Master_01.dat"))
        if (t.touryouNo > 0 && t.unlockCount == 0) {
            home = t.initHomeCountry;
            break;
        }
    for (const CountryPictData& p : records<CountryPictData>(game / "DAT/SCEN_01/CountryPict_01.dat")) {
        if (home <= 0 || p.countryNo != home) continue;
        char name[64];
        std::snprintf(name, sizeof name, "MAP/WIDE/country_wide_%03d_m.kds", home);
        const auto mask = picture(game, name);
        if (!mask) return false;
        // The opaque-white texel nearest the square's centre.
        const int side = std::min({int(p.widePos[2]), mask->width(), mask->height()});
        long best = -1;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                if (mask->row(j)[i] != 0xFFFFFFFFu) continue;
                const long dist = long(i - side / 2) * (i - side / 2) + long(j - side / 2) * (j - side / 2);
                if (best < 0 || dist < best) {
                    best = dist;
                    x = (kW - 768) / 2 + p.widePos[0] + i;
                    y = (kH - 512) / 2 + p.widePos[1] + j;
                }
            }
        return best >= 0;
    }
    return false;
}

// Turns from the scenario's start (its first third of a month) to the saved date.
int turnsPlayed(const SaveHeader& h)
{
    return ((h.nowYear - h.startDate[0]) * 12 + h.nowMonth - h.startDate[1]) * 3 + h.turnInMonth;
}

// ---- the save and load screens

struct ScreenPictures {
    std::unique_ptr<plat::Texture> parts, slot, dim;
};

// The screen's pictures where nothing else is drawn; the pointer is over panel 2.
bool showsPictures(const Shot& s, const ScreenPictures& p)
{
    for (const testsupport::ScreenSample& e :
         testsupport::saveScreenSamples(p.parts.get(), p.slot.get(), p.dim.get(), 2))
        if (s.at(e.x, e.y) != (e.argb & 0xFFFFFFu)) return false;
    return true;
}

// The opaque texels of a picture's part drawn at (x, y) are in the window
// (every third one is compared); false when the part has none.
bool showsPart(const Shot& s, const plat::Texture* tex, int srcX, int srcY, int w, int h, int x, int y)
{
    if (!tex) return false;
    int compared = 0;
    for (int j = 0; j < h; j += 3)
        for (int i = 0; i < w; i += 3) {
            const std::uint32_t t = tex->row(srcY + j)[srcX + i];
            if (t >> 24 != 0xFFu) continue;
            if (s.at(x + i, y + j) != (t & 0xFFFFFFu)) return false;
            ++compared;
        }
    return compared > 0;
}

class Play {
public:
    Play(Display* d, Window w, const fs::path& game, const fs::path& work)
        : d_(d), w_(w), game_(game), work_(work), startMenu_(picture(game, "GRP/StartMenu.kds")),
          selectCaption_(picture(game, "GRP/Selectmessage.kds")), date_(picture(game, "GRP/DateText.kds")),
          menu_(picture(game, "GRP/SystemMenuButton.kds"))
    {
    }

    Shot window() const { return grab(d_, w_, 0, 0, kW, kH); }
    // The start menu's scenario choice: its first button (layout 4) in its normal look.
    bool scenarioMenu() const { return showsPart(window(), startMenu_.get(), 0, 224, 320, 56, 80, 216); }
    // The house-head selection: its caption over the centred overview map.
    bool selection() const
    {
        return showsPart(window(), selectCaption_.get(), 0, 0, 400, 32, (kW - 768) / 2 + 182, (kH - 512) / 2 + 40);
    }
    // The main map: the year label of the status bar (layout row 6) is drawn.
    bool mainMap() const { return showsPart(window(), date_.get(), 0, 0, 24, 24, 260, 4); }
    // The system menu, centred: its first button in its normal look.
    bool systemMenu() const { return showsPart(window(), menu_.get(), 0, 0, 128, 28, 304 + 32, 136 + 20); }

    // Waits until `shown` holds; Enter is pressed meanwhile when `answer` is set.
    template <class F> bool waitFor(F shown, bool answer, int ms = kWaitMs)
    {
        const bool seen = smoke::waitUntil(
            [&] {
                if (shown()) return true;
                if (answer) key(d_, XK_Return);
                return false;
            },
            ms, 200000);
        return seen || shown();
    }

    // The start menu's new game, scenario 1 of its choice (when there is
    // one), and the first house head selectable from the start, picked on
    // the overview map and confirmed with Enter.
    bool startNewGame()
    {
        int x = 0, y = 0;
        if (!homeProvincePoint(game_, x, y)) return false;
        usleep(1000000);           // the window takes the focus
        clickAt(d_, w_, 400, 300); // new game (layout 0)
        if (!waitFor([&] { return scenarioMenu() || selection(); }, false)) return false;
        if (!selection()) clickAt(d_, w_, 240, 244); // scenario 1
        if (!waitFor([&] { return selection(); }, false)) return false;
        return waitFor(
            [&] {
                clickAt(d_, w_, x, y);
                usleep(700000);
                key(d_, XK_Return); // "...で開始します" "よろしいですか？"
                pointerAway(d_);
                return waitFor([&] { return mainMap(); }, false, 3000);
            },
            false);
    }

    // One turn: F5 and Enter in turn until the date on the status bar has
    // moved on to one not seen before and stays there a moment.
    bool endTurn(std::set<std::vector<std::uint32_t>>& seen)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(kWaitMs);
        while (Clock::now() < end) {
            key(d_, XK_F5);
            usleep(100000);
            key(d_, XK_Return);
            usleep(100000);
            const Shot date = grab(d_, w_, 164, 4, 304, 24);
            if (seen.count(date.rgb)) continue;
            usleep(300000);
            if (!(grab(d_, w_, 164, 4, 304, 24) == date)) continue;
            seen.insert(date.rgb);
            return true;
        }
        return false;
    }

    // The system menu (F6, once the player's turn has come; boxes meanwhile
    // answered with Enter), then its button `row` (2 save, 3 load); true once
    // the screen's pictures are in the window.
    bool openScreen(int row, const ScreenPictures& p, const char* what, int shotNo)
    {
        const bool menu = waitFor(
            [&] {
                if (systemMenu()) return true;
                key(d_, XK_F6);
                usleep(500000);
                return systemMenu();
            },
            true);
        bool ok = false;
        if (menu) {
            clickAt(d_, w_, 400, 136 + 20 + 28 * row + 14);
            ok = waitFor([&] { return showsPictures(window(), p); }, false);
        }
        check(ok, what);
        if (!ok) keepShot(d_, w_, work_ / ("screen" + std::to_string(shotNo) + ".png"));
        return ok;
    }

    // Escape, back to the map.
    bool leaveScreen()
    {
        key(d_, XK_Escape);
        pointerAway(d_);
        return waitFor([&] { return mainMap(); }, false);
    }

private:
    Display* d_;
    Window w_;
    fs::path game_, work_;
    std::unique_ptr<plat::Texture> startMenu_, selectCaption_, date_, menu_;
};

} // namespace

int main()
{
    const fs::path generated = KADREL_GAME_DIR;
    Display* d = smoke::openGameDisplay();
    if (!d) return 77;

    char tmpl[] = "/tmp/kadrel-save-smoke-XXXXXX";
    const fs::path work = mkdtemp(tmpl);
    // A game folder of links, so that replacing it touches nothing else.
    const fs::path game = work / "game", home = work / "home";
    smoke::linkEntries(generated, game);
    ScreenPictures save{picture(generated, "GRP/SaveParts.kds"), picture(generated, "GRP/SaveSlot.kds"),
                        picture(generated, "GRP/NoSelectSaveSlot.kds")};
    ScreenPictures load{picture(generated, "GRP/LoadParts.kds"), picture(generated, "GRP/SaveSlot.kds"),
                        picture(generated, "GRP/NoSelectSaveSlot.kds")};
    check(save.parts && save.slot && save.dim && load.parts, "the screens' pictures are in the game folder");

    pid_t pid = smoke::startGame(game, home);
    Window w = smoke::waitWindow(d, smoke::kCaption, kWaitMs);
    check(w != 0, "the game's window is drawn");
    if (w && save.parts && save.slot && save.dim && load.parts) {
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        Play play(d, w, game, work);
        const bool started = play.startNewGame();
        check(started, "a new game of scenario 1 is started with the mouse");
        int turns = 0;
        if (started) {
            std::set<std::vector<std::uint32_t>> dates{grab(d, w, 164, 4, 304, 24).rgb};
            while (turns < kTurns && play.endTurn(dates)) ++turns;
        }
        check(turns == kTurns, "a year of turns ends with F5 and Enter");

        // The first save of the process, into slot 1; then the screen twice.
        const fs::path slot = home / "Documents/Mo-ralk/カドレル綺譚1.0環境ファイル/SAV/saveDat001.sav";
        if (play.openScreen(2, save, "the save screen opens with its pictures", 1)) {
            clickAt(d, w, 4 + 77, 48 + 212);
            play.waitFor([&] { return fs::exists(slot); }, false);
            play.leaveScreen();
        }
        const auto saved = records<SaveHeader>(slot);
        check(!saved.empty() && turnsPlayed(saved[0]) == kTurns, "slot 1 holds the game a year on");
        if (play.openScreen(2, save, "after a save the save screen opens with its pictures", 2)) play.leaveScreen();
        if (play.openScreen(2, save, "and again the next time", 3)) play.leaveScreen();

        // A rebuild swaps the game folder while the game runs.
        const fs::path old = work / "game.old";
        fs::rename(game, old);
        smoke::linkEntries(generated, game);
        fs::remove_all(old);
        if (play.openScreen(2, save, "after the game folder was replaced the save screen has its pictures", 4))
            play.leaveScreen();
        if (play.openScreen(3, load, "and the load screen too", 5)) play.leaveScreen();
    }
    kill(pid, SIGTERM);
    const int code = smoke::waitExit(pid, kWaitMs);
    check(code == 0, "SIGTERM then ends the game with code 0");
    if (smoke::failures) smoke::readLog(home);

    XCloseDisplay(d);
    smoke::stopServer();
    if (!smoke::failures) fs::remove_all(work);
    std::printf("%s\n", smoke::failures ? "save screen test failed" : "save screen test passed");
    return smoke::failures ? 1 : 0;
}
