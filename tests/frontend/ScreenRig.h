#pragma once
// What the save, load and options tests share: the game in the generated
// folder with a scenario started and a player chosen, the places of the
// buttons, and the screens run as overlays of the main map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GameState.h"
#include "frontend/GSaveMenu.h"
#include "frontend/GStartMenu.h"
#include "harness/GameHarness.h"
#include "input/GMouse.h"
#include "platform/Clock.h"
#include "ui/ButtonLayout.h"
#include "ui/GMessageBox.h"

namespace screenrig {

struct Point {
    int x, y;
};

// The centre of a record of the button layout table, moved by (dx, dy).
inline Point layoutCentre(int index, int dx = 0, int dy = 0)
{
    const ButtonLayoutData& r = buttonLayoutTable[index];
    return {r.x + r.w / 2 + dx, r.y + r.h / 2 + dy};
}

// The first (0) or second (1) button of the open two-button box, or the one
// button of a one-button box.
inline Point boxButton(int which, bool oneButton = false)
{
    return layoutCentre(oneButton ? 16 : (which == 0 ? 12 : 13), GMessageBox::boxX, GMessageBox::boxY);
}

// The middle of slot panel k (0..4) of the save and load screens.
inline Point panelCentre(int k, int clientW = 800, int clientH = 528)
{
    return {4 + 160 * k + 77 + (clientW - 800) / 2, 48 + 212 + (clientH - 528) / 2};
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        gameState = GameState{};
        clock.local = {2026, 5, 4, 21, 7, 30};
        plat::setClock(&clock);
        plat::clearRecordedMessages();
    }
    void TearDown() override
    {
        h.reset();
        plat::setClock(nullptr);
        gameState = GameState{};
        GSaveMenu::page = 0;
    }

    // The root at that size, past its first frames on the start menu.
    testenv::GameHarness& start(int w = 800, int hgt = 528)
    {
        h.reset(); // one root at a time
        h = std::make_unique<testenv::GameHarness>(w, hgt, testenv::generatedGameDir());
        EXPECT_TRUE(h->game().startupOk);
        h->frames(2);
        return *h;
    }
    GGame& game() { return h->game(); }

    // A scenario of the list (index 0..) started as the start menu does, with
    // its first house head as the player, on his command panel of the first
    // turn (the turn order in table order, his house first) with the
    // scenario's ending conditions; the scene stays where it was.
    void startScenario(int index)
    {
        const int scene = game().reqSceneNo;
        game().startMenu->initScen(index);
        game().reqSceneNo = scene;
        gameState.playerBossNo = game().getTouryouNoByIndex(1);
        gameState.playerShareTotal = 12;
        gameState.randSeed = 777;
        GSceneBase::loadResCondition(gameState.nowScenarioNo);
        gameState.bossOrder.clear();
        for (int i = 1; i < game().getTouryouNum(); ++i) gameState.bossOrder.push_back(game().getTouryouNoByIndex(i));
        gameState.turnState = 4;
        gameState.phaseNo = -1;
        gameState.nowBossNo = gameState.playerBossNo;
        gameState.bossOrderPos = 1;
    }
    // The game at the turn start that reached ending `no` of the scenario's
    // conditions, as the chronicle has it.
    void reachEnding(int no)
    {
        gameState.turnState = 0;
        gameState.nowBossNo = 0;
        gameState.bossOrderPos = 0;
        gameState.endingFileNo = no;
        gameState.endDate[0] = gameState.nowYear;
        gameState.endDate[1] = gameState.nowMonth;
        gameState.endDate[2] = gameState.nowDay;
    }

    // Enters a scene through the scene machine (its init runs in the next frame).
    void enter(int scene, int frames = 2)
    {
        game().reqSceneNo = scene;
        h->frames(frames);
        ASSERT_EQ(game().sceneNo, scene);
    }

    void click(Point p) { h->click(p.x, p.y); }

    // The main map with a screen over it, as the main scene runs one: the
    // scene takes the input snapshot, the screen its frame and the whole draw.
    void asOverlay(int menuMode)
    {
        game().sceneNo = SCENE_STRATEGY;
        game().reqSceneNo = -1;
        gameState.menuMode = menuMode;
    }
    template <class Screen> void overlayFrames(Screen& screen, int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            if (game().mouse) game().mouse->poll();
            GSceneBase::getInput();
            screen.calc();
            screen.draw();
        }
    }
    template <class Screen> void overlayClick(Screen& screen, Point p)
    {
        h->mouse(p.x, p.y);
        overlayFrames(screen);
        h->mouse(p.x, p.y, true);
        overlayFrames(screen);
        h->mouse(p.x, p.y);
        overlayFrames(screen);
    }

    std::unique_ptr<testenv::GameHarness> h;
    plat::FakeClock clock;
};

} // namespace screenrig
