// Golden screens of the message box of each kind with two lines of text, and
// of the help bar with three lines, at 800 x 528 on the generated pictures:
// they pin the places, sizes and colours of the frames, buttons and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "harness/GameHarness.h"
#include "harness/Golden.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

class UiScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        gameState = GameState{};
        h = std::make_unique<testenv::GameHarness>(800, 528, testenv::generatedGameDir());
        ASSERT_TRUE(h->game().startupOk);
        h->frames(1);
    }
    void TearDown() override
    {
        GMessageBox::close();
        h.reset();
        gameState = GameState{};
    }
    // One frame drawn by `draw` over a plain background.
    template <class Draw> plat::BackBuffer& screen(Draw draw)
    {
        GGraphics& g = *h->game().graphics;
        g.fillRect(0, 0, g.backWidth(), g.backHeight(), 0xFF3A4A5Au);
        g.beginScene();
        g.beginSprite();
        draw();
        g.endSprite();
        g.endScene();
        return g.backBuffer();
    }

    std::unique_ptr<testenv::GameHarness> h;
};

TEST_F(UiScreens, MessageBoxOfEachKind)
{
    const struct {
        int kind;
        const char* name;
    } kinds[] = {
        {MSGBOX_TWO_BUTTONS, "message_box_kind0_800x528"},
        {MSGBOX_TWO_BUTTONS_ALT, "message_box_kind1_800x528"},
        {MSGBOX_ONE_BUTTON, "message_box_kind2_800x528"},
        {MSGBOX_NO_BUTTON, "message_box_kind4_800x528"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        GMessageBox::open("兵糧が残り少なくなりました。"_sj, "このまま進みますか？"_sj, nullptr, k.kind);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, k.name, screen([] { GMessageBox::draw(); }));
    }
}

TEST_F(UiScreens, HelpBarWithThreeLines)
{
    // The mobilisation help of the main map: three lines.
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "help_bar_800x528",
                                screen([] { GSceneBase::drawCommandHelp(1, 0, 11); }));
}

} // namespace
