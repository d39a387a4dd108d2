#pragma once
// Drives the whole game headless: the root built on a temporary documents
// folder with default settings, in an empty program folder or in the
// generated game folder, frames stepped one by one with scripted mouse input
// and keys, and the game state open for inspection.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include "app/GGame.h"
#include "app/MainLoop.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "com/GStrategyComThink.h"
#include "data/GameState.h"
#include "frontend/GLoadMenu.h"
#include "frontend/GStartMenu.h"
#include "harness/TempEnv.h"
#include "input/GMouse.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Mouse.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "strategy/GStrategyMain.h"
#include "ui/GMessageBox.h"

#ifndef KADREL_GAME_DIR
#define KADREL_GAME_DIR KADREL_SOURCE_DIR "/build/game"
#endif

namespace testenv {

// The generated game folder (build/game), or an empty path when it has not
// been generated.
inline std::filesystem::path generatedGameDir()
{
    std::filesystem::path dir = KADREL_GAME_DIR;
    std::error_code ec;
    if (!std::filesystem::exists(dir / "DAT" / "SysScenario.dat", ec)) return {};
    return dir;
}

// Skips the test when the generated game folder is missing.
#define KADREL_REQUIRE_GAME_DATA()                                                                                     \
    do {                                                                                                               \
        if (::testenv::generatedGameDir().empty())                                                                     \
            GTEST_SKIP() << "no generated game folder at " KADREL_GAME_DIR " (build the game_data target first)";      \
    } while (0)

class GameHarness {
public:
    // Settings for a client area of width x height. The program folder is the
    // temporary one, or programDir when given (the generated game folder).
    explicit GameHarness(int width = 800, int height = 528, const std::filesystem::path& programDir = {})
    {
        plat::setMessageBoxHeadless(true);
        if (!programDir.empty()) {
            std::filesystem::current_path(programDir);
            plat::clearPathCache();
        }
        Bytes info(480, 0);
        putLe(info, 32, width, 2);
        putLe(info, 34, height, 2);
        putLe(info, 36, 2, 2);
        putLe(info, 38, 9, 2);
        putLe(info, 40, 9, 2);
        TempEnv::write(env_.env() / "sysInfo.dat", info);
        TempEnv::write(env_.env() / "sysInfo02.dat", Bytes(800, 0));
        std::filesystem::create_directories(env_.env() / "SAV");
        std::filesystem::create_directories(env_.env() / "TXT");
        envPath = env_.envGamePath();
        storedClientW = width;
        storedClientH = height;
        game_ = std::make_unique<GGame>(nullptr, width, height);
        rootGame = game_.get();
        if (game_->mouse) {
            auto fake = std::make_unique<plat::FakeMouse>();
            mouse_ = fake.get();
            game_->mouse->init(std::move(fake));
        }
    }
    ~GameHarness() { releaseRoot(); }

    GGame& game() { return *game_; }
    bool hasRoot() const { return game_ != nullptr; }
    TempEnv& env() { return env_; }

    // The mouse as the next frames see it (client pixels).
    void mouse(int x, int y, bool left = false, bool right = false)
    {
        if (!mouse_) return;
        mouse_->x = x;
        mouse_->y = y;
        mouse_->buttons = (left ? 1u : 0u) | (right ? 2u : 0u);
    }
    // A press and release between two polls (a touchpad tap): only the press
    // event is seen, the button reads as up.
    void tap(int x, int y)
    {
        mouse(x, y);
        if (mouse_) mouse_->latchPress(1);
    }
    void wheelNotches(int notches)
    {
        if (mouse_) mouse_->wheel += notches * plat::Mouse::kWheelDelta;
    }
    // A window event between frames, as the window procedure gets it.
    void event(const plat::WindowEvent& ev) { wndProc(game_.get(), ev); }
    void key(int vkey)
    {
        plat::WindowEvent ev;
        ev.type = plat::WindowEvent::Type::KeyDown;
        ev.vkey = vkey;
        event(ev);
    }
    void closeBox()
    {
        plat::WindowEvent ev;
        ev.type = plat::WindowEvent::Type::Close;
        event(ev);
    }
    // Runs n frames (stops early once the game quits).
    void frames(int n = 1)
    {
        for (int i = 0; i < n && game_ && !game_->quitFlag; ++i) game_->frameProc();
    }
    // A click as a player makes it: the pointer moves there (one frame), the
    // left button goes down (one frame) and comes up again (one frame).
    void click(int x, int y)
    {
        mouse(x, y);
        frames();
        mouse(x, y, true);
        frames();
        mouse(x, y);
        frames();
    }

    // Scenario `index` of the list started as the start menu does, `player`
    // chosen as the house-head selection does with the generator seeded with
    // `seed`, and the main scene's first frames. False when the main scene
    // was not reached.
    bool startGame(int index, int player, std::uint32_t seed)
    {
        frames(); // the start menu's entry
        game_->startMenu->initScen(index);
        plat::randSeed(seed);
        gameState.playerBossNo = player;
        game_->initNewGame();
        game_->reqSceneNo = SCENE_STRATEGY;
        frames(2);
        return game_->sceneNo == SCENE_STRATEGY;
    }

    // One frame of a player who lets the turns run: an open box is answered
    // with Enter, the player's own turn ended with F5.
    void playFrame()
    {
        if (GMessageBox::isOpen())
            key(plat::VK_RETURN);
        else if (gameState.turnState == 4 && gameState.nowBossNo == gameState.playerBossNo)
            key(plat::VK_F1 + 4);
        frames();
    }

    // Frames of playFrame until the turn is over (the turn within the month
    // or the date moved on), the game leaves the main scene or maxFrames have
    // run. True when the turn ended.
    bool playTurn(int maxFrames)
    {
        const auto date = [] { return std::tuple(gameState.turnInMonth, gameState.nowMonth, gameState.nowYear); };
        const auto start = date();
        for (int i = 0; i < maxFrames; ++i) {
            if (date() != start) return true;
            if (game_->quitFlag || game_->sceneNo != SCENE_STRATEGY ||
                (game_->reqSceneNo >= 0 && game_->reqSceneNo != SCENE_STRATEGY))
                return false;
            playFrame();
        }
        return date() != start;
    }

    // The program's own main loop on a fake clock, with `script` run before
    // every frame (given the frame's number from 0), until the game quits or
    // maxFrames have run; then the root is released as at the program's end
    // (both settings files written back). Returns the loop's exit code, or -1
    // when the game did not quit.
    int runMainLoopUntilQuit(const std::function<void(int)>& script, int maxFrames = 600)
    {
        struct Host final : LoopHost {
            GameHarness& h;
            const std::function<void(int)>& script;
            int maxFrames, frameNo = 0;
            Host(GameHarness& harness, const std::function<void(int)>& s, int m) : h(harness), script(s), maxFrames(m)
            {
            }
            void pollInput() override
            {
                if (h.game_->mouse) h.game_->mouse->poll();
            }
            bool dispatchEvent() override { return false; }
            void frame() override
            {
                if (script) script(frameNo);
                ++frameNo;
                h.game_->frameProc();
            }
            bool quitting() const override { return h.game_->quitFlag || frameNo >= maxFrames; }
        } host(*this, script, maxFrames);
        plat::FakeClock clock;
        int code = runMainLoop(clock, host);
        const bool quit = game_->quitFlag != 0;
        releaseRoot();
        return quit ? code : -1;
    }

    // A quiet world, for tests of the player's own commands: the computer
    // houses have no think rows, so each passes his turn at once without a
    // draw. The main scene reads the rows again at every entry and at every
    // load over the map; they are emptied after each of those. Off again,
    // the rows come back at the next entry or load.
    void setQuietWorld(bool on)
    {
        quietWorld_ = on;
        if (!game_) return;
        if (!quietHooked_) {
            quietHooked_ = true;
            std::function<void()>& init = game_->sceneTable[SCENE_STRATEGY].init;
            init = [this, entry = init] {
                if (entry) entry();
                if (quietWorld_) emptyThinkRows();
                if (GLoadMenu* load = game_->loadMenu) {
                    load->inGameLoadHook = [this, loaded = load->inGameLoadHook] {
                        if (loaded) loaded();
                        if (quietWorld_) emptyThinkRows();
                    };
                }
            };
        }
        if (on) emptyThinkRows();
    }

    // Releases the root in the program's order (settings written back).
    void releaseRoot()
    {
        rootGame = nullptr;
        mouse_ = nullptr;
        game_.reset();
    }

private:
    void emptyThinkRows()
    {
        if (game_->strategyMain && game_->strategyMain->comThink) game_->strategyMain->comThink->comPtnList.clear();
    }

    TempEnv env_;
    bool quietWorld_ = false;
    bool quietHooked_ = false;
    std::unique_ptr<GGame> game_;
    plat::FakeMouse* mouse_ = nullptr;
};

} // namespace testenv
