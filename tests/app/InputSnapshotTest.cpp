// The input snapshot of the scene base: buttons and holds, the wheel, the idle
// counter, the key bytes taken once, and the size-changed flag.
#include <gtest/gtest.h>

#include <memory>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "harness/TempEnv.h"
#include "input/GMouse.h"
#include "platform/MessageBox.h"

namespace {

// Feeds the static snapshot of GSceneBase through a real game and a mouse without a device, one
// call of frame for each game frame.
class InputSnapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        envPath = env.envGamePath();
        game = std::make_unique<GGame>(nullptr, 800, 528);
        // A mouse without a device: the test sets what it reads.
        game->mouse = new GMouse(nullptr, game.get());
        // Needs the finished game, whose pointer it takes.
        base = std::make_unique<GSceneBase>(game.get());
        // The snapshot is process-wide: start every test from a still, idle mouse.
        frame(0, 0, false, false);
        // The first frame may still compare with the last state of the previous test; after the
        // second, current and previous values are equal.
        frame(0, 0, false, false);
        // Cleared after the two frames, since still frames themselves raise the idle counter.
        GSceneBase::idleCount = 0;
        GSceneBase::idleWait = 0;
    }

    // Sets what the mouse would have read and then takes the snapshot. The wheel value is a
    // running position, not a step: going from 0 to 120 reads as up, and back to 0 as down.
    void frame(int x, int y, bool left, bool right, int wheel = 0)
    {
        game->mouse->clientX = x;
        game->mouse->clientY = y;
        game->mouse->lButton = left;
        game->mouse->rButton = right;
        game->mouse->wheel = wheel;
        GSceneBase::getInput();
    }

    // Goes through the window procedure, so the key waits in the game's key bytes until the next
    // frame takes it.
    void key(int vkey)
    {
        plat::WindowEvent ev;
        ev.type = plat::WindowEvent::Type::KeyDown;
        ev.vkey = vkey;
        wndProc(game.get(), ev);
    }

    // Members are destroyed in reverse order, so the scene goes before the game it points to and
    // the folders go last.
    testenv::TempEnv env;
    std::unique_ptr<GGame> game;
    std::unique_ptr<GSceneBase> base;
};

TEST_F(InputSnapshot, HoldingTheLeftButtonThreeFramesThenReleasing)
{
    frame(10, 10, false, false);
    struct Expect {
        bool down;
        int l, prevL, hold;
    };
    // A hold needs the button down in this frame and in the one before, so the first pressed frame
    // gives 0. It is a flag and not a count: the third pressed frame still gives 1. The release
    // frame keeps the previous state at 1, which is how a click's end can be seen.
    for (Expect e : {Expect{true, 1, 0, 0}, Expect{true, 1, 1, 1}, Expect{true, 1, 1, 1}, Expect{false, 0, 1, 0},
                     Expect{false, 0, 0, 0}}) {
        frame(10, 10, e.down, false);
        EXPECT_EQ(GSceneBase::lButton, e.l);
        EXPECT_EQ(GSceneBase::prevLButton, e.prevL);
        EXPECT_EQ(GSceneBase::lButtonHold, e.hold);
    }
}

TEST_F(InputSnapshot, BothButtonsCountAsTheLeftOnly)
{
    frame(0, 0, true, true);
    EXPECT_EQ(GSceneBase::lButton, 1);
    EXPECT_EQ(GSceneBase::rButton, 0);
    // Two frames with the right button alone are needed, because the hold shows only in the
    // second.
    frame(0, 0, false, true);
    frame(0, 0, false, true);
    EXPECT_EQ(GSceneBase::rButton, 1);
    EXPECT_EQ(GSceneBase::rButtonHold, 1);
}

TEST_F(InputSnapshot, PositionMoveAndWheel)
{
    frame(5, 6, false, false, 0);
    // Only the wheel changes, so the move flag must stay 0.
    frame(5, 6, false, false, 120);
    EXPECT_EQ(GSceneBase::mouseMove, 0);
    EXPECT_EQ(GSceneBase::wheelUp, 1);
    EXPECT_EQ(GSceneBase::wheelDown, 0);
    // Leaving out the wheel's 120 brings it back to 0, which counts as a turn down.
    frame(7, 6, false, false, 0);
    EXPECT_EQ(GSceneBase::mouseMove, 1);
    EXPECT_EQ(GSceneBase::prevMouseX, 5);
    EXPECT_EQ(GSceneBase::mouseX, 7);
    EXPECT_EQ(GSceneBase::wheelUp, 0);
    EXPECT_EQ(GSceneBase::wheelDown, 1);
}

TEST_F(InputSnapshot, IdleWaitFreezesTheIdleCounter)
{
    frame(1, 1, false, false);
    GSceneBase::idleCount = 4;
    // Each frame takes one off the wait, so 30 frames bring it to 0 while the idle counter stays
    // at 4.
    GSceneBase::idleWait = 30;
    for (int i = 0; i < 30; ++i) frame(1 + (i == 10), 1, false, false); // a move while frozen is ignored
    EXPECT_EQ(GSceneBase::idleCount, 4);
    EXPECT_EQ(GSceneBase::idleWait, 0);
    // With the wait used up, two still frames raise the counter from 4 to 6.
    frame(1, 1, false, false);
    frame(1, 1, false, false);
    EXPECT_EQ(GSceneBase::idleCount, 6);
    // Moving one pixel is enough to start the counter again from 0.
    frame(2, 1, false, false);
    EXPECT_EQ(GSceneBase::idleCount, 0);
}

TEST_F(InputSnapshot, KeysAreSeenInExactlyOneFrameAndOnlyTheLast)
{
    key(plat::VK_LEFT);
    // Pressed before any frame has run, so it replaces the left arrow, which is then never seen.
    key(plat::VK_RETURN);
    frame(0, 0, false, false);
    EXPECT_EQ(GSceneBase::keyLeft, 0);
    EXPECT_EQ(GSceneBase::keyEnter, 1);
    // No new key event came in between, so the key is gone although no release was sent.
    frame(0, 0, false, false);
    EXPECT_EQ(GSceneBase::keyEnter, 0);

    key(plat::VK_F1 + 5); // F6
    frame(0, 0, false, false);
    // Function keys are indexed from zero, so F6 is entry 5.
    EXPECT_EQ(GSceneBase::keyF[5], 1);
    // Taking the snapshot also clears the game's own key bytes, which keeps a key from being seen
    // twice.
    for (std::uint8_t b : game->keyFlag) EXPECT_EQ(b, 0);
}

TEST_F(InputSnapshot, ClientOtherThanTheBaseSizeSetsSizeChanged)
{
    frame(0, 0, false, false);
    EXPECT_EQ(game->sizeChanged, 0);
    game->clientW = 1024;
    game->clientH = 768;
    frame(0, 0, false, false);
    EXPECT_EQ(game->sizeChanged, 1);
    // Returning to the base size shows that the flag records a past change and not the present
    // size.
    game->clientW = 800;
    game->clientH = 528;
    frame(0, 0, false, false);
    EXPECT_EQ(game->sizeChanged, 1); // never cleared
}

} // namespace
