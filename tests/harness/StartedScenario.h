#pragma once
// The whole root in the generated game folder with a scenario started from
// the start menu, as the scene tests begin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "gfx/GGraphics.h"
#include "harness/GameHarness.h"
#include "ui/DrawHelpers.h"

namespace testenv {

// The scenario at that index of the scenario list started (its tables
// loaded, the house-head selection requested) on a fresh game state; the
// caller checks startupOk and the scenario number.
inline std::unique_ptr<GameHarness> startScenario(int index = 0, int width = 800, int height = 528)
{
    gameState = GameState{};
    auto h = std::make_unique<GameHarness>(width, height, generatedGameDir());
    if (!h->game().startupOk) return h;
    h->frames(2);
    h->game().startMenu->initScen(index);
    return h;
}

// Scenario 1 started at 800 x 528, and the back buffer open for inspection.
// Pictures set in place of the root's are cleared at the end.
class StartedScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        h = startScenario();
        ASSERT_TRUE(h->game().startupOk);
        ASSERT_EQ(gameState.nowScenarioNo, 1);
    }
    void TearDown() override
    {
        clearDrawHelperPictures();
        h.reset();
        gameState = GameState{};
    }
    // Derived set-ups go on only when this one did.
    bool started() const { return h && !HasFatalFailure() && !IsSkipped(); }

    GGame& game() { return h->game(); }
    std::uint32_t at(int x, int y) { return game().graphics->backBuffer().pixel(x, y); }
    // The back buffer all opaque black.
    void clear()
    {
        auto& bb = game().graphics->backBuffer();
        std::fill(bb.pixels(), bb.pixels() + bb.width() * bb.height(), 0xFF000000u);
    }
    // Does the w x h box at (x, y) hold a pixel of that colour?
    bool holds(int x, int y, int w, int hgt, std::uint32_t colour)
    {
        for (int j = y; j < y + hgt; ++j)
            for (int i = x; i < x + w; ++i)
                if (at(i, j) == colour) return true;
        return false;
    }

    std::unique_ptr<GameHarness> h;
};

} // namespace testenv
