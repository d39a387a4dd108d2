#pragma once
// Drives the whole game headless: the root built on a temporary documents
// folder with default settings, frames stepped one by one with scripted
// mouse input and keys, and the game state open for inspection.
#include <cstdint>
#include <memory>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "harness/TempEnv.h"
#include "input/GMouse.h"
#include "platform/MessageBox.h"
#include "platform/Mouse.h"

namespace testenv {

class GameHarness {
public:
    // Settings for a client area of width x height; the program folder is the
    // temporary one unless the caller copies a game folder there first.
    explicit GameHarness(int width = 800, int height = 528)
    {
        plat::setMessageBoxHeadless(true);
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
    ~GameHarness()
    {
        rootGame = nullptr;
        game_.reset();
    }

    GGame& game() { return *game_; }
    TempEnv& env() { return env_; }

    // The mouse as the next frames see it (client pixels).
    void mouse(int x, int y, bool left = false, bool right = false)
    {
        if (!mouse_) return;
        mouse_->x = x;
        mouse_->y = y;
        mouse_->buttons = (left ? 1u : 0u) | (right ? 2u : 0u);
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
        for (int i = 0; i < n && !game_->quitFlag; ++i) game_->frameProc();
    }

private:
    TempEnv env_;
    std::unique_ptr<GGame> game_;
    plat::FakeMouse* mouse_ = nullptr;
};

} // namespace testenv
