#pragma once
// The whole root on the generated game folder at 800 x 528, with scenario 1
// started from the start menu (its tables loaded, the selection requested).
#include <gtest/gtest.h>

#include <memory>

#include "app/GGame.h"
#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "harness/GameHarness.h"

class ScenarioOneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        gameState = GameState{};
        h = std::make_unique<testenv::GameHarness>(800, 528, testenv::generatedGameDir());
        ASSERT_TRUE(h->game().startupOk);
        h->frames(2);
        h->game().startMenu->initScen(0);
        ASSERT_EQ(gameState.nowScenarioNo, 1);
    }
    void TearDown() override
    {
        h.reset();
        gameState = GameState{};
    }
    // Has SetUp left the root ready?
    bool ready() const { return h && !IsSkipped() && !HasFatalFailure(); }
    GGame& game() { return h->game(); }

    std::unique_ptr<testenv::GameHarness> h;
};
