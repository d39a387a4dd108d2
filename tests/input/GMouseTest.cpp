#include "input/GMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// A GMouse on a fake device whose client area starts at (100, 50) on the screen.
struct MouseRig {
    plat::FakeMouse* fake;
    GMouse mouse{nullptr, nullptr};

    MouseRig()
    {
        auto dev = std::make_unique<plat::FakeMouse>();
        fake = dev.get();
        fake->originX = 100;
        fake->originY = 50;
        fake->x = 140;
        fake->y = 70;
        EXPECT_TRUE(mouse.init(std::move(dev)));
    }
    void at(int x, int y, std::uint32_t buttons)
    {
        fake->x = x;
        fake->y = y;
        fake->buttons = buttons;
        mouse.poll();
    }
};

TEST(GMouse, InitTakesTheCursorAndItsClientPosition)
{
    MouseRig r;
    EXPECT_EQ(r.mouse.screenX, 140);
    EXPECT_EQ(r.mouse.screenY, 70);
    EXPECT_EQ(r.mouse.clientX, 40);
    EXPECT_EQ(r.mouse.clientY, 20);
}

TEST(GMouse, ButtonsByPositionRelativeToTheClientArea)
{
    struct Case {
        const char* what;
        int x, y;
        std::uint32_t buttons;
        int clientX, clientY, l, r;
    };
    const Case cases[] = {
        {"left inside", 300, 200, 1, 200, 150, 1, 0},
        {"right inside", 300, 200, 2, 200, 150, 0, 1},
        {"both report only the left", 300, 200, 3, 200, 150, 1, 0},
        {"above the client area reads as up", 300, 20, 1, 200, -30, 0, 0},
        {"left of the client area reads as up", 60, 200, 2, -40, 150, 0, 0},
        {"right of the client area stays down", 1000, 200, 1, 900, 150, 1, 0},
        {"below the client area stays down", 300, 700, 2, 200, 650, 0, 1},
    };
    for (const Case& c : cases) {
        MouseRig r;
        r.at(c.x, c.y, c.buttons);
        EXPECT_EQ(r.mouse.clientX, c.clientX) << c.what;
        EXPECT_EQ(r.mouse.clientY, c.clientY) << c.what;
        EXPECT_EQ(r.mouse.lButton, c.l) << c.what;
        EXPECT_EQ(r.mouse.rButton, c.r) << c.what;
    }
}

TEST(GMouse, NegativeScreenPositionsFollowTheCursor)
{
    // A screen left of the primary one: the integrated axes clamp at 0 but
    // the cursor position wins.
    MouseRig r;
    r.at(-20, 60, 0);
    EXPECT_EQ(r.mouse.screenX, -20);
    EXPECT_EQ(r.mouse.clientX, -120);
}

TEST(GMouse, ACursorMovedBehindTheAxesIsFollowed)
{
    // The device axes say one thing, the cursor (moved by the platform or
    // another program) another: the cursor wins at the next poll.
    MouseRig r;
    r.fake->axisDX = 37;
    r.fake->axisDY = -12;
    r.at(300, 200, 0);
    EXPECT_EQ(r.mouse.screenX, 300);
    EXPECT_EQ(r.mouse.screenY, 200);
    EXPECT_EQ(r.mouse.clientX, 200);
    EXPECT_EQ(r.mouse.lastState.x, 337);
}

TEST(GMouse, WheelIsTheAbsoluteAxis)
{
    MouseRig r;
    r.fake->wheel = 240;
    r.mouse.poll();
    EXPECT_EQ(r.mouse.wheel, 240);
    r.fake->wheel = 120;
    r.mouse.poll();
    EXPECT_EQ(r.mouse.wheel, 120);
}

TEST(GMouse, FocusLossFreezesUntilReacquired)
{
    MouseRig r;
    r.at(300, 200, 1);
    r.fake->focus = false;
    r.at(400, 300, 0);
    r.at(410, 310, 0);
    EXPECT_EQ(r.mouse.clientX, 200);
    EXPECT_EQ(r.mouse.lButton, 1);

    // Focus back: the next poll acquires again, the one after reads.
    r.fake->focus = true;
    r.at(420, 320, 0);
    EXPECT_EQ(r.mouse.clientX, 200);
    r.at(420, 320, 0);
    EXPECT_EQ(r.mouse.clientX, 320);
    EXPECT_EQ(r.mouse.lButton, 0);
}

TEST(GMouse, NeverAcquiredStaysAtItsInitialValuesUntilActivation)
{
    auto dev = std::make_unique<plat::FakeMouse>();
    plat::FakeMouse* fake = dev.get();
    fake->focus = false;
    fake->x = 50;
    fake->buttons = 1;
    GMouse mouse(nullptr, nullptr);
    EXPECT_FALSE(mouse.init(std::move(dev)));
    mouse.poll();
    EXPECT_EQ(mouse.screenX, 0);
    EXPECT_EQ(mouse.lButton, 0);

    fake->focus = true;
    mouse.acquire(); // the window was activated
    mouse.poll();
    EXPECT_EQ(mouse.screenX, 50);
    EXPECT_EQ(mouse.lButton, 1);
}

TEST(GMouse, NoWindowToConvertAgainstGivesMinusOne)
{
    MouseRig r;
    r.fake->hasWindow = false;
    r.at(300, 200, 1);
    EXPECT_EQ(r.mouse.clientX, -1);
    EXPECT_EQ(r.mouse.clientY, -1);
    EXPECT_EQ(r.mouse.lButton, 0);
}

// Presses that arrive as events between polls. A script of steps: "P1" a
// left press event (P2 right), "H1" the buttons held from now on (H0 none),
// "L10" a loop poll and "F10" a frame poll, each followed by the left and
// right button it must report.
TEST(GMouse, PressesBetweenPollsReachTheFrame)
{
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"a left tap is down for the frame, up for the next", "F00 P1 L10 L10 F10 L00 F00"},
        {"a right tap the same", "F00 P2 L01 F01 F00"},
        {"loop polls never use the tap up", "P1 L10 L10 L10 L10 L10 L10 F10 F00"},
        {"a press still held stays down", "H1 P1 F10 L10 F10 F10 H0 L00 F00"},
        {"released after the frame saw it", "P1 H1 F10 H0 L00 F00"},
        {"a left tap with the right held reports only the left", "H2 F01 P1 F10 F01"},
        {"two taps between frames are one press", "P1 L10 P1 L10 F10 F00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseRig r;
        r.at(300, 200, 0);
        std::istringstream steps(c.script);
        std::string step;
        while (steps >> step) {
            const int a = step[1] - '0';
            switch (step[0]) {
            case 'P':
                r.fake->latchPress(static_cast<std::uint32_t>(a));
                break;
            case 'H':
                r.fake->buttons = static_cast<std::uint32_t>(a);
                break;
            default:
                r.mouse.poll(step[0] == 'F');
                EXPECT_EQ(r.mouse.lButton, a) << step;
                EXPECT_EQ(r.mouse.rButton, step[2] - '0') << step;
                break;
            }
        }
    }
}

} // namespace
