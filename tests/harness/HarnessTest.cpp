// The whole root driven headless: the first frames of the scene machine with
// every component in place, the close box and the quit.
#include <gtest/gtest.h>

#include "app/GSceneBase.h"
#include "harness/GameHarness.h"

namespace {

TEST(Harness, StartsInTheStartMenuAndQuitsThroughSceneSeven)
{
    testenv::GameHarness h;
    GGame& game = h.game();
    ASSERT_TRUE(game.startupOk);
    h.frames(3);
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
    EXPECT_EQ(game.reqSceneNo, -1);
    EXPECT_EQ(game.prevSceneNo, -1);

    // The close box asks nothing in the start menu.
    h.closeBox();
    h.frames();
    EXPECT_EQ(game.closeReq, 0);

    // The scripted mouse reaches the snapshot through the root.
    h.mouse(120, 64, true);
    h.frames();
    GSceneBase::getInput();
    EXPECT_EQ(GSceneBase::mouseX, 120);
    EXPECT_EQ(GSceneBase::mouseY, 64);
    EXPECT_EQ(GSceneBase::lButton, 1);

    game.reqSceneNo = SCENE_QUIT;
    h.frames();
    EXPECT_EQ(game.sceneNo, SCENE_QUIT);
    EXPECT_FALSE(game.quitFlag);
    h.frames();
    EXPECT_TRUE(game.quitFlag);
}

TEST(Harness, LargerWindowSetsSizeChangedInTheFirstSnapshot)
{
    testenv::GameHarness h(1024, 768);
    EXPECT_EQ(h.game().clientW, 1024);
    EXPECT_EQ(h.game().sizeChanged, 0);
    h.frames();
    GSceneBase::getInput();
    EXPECT_EQ(h.game().sizeChanged, 1);
}

} // namespace
