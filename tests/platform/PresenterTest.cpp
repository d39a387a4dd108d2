// Presenting on the dummy video driver: a frame equal to the last one shown
// is not shown again, a changed one is shown whole (only its changed rows are
// uploaded), and an expose or a restore of the window shows the next frame.
#include "platform/Presenter.h"
#include "platform/BackBuffer.h"
#include "platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class PresenterDummy : public testing::Test {
protected:
    void SetUp() override
    {
        if (!plat::initVideo()) GTEST_SKIP() << "no video driver";
        window = plat::Window::create("p", 0, 0, 64, 32);
        ASSERT_TRUE(window);
        presenter = plat::Presenter::create(window.get());
        if (!presenter) GTEST_SKIP() << "no renderer";
    }
    // What the window shows now.
    std::vector<std::uint32_t> shown(int w, int h)
    {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        SDL_Renderer* r = SDL_GetRenderer(window->sdlWindow());
        SDL_Rect rect{0, 0, w, h};
        EXPECT_EQ(SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0) << SDL_GetError();
        return px;
    }
    std::vector<std::uint32_t> pixels(const plat::BackBuffer& bb)
    {
        return {bb.pixels(), bb.pixels() + static_cast<std::size_t>(bb.width()) * bb.height()};
    }
    // The next event; SDL ends a poll at the mark it set when it last read
    // the system's events, so a pushed event may take a second poll.
    bool next(plat::WindowEvent& ev)
    {
        for (int i = 0; i < 3; ++i)
            if (window->pollEvent(ev)) return true;
        return false;
    }
    void pushWindowEvent(std::uint8_t what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<plat::Window> window;
    std::unique_ptr<plat::Presenter> presenter;
};

TEST_F(PresenterDummy, ShowsOnlyFramesThatDiffer)
{
    plat::BackBuffer bb(64, 32);
    bb.fillRect(0, 0, 64, 32, 0xFF204060u);
    EXPECT_TRUE(presenter->present(bb)) << "the first frame";
    EXPECT_FALSE(presenter->present(bb)) << "the same frame again";

    // Changes in the last row, the first row and two rows in the middle:
    // each is shown, and what the window shows is the whole new frame.
    const plat::Rect changes[] = {{63, 31, 64, 32}, {0, 0, 1, 1}, {10, 5, 20, 6}, {3, 9, 4, 20}};
    std::uint32_t colour = 0xFF000000u;
    for (const plat::Rect& c : changes) {
        colour += 0x00111111u;
        bb.fillRect(c.left, c.top, c.right, c.bottom, colour);
        EXPECT_TRUE(presenter->present(bb)) << c.left << "," << c.top;
        EXPECT_EQ(shown(64, 32), pixels(bb)) << c.left << "," << c.top;
        EXPECT_FALSE(presenter->present(bb));
    }

    presenter->invalidate();
    EXPECT_TRUE(presenter->present(bb)) << "after the window's contents were lost";
    bb.resize(48, 24);
    EXPECT_TRUE(presenter->present(bb)) << "a new buffer size";
    EXPECT_EQ(shown(48, 24), pixels(bb));
    EXPECT_FALSE(presenter->present(bb));
}

TEST_F(PresenterDummy, ExposeAndRestoreBecomeEvents)
{
    plat::WindowEvent ev;
    while (window->pollEvent(ev)) {
    }
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(next(ev));
    EXPECT_EQ(ev.type, plat::WindowEvent::Type::Exposed);

    // A restore reports its size, then that the contents must be shown again.
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(next(ev));
    EXPECT_EQ(ev.type, plat::WindowEvent::Type::SizeChanged);
    EXPECT_EQ(ev.width, 64);
    ASSERT_TRUE(next(ev));
    EXPECT_EQ(ev.type, plat::WindowEvent::Type::Exposed);
    EXPECT_FALSE(next(ev));
}

} // namespace
