// The start menu driven through the whole game, headless, in the generated
// game folder: the first frame, the four commands, the scenario sub-menu,
// starting a scenario, quitting, and the screens it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "audio/GSoundPlayer.h"
#include "data/GameState.h"
#include "frontend/GStartMenu.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "harness/GameHarness.h"
#include "harness/Golden.h"
#include "platform/AudioDevice.h"
#include "platform/Cp932.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "ui/ButtonLayout.h"

namespace {

using testenv::GameHarness;

// The centre of button `i` of the start menu for a client of that size.
struct Point {
    // Client-area pixels, the coordinates that the harness's click, tap and mouse calls are given.
    int x, y;
};
// The layout table holds positions for an 800 x 528 client, and a larger client moves each button
// by half the extra size. At 1024 x 768 that adds 112 to x and 120 to y.
Point buttonCentre(int i, int clientW = 800, int clientH = 528)
{
    const ButtonLayoutData& r = buttonLayoutTable[i];
    return {r.x + r.w / 2 + (clientW - 800) / 2, r.y + r.h / 2 + (clientH - 528) / 2};
}

// The record is value-initialised, so fields not set here are zero and two records built alike
// agree in them.
SysScenarioData scenarioRecord(int no, int year, int month, int day)
{
    SysScenarioData r{};
    r.scenarioNo = static_cast<std::int16_t>(no);
    r.startYear = static_cast<std::int16_t>(year);
    r.startMonth = static_cast<std::int16_t>(month);
    r.startDay = static_cast<std::int16_t>(day);
    return r;
}

// Each test builds its own harness, but gameState is a global that outlives it, so the fixture
// resets it on both sides of a test. Otherwise a scenario started in one test would still be set
// in the next.
class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KADREL_REQUIRE_GAME_DATA();
        gameState = GameState{};
    }
    void TearDown() override { gameState = GameState{}; }

    // The root at that client size, past its first frames.
    std::unique_ptr<GameHarness> start(int w = 800, int h = 528)
    {
        auto h0 = std::make_unique<GameHarness>(w, h, testenv::generatedGameDir());
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return the harness.
        EXPECT_TRUE(h0->game().startupOk);
        h0->frames(2);
        return h0;
    }
    // Puts a scenario list of its own in place of the generated one.
    static void setScenarioList(GGame& game, const std::vector<SysScenarioData>& records)
    {
        // The list keeps its records in order, while count takes in just those with a number above
        // 0. For {1, 0, 8, 9} there are four records but count is 3: 8 and 9 are counted although
        // they get no button.
        game.sysScenario.records = records;
        game.sysScenario.count = 0;
        for (const SysScenarioData& r : records) game.sysScenario.count += r.scenarioNo > 0;
    }
    static void clickButton(GameHarness& h, int i)
    {
        // Uses the client size the game really has, so the same call hits the button at 1024 x 768
        // as well.
        const Point p = buttonCentre(i, h.game().clientW, h.game().clientH);
        h.click(p.x, p.y);
    }
};

TEST_F(StartMenuTest, FirstFrameShowsTheFourCommandsWithMusicZero)
{
    auto h = start();
    GGame& game = h->game();
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
    ASSERT_TRUE(game.soundPlayer);
    EXPECT_EQ(game.soundPlayer->currentTrack, 0);
    // Without an audio device there is no buffer to ask, so the track number alone is checked.
    if (game.soundPlayer->device) {
        EXPECT_TRUE(game.soundPlayer->device->isPlaying(game.soundPlayer->bgmBuffer));
    }

    GStartMenu& menu = *game.startMenu;
    ASSERT_TRUE(GSceneBase::titlePicture);
    EXPECT_TRUE(GSceneBase::titlePicture->texture);
    ASSERT_TRUE(menu.startMenuPicture);
    EXPECT_TRUE(menu.startMenuPicture->texture);
    EXPECT_EQ(menu.subMenuOpen, 0);
    // Button i must be bound to table entry i, since buttonCentre() looks its position up by the
    // same index. The offset is 0 because this client has the size the table was laid out for.
    for (int i = 0; i < GStartMenu::kButtonNum; ++i) {
        EXPECT_EQ(menu.buttons[i].layout, &buttonLayoutTable[i]) << i;
        EXPECT_EQ(menu.buttons[i].sheet, menu.startMenuPicture) << i;
        EXPECT_EQ(menu.buttons[i].state, BTN_NORMAL) << i;
        EXPECT_EQ(menu.buttons[i].offsetX, 0) << i;
    }
    // The close box asks nothing here.
    h->closeBox();
    h->frames();
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
    EXPECT_EQ(game.closeReq, 0);
}

TEST_F(StartMenuTest, ClickingAScenarioStartsItAndRequestsTheHouseHeadSelection)
{
    auto h = start();
    GGame& game = h->game();
    // An ASSERT, because the loop below reads the records at index 0 and 1.
    ASSERT_GE(game.sysScenario.count, 2) << "the generated list holds two scenarios";
    // Both scenarios run in one game, so the second pass also shows that a new game can be started
    // after returning from the first.
    for (int index = 0; index < 2; ++index) {
        const SysScenarioData rec = game.getSysScenarioDataByIndex(index);
        SCOPED_TRACE("scenario " + std::to_string(rec.scenarioNo));
        ASSERT_EQ(rec.scenarioNo, index + 1);
        // Leftovers of a finished game, planted so that the zero checks after the click prove that
        // starting a scenario clears them.
        gameState.endingFileNo = 5;
        gameState.endingTouryouNo = 3;
        gameState.endDate[0] = 1190;

        clickButton(*h, GStartMenu::kNewGameButton);
        GStartMenu& menu = *game.startMenu;
        ASSERT_EQ(menu.subMenuOpen, 1);
        for (int k = 0; k < GStartMenu::kScenarioButtonNum; ++k)
            EXPECT_EQ(menu.buttons[GStartMenu::kScenarioButton + k].state, k < 2 ? BTN_NORMAL : BTN_HIDDEN) << k;
        EXPECT_EQ(game.sceneNo, SCENE_START_MENU);

        // Scenario buttons count from 0 and scenario numbers from 1: index 1 clicks the second
        // button and must start scenario 2.
        clickButton(*h, GStartMenu::kScenarioButton + index);
        EXPECT_EQ(game.sceneNo, SCENE_TOURYOU_SELECT);
        EXPECT_EQ(menu.subMenuOpen, 0);

        EXPECT_EQ(gameState.nowScenarioNo, rec.scenarioNo);
        // Compares the whole record, so a field lost on the way into nowSysScenario fails here
        // even if no line below names it.
        EXPECT_EQ(std::memcmp(&game.nowSysScenario, &rec, sizeof rec), 0);
        EXPECT_EQ(gameState.nowYear, rec.startYear);
        EXPECT_EQ(gameState.nowMonth, rec.startMonth);
        EXPECT_EQ(gameState.nowDay, rec.startDay);
        EXPECT_EQ(gameState.startDate[0], rec.startYear);
        EXPECT_EQ(gameState.startDate[1], rec.startMonth);
        EXPECT_EQ(gameState.startDate[2], rec.startDay);
        EXPECT_EQ(gameState.endDate[0], 0);
        EXPECT_EQ(gameState.endingFileNo, 0);
        EXPECT_EQ(gameState.endingTouryouNo, 0);

        // The scenario's tables are in place and the 平 house holds the capital.
        EXPECT_EQ(game.getValidCountryNum(), 74);
        EXPECT_GT(game.getYamashiroCountryNo(), 0);
        EXPECT_GT(game.getBushidanNum(), 1);
        const int holder = gameState.yamashiroHoldTouryou;
        ASSERT_GT(holder, 0);
        EXPECT_EQ(holder, game.getHeikeTouryouNo());
        const TouryouData head = game.getTouryouData(holder);
        // The family name sits in a fixed-size field, so its length is taken within the field's
        // size instead of trusting a terminator to be there.
        EXPECT_EQ(std::string(head.familyName, plat::sjisBoundedLength(head.familyName, sizeof head.familyName)),
                  std::string("平"_sj));

        // Back to the start menu: the chosen scenario is cleared, the tables stay.
        game.reqSceneNo = SCENE_START_MENU;
        h->frames(2);
        EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
        EXPECT_EQ(gameState.nowScenarioNo, 0);
        SysScenarioData zero{};
        EXPECT_EQ(std::memcmp(&game.nowSysScenario, &zero, sizeof zero), 0);
        EXPECT_EQ(game.getValidCountryNum(), 74);
    }
}

TEST_F(StartMenuTest, LoadAndOptionsRequestTheirScenes)
{
    auto h = start();
    GGame& game = h->game();
    const struct {
        int button, scene;
    } cases[] = {{GStartMenu::kLoadButton, SCENE_LOAD}, {GStartMenu::kOptionButton, SCENE_OPTION}};
    for (const auto& c : cases) {
        clickButton(*h, c.button);
        EXPECT_EQ(game.sceneNo, c.scene);
        EXPECT_EQ(game.prevSceneNo, SCENE_START_MENU);
        game.reqSceneNo = SCENE_START_MENU;
        h->frames(2);
        // An ASSERT, because the next case clicks a start menu button and would mean nothing in
        // another scene.
        ASSERT_EQ(game.sceneNo, SCENE_START_MENU);
    }
}

TEST_F(StartMenuTest, EscClosesTheSubMenuAndDoesNothingOnTheCommands)
{
    auto h = start();
    GGame& game = h->game();
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
    EXPECT_EQ(game.startMenu->subMenuOpen, 0);

    clickButton(*h, GStartMenu::kNewGameButton);
    ASSERT_EQ(game.startMenu->subMenuOpen, 1);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(game.startMenu->subMenuOpen, 0);
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);

    // The back button closes it as well.
    clickButton(*h, GStartMenu::kNewGameButton);
    ASSERT_EQ(game.startMenu->subMenuOpen, 1);
    clickButton(*h, GStartMenu::kBackButton);
    EXPECT_EQ(game.startMenu->subMenuOpen, 0);
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
}

TEST_F(StartMenuTest, ScenarioListsOfOneAndWithNumbersOutsideOneToSeven)
{
    // Scenario records numbered 0, 8 and 9 give no button and start nothing;
    // one valid scenario starts at once.
    struct Case {
        const char* what;
        // Put in place as it stands, empty records included, so a record's position in the list
        // can differ from its number.
        std::vector<SysScenarioData> list;
        bool subMenu;
        std::vector<int> shown;  // scenario buttons made normal (0-based)
        int clickScenarioButton; // -1 none
        int startedNo;           // scenario started, 0 none
    };
    const SysScenarioData s1 = scenarioRecord(1, 1180, 5, 1), s2 = scenarioRecord(2, 1183, 4, 1);
    const SysScenarioData s0 = scenarioRecord(0, 1111, 1, 1), s8 = scenarioRecord(8, 1188, 8, 1),
                          s9 = scenarioRecord(9, 1199, 9, 1);
    const Case cases[] = {
        {"one scenario starts without the sub-menu", {s1}, false, {}, -1, 1},
        {"an empty record before the only one", {s0, s1}, false, {}, -1, 1},
        {"only a record numbered 9", {s9}, false, {}, -1, 0},
        {"no scenario at all", {}, false, {}, -1, 0},
        {"numbers 8 and 9 beside scenario 1", {s1, s0, s8, s9}, true, {0}, 0, 1},
        {"scenarios 1 and 2 before records 8 and 9", {s1, s2, s8, s9}, true, {0, 1}, 1, 2},
        {"a button whose index holds record 8", {s0, s8, s2}, true, {1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameState = GameState{};
        // A fresh game for each case, since the one before may have left the start menu and had
        // its list replaced.
        auto h = start();
        GGame& game = h->game();
        GStartMenu& menu = *game.startMenu;
        // The list is replaced after the menu has been entered and still takes effect, so the menu
        // has to read it when the new game button is pressed, not on entry.
        setScenarioList(game, c.list);

        clickButton(*h, GStartMenu::kNewGameButton);
        // The sub-menu follows count, not the number of usable scenarios. {9} has count 1, so no
        // sub-menu opens and nothing starts; {0, 8, 2} has count 2 and opens it.
        EXPECT_EQ(menu.subMenuOpen, c.subMenu ? 1 : 0);
        if (c.subMenu) {
            for (int k = 0; k < GStartMenu::kScenarioButtonNum; ++k) {
                // Scenario number n shows button n - 1, wherever its record stands in the list. In
                // {0, 8, 2} scenario 2 stands at index 2 but shows button 1.
                const bool shown = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
                EXPECT_EQ(menu.buttons[GStartMenu::kScenarioButton + k].state, shown ? BTN_NORMAL : BTN_HIDDEN) << k;
            }
            EXPECT_EQ(menu.buttons[GStartMenu::kBackButton].state, BTN_NORMAL);
            // The click takes the record at the button's index. In {0, 8, 2} button 1 finds record
            // 8, which starts nothing, so the game stays in the start menu.
            if (c.clickScenarioButton >= 0) clickButton(*h, GStartMenu::kScenarioButton + c.clickScenarioButton);
        }
        EXPECT_EQ(gameState.nowScenarioNo, c.startedNo);
        EXPECT_EQ(game.sceneNo, c.startedNo ? SCENE_TOURYOU_SELECT : SCENE_START_MENU);
        if (c.startedNo) {
            EXPECT_EQ(game.nowSysScenario.scenarioNo, c.startedNo);
        }
    }
}

TEST_F(StartMenuTest, EntryClearsTheChosenScenarioAndTheDeveloperHooks)
{
    auto h = start();
    GGame& game = h->game();
    // With EndingCheckMode on, entering the menu has to clear the hook; the second half of the
    // test switches it off and expects the hook to survive. The other values are set so that their
    // clearing can be seen.
    game.EndingCheckMode = 1;
    game.fkeyHook = 1;
    game.sizePinned = 1;
    gameState.nowScenarioNo = 2;
    game.nowSysScenario = scenarioRecord(2, 1183, 4, 1);
    game.startMenu->subMenuOpen = 1;
    // The game is already in this scene. Requesting it again makes its entry run once more, which
    // is what clears the values above.
    game.reqSceneNo = SCENE_START_MENU;
    h->frames();
    EXPECT_EQ(game.fkeyHook, 0);
    EXPECT_EQ(game.sizePinned, 0);
    EXPECT_EQ(gameState.nowScenarioNo, 0);
    EXPECT_EQ(game.nowSysScenario.scenarioNo, 0);
    EXPECT_EQ(game.startMenu->subMenuOpen, 0);

    // Without the ending check mode the hook stays.
    game.EndingCheckMode = 0;
    // Set again because the entry above has just cleared it.
    game.fkeyHook = 1;
    game.reqSceneNo = SCENE_START_MENU;
    h->frames();
    EXPECT_EQ(game.fkeyHook, 1);
}

TEST_F(StartMenuTest, FixedSeedRepeatsTheDrawsOfTwoNewGames)
{
    auto h = start();
    GGame& game = h->game();
    game.fixRandSeedValue = 4321;
    std::vector<int> draws[2];
    for (auto& d : draws) {
        plat::randSeed(99); // whatever came before
        // Called directly, without the button, so that nothing but the scenario start lies between
        // the seeding above and the draws below.
        game.startMenu->initScen(0);
        for (int i = 0; i < 5; ++i) d.push_back(plat::randNext());
    }
    EXPECT_EQ(draws[0], draws[1]);
    plat::randSeed(4321);
    // Equal lists alone would show only that the two runs agree. This also ties them to the fixed
    // value: the first draw after initScen() is the first number that seed 4321 gives.
    EXPECT_EQ(draws[0][0], plat::randNext());
}

TEST_F(StartMenuTest, LargerClientCentresEveryButton)
{
    auto h = start(1024, 768);
    GGame& game = h->game();
    GStartMenu& menu = *game.startMenu;
    for (int i = 0; i < GStartMenu::kButtonNum; ++i) {
        // Half the extra client size: (1024 - 800) / 2 = 112 across and (768 - 528) / 2 = 120
        // down.
        EXPECT_EQ(menu.buttons[i].offsetX, 112) << i;
        EXPECT_EQ(menu.buttons[i].offsetY, 120) << i;
    }
    // The centred options button answers where it is drawn, not at its 800 x 528 place.
    const ButtonLayoutData& r = buttonLayoutTable[GStartMenu::kOptionButton];
    h->click(r.x + 4, r.y + 4);
    EXPECT_EQ(game.sceneNo, SCENE_START_MENU);
    clickButton(*h, GStartMenu::kOptionButton);
    EXPECT_EQ(game.sceneNo, SCENE_OPTION);
}

TEST_F(StartMenuTest, QuitEndsTheLoopWithCodeZeroAfterWritingBothSettingsFiles)
{
    // The button pressed for a frame, or tapped between two frames.
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "press held for a frame");
        // Built without start(), which would run two frames first; here the main loop runs the
        // frames and the callback places the pointer by frame number.
        auto h = std::make_unique<GameHarness>(800, 528, testenv::generatedGameDir());
        GGame& game = h->game();
        ASSERT_TRUE(game.startupOk);
        // Changes that only the write at the end can have put into the files.
        game.sysInfo.bgmVolume = 4;
        game.sysInfo02.endingCount[1] = 7;
        // Copied now, because the root is gone once the loop has ended and game must not be used
        // after that.
        const SysInfoData info = game.sysInfo;
        const SysInfo02Data info02 = game.sysInfo02;

        const Point q = buttonCentre(GStartMenu::kQuitButton);
        // Held press: frames 0 and 1 keep the pointer at (10, 10), frame 2 moves it onto the
        // button, frame 3 presses and frame 4 lets go. In the tap pass frame 3 taps instead, so no
        // frame is given a held button.
        int code = h->runMainLoopUntilQuit([&](int frame) {
            // Two frames in the menu, then the pointer moves onto the button,
            // presses and lets go.
            if (tap && frame == 3)
                h->tap(q.x, q.y);
            else
                h->mouse(frame < 2 ? 10 : q.x, frame < 2 ? 10 : q.y, !tap && frame == 3);
        });
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(h->hasRoot());

        const auto infoFile = testenv::TempEnv::read(h->env().env() / "sysInfo.dat");
        const auto info02File = testenv::TempEnv::read(h->env().env() / "sysInfo02.dat");
        // The files are compared as raw images of the structs. The sizes are asserted first, so
        // that memcmp cannot read past the end of a short or empty file.
        ASSERT_EQ(infoFile.size(), sizeof info);
        ASSERT_EQ(info02File.size(), sizeof info02);
        EXPECT_EQ(std::memcmp(infoFile.data(), &info, sizeof info), 0);
        EXPECT_EQ(std::memcmp(info02File.data(), &info02, sizeof info02), 0);
    }
}

TEST_F(StartMenuTest, Screens)
{
    const struct {
        const char* name;
        int w, h;
        bool subMenu;
    } screens[] = {
        {"start_menu_800x528", 800, 528, false},
        {"start_menu_1024x768", 1024, 768, false},
        {"scenario_menu_800x528", 800, 528, true},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        auto h = start(s.w, s.h);
        // The click leaves the pointer where the new game button was, which is why it is moved
        // away before the screen is compared.
        if (s.subMenu) clickButton(*h, GStartMenu::kNewGameButton);
        // The pointer off every button, so each is drawn in its normal frame.
        h->mouse(2, 2);
        h->frames(2);
        ASSERT_TRUE(h->game().graphics);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, s.name, h->game().graphics->backBuffer());
    }
}

} // namespace
