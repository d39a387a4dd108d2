// An ending as a player reaches it on the generated scenario 1: the judge at
// the turn start, the chronicle, its save, and the replay of that save.
#include "strategy/TurnFixture.h"

#include <filesystem>

#include "frontend/GChronicle.h"
#include "frontend/GSaveMenu.h"
#include "platform/SjLiteral.h"
#include "ui/ButtonLayout.h"

using namespace turntest;

namespace {

int filesIn(const std::filesystem::path& dir)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

} // namespace

class EndingPlay : public TurnGame {
protected:
    GChronicle& chronicle() { return *game().chronicle; }
    std::filesystem::path exports() { return h->env().env() / "TXT"; }

    // Frames until the chronicle scrolls, then a click on it: the skip question.
    void skipQuestion()
    {
        ASSERT_TRUE(runUntil([this] { return chronicle().state == GChronicle::STATE_SCROLL; }, 80, false));
        h->click(400, 450);
        ASSERT_EQ(chronicle().state, GChronicle::STATE_SKIP_QUESTION);
        EXPECT_EQ(boxLine(1), "スキップしますか？"_sj);
        clickButton(GMessageBox::firstButton);
    }
};

TEST_F(EndingPlay, TheChronicleOfAnEndingIsSavedAndItsSaveReplaysIt)
{
    // Scenario 1's own first condition: 平 destroyed and the capital held by the player's side.
    start();
    setHouse(game().getHeikeTouryouNo(), [](TouryouData& t) { t.status = 2; });
    gameState.yamashiroHoldTouryou = kPlayer;
    ASSERT_TRUE(runUntil([this] { return game().sceneNo == SCENE_CHRONICLE; }, 300));
    EXPECT_EQ(gameState.endingFileNo, 1);
    EXPECT_EQ(gameState.endDate[0], gameState.nowYear);
    EXPECT_EQ(gameState.endDate[1], gameState.nowMonth);
    EXPECT_EQ(gameState.endDate[2], gameState.nowDay);
    h->frames(); // the chronicle's entry
    EXPECT_FALSE(chronicle().dispList.empty()) << "the ending's chronicle file is read";
    EXPECT_EQ(filesIn(exports()), 1) << "its text is exported";

    // Skipped and saved: the save screen, a slot, then back to the start menu.
    skipQuestion();
    ASSERT_EQ(chronicle().state, GChronicle::STATE_SAVE_QUESTION);
    EXPECT_EQ(boxLine(1), "セーブしますか？"_sj);
    clickButton(GMessageBox::firstButton);
    h->frames();
    ASSERT_EQ(game().sceneNo, SCENE_SAVE);
    GSaveMenu& save = *game().saveMenu;
    h->click(4 + 77, 48 + 212); // the first slot
    ASSERT_EQ(save.panel[0].occupied, 1);
    EXPECT_EQ(save.panel[0].stampShown, 1) << "the slot shows the ending's stamp";
    EXPECT_EQ(save.summary[0].endingFileNo, 1);
    h->key(plat::VK_ESCAPE);
    ASSERT_TRUE(runUntil([this] { return game().sceneNo == SCENE_START_MENU; }, 70, false));

    // Loaded from the start menu, the save shows the chronicle again: no
    // export, no save question, and the start menu after it.
    std::filesystem::remove_all(exports());
    std::filesystem::create_directories(exports());
    gameState.endingFileNo = 0;
    const ButtonLayoutData& load = buttonLayoutTable[GStartMenu::kLoadButton];
    h->click(load.x + load.w / 2, load.y + load.h / 2);
    h->frames();
    ASSERT_EQ(game().sceneNo, SCENE_LOAD);
    h->click(4 + 77, 48 + 212);
    h->frames();
    ASSERT_EQ(game().sceneNo, SCENE_CHRONICLE);
    EXPECT_EQ(gameState.endingFileNo, 1);
    EXPECT_EQ(gameState.chronicleReplay, 1);
    EXPECT_FALSE(chronicle().dispList.empty());
    skipQuestion();
    EXPECT_EQ(chronicle().state, GChronicle::STATE_FADE_OUT);
    EXPECT_FALSE(GMessageBox::isOpen()) << "no save question on a replay";
    ASSERT_TRUE(runUntil([this] { return game().sceneNo == SCENE_START_MENU; }, 70, false));
    EXPECT_EQ(gameState.chronicleReplay, 0);
    EXPECT_EQ(filesIn(exports()), 0);
}
