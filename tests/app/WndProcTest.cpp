// The window procedure: close requests only in scenes 1 to 5, the key bytes
// with the debug hooks, the size limits, the terminate signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "gfx/GGraphics.h"
#include "harness/TempEnv.h"
#include "platform/MessageBox.h"

namespace {

using T = plat::WindowEvent::Type;

// Leaves the other fields at their defaults; the size tests fill in width and height themselves.
plat::WindowEvent event(T type, int vkey = 0)
{
    plat::WindowEvent ev;
    ev.type = type;
    ev.vkey = vkey;
    return ev;
}

// The root is built without settings files, so it has no components and its graphics pointer is
// null until a test sets one.
class WndProc : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setMessageBoxHeadless(true);
        // Must come before the root is built, since its constructor looks for the settings under
        // this path.
        envPath = env.envGamePath();
        game = std::make_unique<GGame>(nullptr, 800, 528);
    }
    testenv::TempEnv env;
    std::unique_ptr<GGame> game;
};

TEST_F(WndProc, CloseRequestOnlyInScenesOneToFive)
{
    for (int scene = 0; scene <= 7; ++scene) {
        game->sceneNo = scene;
        // The request marks are cleared for each scene; otherwise those set in scene 5 would still
        // be seen in scenes 6 and 7.
        game->closeReq = 0;
        game->closeReqState = 0;
        wndProc(game.get(), event(T::Close));
        bool expected = scene >= 1 && scene <= 5;
        EXPECT_EQ(game->closeReq, expected ? 1 : 0) << scene;
        EXPECT_EQ(game->closeReqState, expected ? 1 : 0) << scene;
        // Closing is only a request here: even in scenes 1 to 5 the quit flag stays down.
        EXPECT_FALSE(game->quitFlag);
    }
    wndProc(nullptr, event(T::Close)); // before the root exists: nothing
}

// One key press, the state it arrives in and the single effect expected of it: a key byte, a hook
// or nothing.
struct KeyCase {
    int vkey;
    int scene;
    bool endingCheck;
    int byteIndex; // -1: no key byte
    int fkeyNo;    // 0: no hook
};

TEST_F(WndProc, KeyBytesAndDebugHooks)
{
    // F1 to F6 use bytes 6 to 11, so F6, which is VK_F1 + 5, sets byte 11. With the ending check
    // on in scene 5, a hooked key gives its number instead of its byte: VK_F1 + 8 gives 9.
    const KeyCase cases[] = {
        {plat::VK_RETURN, 0, false, 4, 0},  {plat::VK_SEPARATOR, 0, false, 4, 0}, {plat::VK_ESCAPE, 0, false, 5, 0},
        {plat::VK_LEFT, 0, false, 0, 0},    {plat::VK_UP, 0, false, 1, 0},        {plat::VK_RIGHT, 0, false, 2, 0},
        {plat::VK_DOWN, 0, false, 3, 0},    {plat::VK_F1, 5, false, 6, 0},        {plat::VK_F1 + 5, 0, false, 11, 0},
        {plat::VK_F1 + 2, 5, true, -1, 3},  // F3 in the main scene with the ending check: the hook
        {plat::VK_F1 + 2, 0, true, 8, 0},   // elsewhere: the F3 byte
        {plat::VK_F1 + 8, 5, true, -1, 9},  // F9 hooks too
        {plat::VK_F1 + 6, 5, false, -1, 0}, // F7 without the switch: nothing
        {plat::VK_OTHER, 0, false, -1, 0},
    };
    for (const KeyCase& c : cases) {
        game->sceneNo = c.scene;
        game->EndingCheckMode = c.endingCheck;
        game->fkeyHook = 0;
        game->fkeyNo = 0;
        std::fill(std::begin(game->keyFlag), std::end(game->keyFlag), 1); // every key press clears them first
        wndProc(game.get(), event(T::KeyDown, c.vkey));
        // With a byteIndex of -1 no index matches, so all twelve bytes must be 0; even a key
        // without a byte clears the earlier ones.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(game->keyFlag[i], i == c.byteIndex ? 1 : 0) << c.vkey << " byte " << i;
        EXPECT_EQ(game->fkeyHook, c.fkeyNo ? 1 : 0) << c.vkey;
        EXPECT_EQ(game->fkeyNo, c.fkeyNo) << c.vkey;
    }
}

// The first two presses each lack one condition, the switch and then the scene. The press that
// hits comes last, as the mark is not reset between the checks.
TEST_F(WndProc, RevoltKeyOnlyWithItsSwitchInTheMainScene)
{
    game->sceneNo = 5;
    wndProc(game.get(), event(T::KeyDown, plat::VK_1));
    EXPECT_EQ(game->revoltKeyHit, 0);
    game->outbreakRevoltOfTakamaru = 1;
    game->sceneNo = 4;
    wndProc(game.get(), event(T::KeyDown, plat::VK_1));
    EXPECT_EQ(game->revoltKeyHit, 0);
    game->sceneNo = 5;
    wndProc(game.get(), event(T::KeyDown, plat::VK_1));
    EXPECT_EQ(game->revoltKeyHit, 1);
}

TEST_F(WndProc, SizeLimitsFollowThePin)
{
    storedClientW = 1024;
    storedClientH = 768;
    EXPECT_EQ(trackingLimits(nullptr), (SizeLimits{800, 528, 1888, 1024}));
    EXPECT_EQ(trackingLimits(game.get()), (SizeLimits{800, 528, 1888, 1024}));
    // When pinned, the smallest and largest size are both the stored one, which leaves the window
    // no room to change.
    game->sizePinned = 1;
    EXPECT_EQ(trackingLimits(game.get()), (SizeLimits{1024, 768, 1024, 768}));
}

TEST_F(WndProc, SizeChangeWithoutGraphicsDoesNothing)
{
    plat::WindowEvent ev = event(T::SizeChanged);
    ev.width = 1024;
    ev.height = 768;
    wndProc(game.get(), ev);
    // The width stays as given to the constructor: without graphics the event is dropped before
    // any size is taken over.
    EXPECT_EQ(game->clientW, 800);
    EXPECT_EQ(game->sizeChanged, 0);
}

TEST_F(WndProc, SizeChangeResizesAndIsKeptInTheSettings)
{
    // Lifts the guard shown in the test above, so that size events now reach the back buffer.
    game->graphics = new GGraphics(nullptr, 800, 528, true);
    game->graphics->create();
    storedClientW = 800;
    storedClientH = 528;
    struct Case {
        int w, h; // the client size the window reports
        int expectW, expectH;
        bool change;
    };
    // The cases run in order on one root, and each is judged against the size left by the one
    // before. 2560x1440 is held at 1888x1024; 2000x1100 is held at the same size and so counts as
    // no change.
    const Case cases[] = {
        {800, 528, 800, 528, false},                                    // a move: no reset
        {1024, 768, 1024, 768, true},    {1024, 768, 1024, 768, false}, // the same size again
        {2560, 1440, 1888, 1024, true},                                 // a window manager ignored the limits
        {2000, 1100, 1888, 1024, false},                                // still beyond them: nothing new
        {800, 528, 800, 528, true},
    };
    for (const Case& c : cases) {
        game->sizeChanged = 0;
        plat::WindowEvent ev = event(T::SizeChanged);
        ev.width = c.w;
        ev.height = c.h;
        wndProc(game.get(), ev);
        EXPECT_EQ(game->sizeChanged, c.change ? 1 : 0) << c.w << "x" << c.h;
        EXPECT_EQ(storedClientW, c.expectW);
        EXPECT_EQ(storedClientH, c.expectH);
        EXPECT_EQ(game->clientW, c.expectW);
        EXPECT_EQ(game->clientH, c.expectH);
        // The settings are compared only after a change: the root read no settings file, and the
        // first case, which changes nothing, does not put the size there.
        if (c.change) {
            EXPECT_EQ(game->sysInfo.clientWidth, c.expectW);
            EXPECT_EQ(game->sysInfo.clientHeight, c.expectH);
        }
        EXPECT_EQ(game->graphics->backWidth(), c.expectW);
        EXPECT_EQ(game->graphics->backHeight(), c.expectH);
    }
    // The last case went back to 800x528, so the settings must have followed the shrinking as well
    // as the growing.
    EXPECT_EQ(game->sysInfo.clientWidth, 800);
    EXPECT_EQ(game->sysInfo.clientHeight, 528);
}

TEST_F(WndProc, TerminateEndsInOrder)
{
    // terminateReq is a global, so it is lowered before the event to prove that the event raises
    // it, and again afterwards so that later tests do not find it set.
    terminateReq = false;
    wndProc(game.get(), event(T::Terminate));
    EXPECT_TRUE(terminateReq);
    terminateReq = false;
}

} // namespace
