// Golden screens of the message box of each kind with two lines of text, of
// the help bar with three lines, and of the computer players' think panel, at
// 800 x 528 on the generated pictures:
// they pin the places, sizes and colours of the frames, buttons and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "com/GStrategyComThink.h"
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

TEST_F(UiScreens, ThinkPanelWithItsThreeLines)
{
    GGame& game = h->game();
    game.debugFileOn = 1;
    game.AIDspBossThinkInfo = 1;
    GStrategyComThink think(&game);
    std::snprintf(think.thinkBossLine, sizeof think.thinkBossLine, "%s", "■棟梁：源冬継, 思考：02:勢力拡大"_sj);
    std::snprintf(think.thinkCommandLine, sizeof think.thinkCommandLine, "%s", "　◆コマンド：02:進軍, 位置(7)"_sj);
    std::snprintf(think.thinkMoveLine, sizeof think.thinkMoveLine, "%s",
                  "移動元：駿河, 移動先：遠江, 進軍目標：三河"_sj);
    std::snprintf(think.thinkCaptureLine, sizeof think.thinkCaptureLine, "%s",
                  "制圧成功！：侵攻側兵数(420), 敵総兵数＜制圧前(300), 制圧後(0)＞"_sj);
    testenv::expectGoldenScreen(KADREL_TEST_DATA, "think_panel_800x528", screen([&think] { think.drawThinkInfo(); }));
    // Without the trace switch nothing is drawn.
    game.AIDspBossThinkInfo = 0;
    const plat::BackBuffer& plain = screen([] {});
    const std::vector<std::uint32_t> before(plain.pixels(), plain.pixels() + plain.width() * plain.height());
    const plat::BackBuffer& after = screen([&think] { think.drawThinkInfo(); });
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.pixels()));
    game.debugFileOn = 0;
}

} // namespace
