// The save and load screens driven through the game in the generated folder:
// slots and pages, the overwrite question, failures told to the player, the
// close request, loads by scene and ending, and the screens they draw.
#include "ScreenRig.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/GOfficialRankTable.h"
#include "data/SaveFile.h"
#include "frontend/GLoadMenu.h"
#include "frontend/GSaveMenu.h"
#include "harness/Golden.h"
#include "platform/Files.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

namespace {

using screenrig::boxButton;
using screenrig::layoutCentre;
using screenrig::panelCentre;
using Bytes = std::vector<std::uint8_t>;

class SaveScreenTest : public screenrig::ScreenTest {
protected:
    std::filesystem::path slotFile(int slotNo) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "saveDat%03d.sav", slotNo);
        return h->env().env() / "SAV" / name;
    }
    Bytes slotBytes(int slotNo) const { return testenv::TempEnv::read(slotFile(slotNo)); }
    void writeSlot(int slotNo, const Bytes& b) const { testenv::TempEnv::write(slotFile(slotNo), b); }
    // A save of the running game, as bytes.
    static Bytes saveOfNow() { return makeSaveBytes(); }
    // Where the house heads (block 1) and the provinces (block 2) start.
    static std::size_t blockStart(const Bytes& b, int block)
    {
        std::size_t at = sizeof(SaveHeader) + sizeof(SaveCountsData);
        const std::size_t sizes[2] = {sizeof(BushidanData), sizeof(TouryouData)};
        for (int k = 0; k < block; ++k) {
            std::int32_t n;
            std::memcpy(&n, b.data() + sizeof(SaveHeader) + 4 * k, 4);
            at += static_cast<std::size_t>(n) * sizes[k];
        }
        return at;
    }
    static std::string boxLine(int i) { return GMessageBox::isOpen() ? GMessageBox::lines[i] : ""; }
};

TEST(SaveScreenKanji, DigitsOfEachType)
{
    struct Case {
        int number, type;
        const char* text;
    };
    const Case cases[] = {
        {1180, GSaveMenu::kKanjiYear, "一一八〇"_sj},
        {0, GSaveMenu::kKanjiYear, "〇"_sj},
        {1005, GSaveMenu::kKanjiYear, "一〇〇五"_sj},
        {99999, GSaveMenu::kKanjiYear, "九九九九"_sj},
        {-4, GSaveMenu::kKanjiYear, "〇"_sj},
        {10, GSaveMenu::kKanjiMonth, "十"_sj},
        {12, GSaveMenu::kKanjiMonth, "十二"_sj},
        {7, GSaveMenu::kKanjiMonth, "七"_sj},
        {0, GSaveMenu::kKanjiMonth, ""},
        {250, GSaveMenu::kKanjiMonth, "十九"_sj}, // held at 99
        {305, GSaveMenu::kKanjiAmount, "三〇五"_sj},
        {40, GSaveMenu::kKanjiAmount, "四〇"_sj},
        {0, GSaveMenu::kKanjiAmount, ""},
        {5000, GSaveMenu::kKanjiAmount, "九九九"_sj},
        {5, 2, ""}, // no such type
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        GSaveMenu::makeKanjiNumber(out, c.number, c.type);
        EXPECT_EQ(out, c.text) << c.number << " type " << c.type;
    }
}

TEST_F(SaveScreenTest, SavingAsksBeforeOverwritingAndPagesWrap)
{
    start();
    startScenario(0);
    enter(SCENE_SAVE);
    GSaveMenu& menu = *game().saveMenu;
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(menu.panel[0].occupied, 0);

    // An empty slot is saved at once and shows what the file holds.
    click(panelCentre(0));
    const Bytes first = slotBytes(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(menu.panel[0].occupied, 1);
    EXPECT_EQ(menu.summary[0].playerBossNo, gameState.playerBossNo);
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);

    // An occupied one asks; "no" keeps the bytes, "yes" writes the new save.
    gameState.nowYear = 1190;
    click(panelCentre(0));
    EXPECT_EQ(menu.state, GSaveMenu::STATE_OVERWRITE);
    EXPECT_EQ(boxLine(2), "上書きしてよろしいですか？"_sj);
    click(boxButton(1));
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(slotBytes(1), first);
    click(panelCentre(0));
    h->key(plat::VK_RETURN); // Enter answers yes
    h->frames();
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(menu.summary[0].nowYear, 1190);
    EXPECT_NE(slotBytes(1), first);

    // Back from page 0 is page 9, forward from 9 is 0; panel k shows slot 5 x page + k.
    click(layoutCentre(101));
    EXPECT_EQ(GSaveMenu::page, 9);
    EXPECT_EQ(menu.panel[0].occupied, 0);
    click(panelCentre(4));
    EXPECT_FALSE(slotBytes(50).empty());
    click(layoutCentre(102));
    EXPECT_EQ(GSaveMenu::page, 0);
    EXPECT_EQ(menu.panel[0].occupied, 1);
    // A turned page's button is back to normal: the pointer has to come onto it again.
    click(layoutCentre(102));
    EXPECT_EQ(GSaveMenu::page, 0);
    h->mouse(2, 2);
    h->frames();
    click(layoutCentre(102));
    EXPECT_EQ(GSaveMenu::page, 1);

    // Leaving after a save from the chronicle fades out to the start menu;
    // the page is kept for the next visit.
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(menu.state, GSaveMenu::STATE_FADE_OUT);
    h->frames(61);
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
    enter(SCENE_SAVE);
    EXPECT_EQ(GSaveMenu::page, 1);
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
}

TEST_F(SaveScreenTest, SlotsShowAsOccupiedOnlyWithTheVersionAndThePlayersRecords)
{
    start();
    startScenario(0);
    const Bytes good = saveOfNow();
    Bytes v121 = good, v110 = good, cutInHouses = good, cutInArmies = good;
    v121[3] = '1';
    v110[2] = '1';
    cutInHouses.resize(blockStart(good, SAVE_BLOCK_TOURYOU) + 100);
    cutInArmies.resize(blockStart(good, SAVE_BLOCK_COUNTRY) + 300);
    writeSlot(1, good);
    writeSlot(2, v121);
    writeSlot(3, v110);
    writeSlot(4, cutInHouses);
    writeSlot(5, cutInArmies);

    // The load screen from the start menu.
    gameState = GameState{};
    click(layoutCentre(GStartMenu::kLoadButton));
    h->frames(); // the screen's entry
    ASSERT_EQ(game().sceneNo, SCENE_LOAD);
    GLoadMenu& menu = *game().loadMenu;
    const int expected[5] = {1, 1, 0, 0, 1};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(menu.panel[k].occupied, expected[k]) << "slot " << k + 1;

    // An empty panel does nothing; a save that cannot be read whole is told
    // and changes nothing, and the screen waits for OK.
    click(panelCentre(2));
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
    click(panelCentre(4));
    EXPECT_EQ(menu.state, GSaveMenu::STATE_FAILED);
    EXPECT_EQ(boxLine(0), "セーブデータの"_sj);
    EXPECT_EQ(boxLine(1), "読み込みに失敗しました。"_sj);
    EXPECT_EQ(menu.loadingShown, 0);
    EXPECT_EQ(gameState.nowScenarioNo, 0);
    click(panelCentre(0)); // under the box: loads nothing
    EXPECT_EQ(gameState.nowScenarioNo, 0);
    click(boxButton(0, true));
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(game().sceneNo, SCENE_LOAD);

    // A sound save loads and the game goes on in the main scene.
    click(panelCentre(1));
    EXPECT_EQ(game().sceneNo, SCENE_STRATEGY);
    EXPECT_EQ(gameState.nowScenarioNo, 1);
    EXPECT_EQ(gameState.randSeed, 777);
    EXPECT_EQ(gameState.chronicleReplay, 0);
}

TEST_F(SaveScreenTest, AFailedSaveIsToldAndNothingBeneathTheBoxActs)
{
    start();
    startScenario(0);
    std::filesystem::create_directories(slotFile(1)); // a folder cannot take a save
    enter(SCENE_SAVE);
    GSaveMenu& menu = *game().saveMenu;
    click(panelCentre(0));
    EXPECT_EQ(menu.state, GSaveMenu::STATE_FAILED);
    EXPECT_EQ(boxLine(1), "書き込みに失敗しました。"_sj);
    EXPECT_EQ(menu.panel[0].occupied, 0);
    click(panelCentre(1)); // under the box
    EXPECT_TRUE(slotBytes(2).empty());
    h->key(plat::VK_ESCAPE); // Escape does not answer a one-button box, nor leave
    h->frames();
    EXPECT_EQ(menu.state, GSaveMenu::STATE_FAILED);
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(game().sceneNo, SCENE_SAVE);
    click(panelCentre(1));
    EXPECT_FALSE(slotBytes(2).empty());
}

TEST_F(SaveScreenTest, ACloseRequestWaitsForTheOverwriteQuestion)
{
    start();
    startScenario(0);
    writeSlot(1, saveOfNow());
    enter(SCENE_SAVE);
    GSaveMenu& menu = *game().saveMenu;
    click(panelCentre(0));
    ASSERT_EQ(menu.state, GSaveMenu::STATE_OVERWRITE);

    // The request waits: the overwrite question stays, and Enter still means it.
    h->closeBox();
    h->frames(3);
    EXPECT_EQ(boxLine(2), "上書きしてよろしいですか？"_sj);
    const Bytes before = slotBytes(1);
    gameState.nowYear = 1201;
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(slotBytes(1), before);
    EXPECT_EQ(menu.state, GSaveMenu::STATE_CHOOSE);

    // Then the close question; declining it keeps the screen.
    h->frames();
    EXPECT_EQ(boxLine(0), "ゲームを終了します。"_sj);
    click(panelCentre(2)); // nothing else runs meanwhile
    EXPECT_TRUE(slotBytes(3).empty());
    click(boxButton(1));
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_EQ(game().sceneNo, SCENE_SAVE);
    h->closeBox();
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames(2);
    EXPECT_TRUE(game().quitFlag);
}

TEST_F(SaveScreenTest, ASaveHoldingAnEndingOpensTheChronicleFromEitherPlace)
{
    start();
    startScenario(0);
    reachEnding(1);
    writeSlot(1, saveOfNow());
    gameState = GameState{};

    // From the start menu.
    click(layoutCentre(GStartMenu::kLoadButton));
    h->frames();
    GLoadMenu& menu = *game().loadMenu;
    EXPECT_EQ(menu.panel[0].stampShown, 1);
    click(panelCentre(0));
    EXPECT_EQ(game().sceneNo, SCENE_CHRONICLE);
    EXPECT_EQ(gameState.chronicleReplay, 1);

    // Over the main map: the overlay closes and the chronicle follows.
    gameState.chronicleReplay = 0;
    asOverlay(6);
    int hooks = 0;
    menu.inGameLoadHook = [&] { ++hooks; };
    menu.GSaveMenu::init();
    overlayClick(menu, panelCentre(0));
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(gameState.chronicleReplay, 1);
    EXPECT_EQ(game().reqSceneNo, SCENE_CHRONICLE);
    EXPECT_EQ(hooks, 1);
}

TEST_F(SaveScreenTest, AnInGameLoadOfAnotherScenarioReplacesEveryTable)
{
    start();
    startScenario(1);
    writeSlot(1, saveOfNow());
    const int bands2 = game().getBushidanNum(), houses2 = game().getTouryouNum();
    const OfficialRankData rank = game().getOfficialRankData(1);
    startScenario(0);
    ASSERT_NE(game().getBushidanNum(), bands2);

    asOverlay(6);
    GLoadMenu& menu = *game().loadMenu;
    int hooks = 0, hookScenario = 0;
    menu.inGameLoadHook = [&] {
        ++hooks;
        hookScenario = gameState.nowScenarioNo;
    };
    menu.GSaveMenu::init();
    overlayClick(menu, panelCentre(0));
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(gameState.nowScenarioNo, 2);
    EXPECT_EQ(game().getBushidanNum(), bands2);
    EXPECT_EQ(game().getTouryouNum(), houses2);
    EXPECT_EQ(hooks, 1) << "the think rows of scenario 2 are read again";
    EXPECT_EQ(hookScenario, 2);
    const OfficialRankData after = game().getOfficialRankData(1);
    EXPECT_EQ(std::memcmp(&rank, &after, sizeof rank), 0) << "ranks are not saved";
    EXPECT_EQ(game().reqSceneNo, -1);
}

TEST_F(SaveScreenTest, OverTheMapTheScreenUsesTheMainScenesInput)
{
    start();
    startScenario(0);
    asOverlay(5);
    GSaveMenu& menu = *game().saveMenu;
    menu.init();
    overlayClick(menu, panelCentre(3));
    EXPECT_FALSE(slotBytes(4).empty()) << "the click the main scene saw";

    // The close request is the main scene's there: the screen asks nothing.
    h->closeBox();
    overlayFrames(menu, 2);
    EXPECT_FALSE(GMessageBox::isOpen());
    game().closeReq = 0;
    game().closeReqState = 0;

    // Escape closes only the overlay.
    h->key(plat::VK_ESCAPE);
    overlayFrames(menu);
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(game().reqSceneNo, -1);
}

TEST_F(SaveScreenTest, Screens)
{
    const struct {
        const char* name;
        int w, h;
        int scene;
    } screens[] = {
        {"save_800x528", 800, 528, SCENE_SAVE},
        {"load_1024x768", 1024, 768, SCENE_LOAD},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        gameState = GameState{};
        start(s.w, s.h);
        startScenario(0);
        writeSlot(1, saveOfNow());
        reachEnding(2);
        gameState.turnInMonth = 1;
        gameState.playerShareTotal = 305;
        writeSlot(3, saveOfNow());
        enter(s.scene);
        // The pointer over the first panel.
        h->mouse(panelCentre(0, s.w, s.h).x, panelCentre(0, s.w, s.h).y);
        h->frames(2);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, s.name, game().graphics->backBuffer());
    }
}

} // namespace
