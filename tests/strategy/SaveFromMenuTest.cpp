// Saving, loading and the options over the main map as a player reaches
// them: the system menu on his turn, slots clicked on whole frames, and the
// close box while the screens and their questions are open.
#include "strategy/TurnFixture.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "audio/GSoundPlayer.h"
#include "data/SaveFile.h"
#include "frontend/GLoadMenu.h"
#include "frontend/GOption.h"
#include "frontend/GSaveMenu.h"
#include "gfx/GGraphics.h"
#include "platform/ImageDecode.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "ui/ButtonLayout.h"

using namespace turntest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The system menu's buttons of the three screens.
constexpr int kMenuSave = 2, kMenuLoad = 3, kMenuOption = 4, kMenuTitle = 5;

bool recorded(const std::string& text)
{
    for (const auto& m : plat::recordedMessages())
        if (m.text == text) return true;
    return false;
}

} // namespace

class SaveFromMenu : public PlayersTurn {
protected:
    SaveFromMenu() { quietWorld = true; }
    std::filesystem::path slotFile(int slotNo)
    {
        char name[32];
        std::snprintf(name, sizeof name, "saveDat%03d.sav", slotNo);
        return h->env().env() / "SAV" / name;
    }
    Bytes slotBytes(int slotNo) { return testenv::TempEnv::read(slotFile(slotNo)); }
    // A click on slot panel k (0..4) of the save or load screen.
    void clickPanel(int k) { h->click(4 + 160 * k + 77, 48 + 212); }
    void clickLayout(int index)
    {
        const ButtonLayoutData& r = buttonLayoutTable[index];
        h->click(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Saves into slot panel k of page 0 from the system menu and leaves the screen.
    void saveFromMenu(int k)
    {
        chooseFromMenu(kMenuSave);
        ASSERT_EQ(gameState.menuMode, 5);
        clickPanel(k);
        ASSERT_EQ(game().saveMenu->state, GSaveMenu::STATE_CHOOSE);
        h->key(plat::VK_ESCAPE);
        h->frames();
        ASSERT_EQ(gameState.menuMode, 0);
    }
    // Ends the player's turn and runs the computers' to his next one.
    void playOneTurn()
    {
        h->key(plat::VK_F1 + 4);
        h->frames();
        ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 300, false));
    }
    // The last frame drawn.
    std::vector<std::uint32_t> screen()
    {
        const plat::BackBuffer& b = game().graphics->backBuffer();
        return {b.pixels(), b.pixels() + static_cast<std::size_t>(b.width()) * b.height()};
    }
};

TEST_F(SaveFromMenu, ASaveFromTheMenuLoadsThereAndFromTheStartMenu)
{
    playOneTurn();
    saveFromMenu(0);
    const Bytes saved = slotBytes(1);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved)) << "the save holds the game as it stands";
    EXPECT_EQ(gameState.turnState, 4);
    const int third = gameState.turnInMonth;

    // The campaign goes on; loading over the map takes it back to the save.
    playOneTurn();
    ASSERT_NE(gameState.turnInMonth, third);
    chooseFromMenu(kMenuLoad);
    ASSERT_EQ(gameState.menuMode, 6);
    EXPECT_EQ(game().loadMenu->panel[0].occupied, 1);
    clickPanel(0);
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(game().sceneNo, SCENE_STRATEGY);
    EXPECT_EQ(gameState.turnInMonth, third);
    EXPECT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved));
    EXPECT_TRUE(playersTurn());
    h->frames(3);
    EXPECT_TRUE(playersTurn()) << "the game goes on in the player's turn";

    // Back to the start menu, another game, then the load screen there.
    chooseFromMenu(kMenuTitle);
    h->key(plat::VK_RETURN);
    h->frames(2);
    ASSERT_EQ(game().sceneNo, SCENE_START_MENU);
    game().startMenu->initScen(1);
    game().reqSceneNo = -1; // the start menu stays
    ASSERT_NE(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved));
    clickLayout(GStartMenu::kLoadButton);
    h->frames();
    ASSERT_EQ(game().sceneNo, SCENE_LOAD);
    clickPanel(0);
    h->frames();
    ASSERT_EQ(game().sceneNo, SCENE_STRATEGY);
    EXPECT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved));
    EXPECT_TRUE(playersTurn());
    EXPECT_EQ(gameState.menuMode, 0);
}

TEST_F(SaveFromMenu, AnInGameLoadPlaysTheLoadedGamesTrackAgain)
{
    saveFromMenu(0);
    const int savedTrack = game().getTouryouDominantCountryNum(kPlayer) > 3 ? 2 : 1;
    GSoundPlayer& sound = *game().soundPlayer;
    ASSERT_EQ(sound.currentTrack, savedTrack);

    // The other main-game track plays, as when the player's holdings have
    // crossed three provinces since the save.
    sound.playBgm(3 - savedTrack);
    ASSERT_EQ(sound.currentTrack, 3 - savedTrack);
    chooseFromMenu(kMenuLoad);
    ASSERT_EQ(gameState.menuMode, 6);
    clickPanel(0);
    ASSERT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(sound.currentTrack, savedTrack) << "the loaded game's track";
    if (sound.device && sound.bgmBuffer) {
        EXPECT_TRUE(sound.device->isPlaying(sound.bgmBuffer));
    }
    h->frames(3);
    EXPECT_EQ(sound.currentTrack, savedTrack);
    EXPECT_TRUE(playersTurn());
}

TEST_F(SaveFromMenu, AnotherScenariosSaveReplacesEveryTableAndTheMainScenesView)
{
    // A save of scenario 2 ...
    game().reqSceneNo = SCENE_START_MENU;
    h->frames(2);
    start(1);
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    saveFromMenu(0);
    const Bytes saved = slotBytes(1);
    const int houses2 = game().getTouryouNum();

    // ... loaded in scenario 1 over the map.
    game().reqSceneNo = SCENE_START_MENU;
    h->frames(2);
    start(0);
    ASSERT_TRUE(runUntil([this] { return playersTurn(); }, 200, false));
    ASSERT_NE(game().getTouryouNum(), houses2);
    chooseFromMenu(kMenuLoad);
    ASSERT_EQ(gameState.menuMode, 6);
    GLoadMenu& load = *game().loadMenu;
    ASSERT_TRUE(load.inGameLoadHook) << "the main scene's entry hands the load its hook";
    int hookScenario = 0;
    const std::function<void()> mainScenesHook = load.inGameLoadHook;
    load.inGameLoadHook = [&] {
        hookScenario = gameState.nowScenarioNo;
        mainScenesHook();
    };
    // A picked army and the once-work of the turn start as the old game left them.
    main().selCorpsNo = 1;
    main().selCountryNo = 5;
    main().corpsCardShown = 1;
    main().turnStartDone = 1;
    main().animFrame = 123;
    main().hqBlinkFrame = 4567;
    clickPanel(0);

    EXPECT_EQ(gameState.nowScenarioNo, 2);
    EXPECT_EQ(hookScenario, 2) << "the think rows are read for the loaded scenario";
    EXPECT_EQ(main().selCorpsNo, 0);
    EXPECT_EQ(main().selCountryNo, 0);
    EXPECT_EQ(main().corpsCardShown, 0);
    EXPECT_EQ(main().turnStartDone, 0);
    EXPECT_EQ(main().animFrame, 0);
    EXPECT_EQ(main().hqBlinkFrame, 0);
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(game().reqSceneNo, -1);

    // The next frame sums the player's shares of the loaded world again.
    h->frames();
    EXPECT_EQ(game().getTouryouNum(), houses2);
    EXPECT_EQ(withoutSaveTime(makeSaveBytes()), withoutSaveTime(saved)) << "every table is the save's";
    EXPECT_TRUE(playersTurn());
}

TEST_F(SaveFromMenu, ACloseRequestWaitsForTheOverwriteQuestionAndDecliningKeepsTheScreen)
{
    saveFromMenu(0);
    const Bytes before = slotBytes(1);
    chooseFromMenu(kMenuSave);
    clickPanel(0);
    ASSERT_EQ(game().saveMenu->state, GSaveMenu::STATE_OVERWRITE);

    // The close box while the overwrite question is open: it stays, and its answer still counts.
    h->closeBox();
    h->frames(3);
    EXPECT_EQ(boxLine(2), "上書きしてよろしいですか？"_sj);
    EXPECT_EQ(game().closeReqState, 1);
    gameState.nowYear = 1201;
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(slotBytes(1), before);
    EXPECT_EQ(gameState.menuMode, 5);
    const std::vector<std::uint32_t> answered = screen();

    // Then the question, drawn by the screen over the map; nothing else runs under it.
    h->frames();
    ASSERT_EQ(boxLine(0), "ゲームを終了します。"_sj);
    EXPECT_NE(screen(), answered) << "the box is on the screen";
    clickPanel(1);
    EXPECT_TRUE(slotBytes(2).empty());
    clickButton(GMessageBox::secondButton);
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_EQ(gameState.menuMode, 5) << "declining keeps the save screen";
    clickPanel(1);
    EXPECT_FALSE(slotBytes(2).empty());

    // Accepted, the game quits from over the map.
    h->closeBox();
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames(2);
    EXPECT_TRUE(game().quitFlag);
}

TEST_F(SaveFromMenu, AFailedSaveOrLoadOverTheMapWaitsForOk)
{
    // A slot that is a folder cannot take a save.
    std::filesystem::create_directories(slotFile(1));
    chooseFromMenu(kMenuSave);
    GSaveMenu& save = *game().saveMenu;
    clickPanel(0);
    ASSERT_EQ(save.state, GSaveMenu::STATE_FAILED);
    EXPECT_EQ(boxLine(0), "セーブデータの"_sj);
    EXPECT_EQ(boxLine(1), "書き込みに失敗しました。"_sj);
    h->closeBox(); // waits for the box too
    clickPanel(1); // under the box
    EXPECT_TRUE(slotBytes(2).empty());
    EXPECT_EQ(boxLine(1), "書き込みに失敗しました。"_sj);
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(save.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(gameState.menuMode, 5);
    h->frames();
    ASSERT_EQ(boxLine(0), "ゲームを終了します。"_sj);
    h->key(plat::VK_ESCAPE);
    h->frames();
    clickPanel(1);
    Bytes good = slotBytes(2);
    ASSERT_FALSE(good.empty());
    h->key(plat::VK_ESCAPE);
    h->frames();

    // A save cut in its armies shows as occupied but cannot be read whole.
    good.resize(good.size() - 40);
    testenv::TempEnv::write(slotFile(3), good);
    const Bytes now = makeSaveBytes();
    chooseFromMenu(kMenuLoad);
    GLoadMenu& load = *game().loadMenu;
    ASSERT_EQ(load.panel[2].occupied, 1);
    clickPanel(2);
    ASSERT_EQ(load.state, GSaveMenu::STATE_FAILED);
    EXPECT_EQ(boxLine(1), "読み込みに失敗しました。"_sj);
    EXPECT_EQ(load.loadingShown, 0);
    EXPECT_EQ(makeSaveBytes(), now) << "nothing of the game changed";
    clickPanel(1); // under the box: loads nothing
    EXPECT_EQ(makeSaveBytes(), now);
    clickButton(GMessageBox::firstButton);
    EXPECT_EQ(load.state, GSaveMenu::STATE_CHOOSE);
    EXPECT_EQ(gameState.menuMode, 6);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_TRUE(playersTurn());
}

TEST_F(SaveFromMenu, QuittingFromTheOptionsOverTheMapAppliesNothing)
{
    chooseFromMenu(kMenuOption);
    ASSERT_EQ(gameState.menuMode, 7);
    GOption& option = *game().option;
    const int music = option.bgmVolume;
    ASSERT_EQ(music, game().sysInfo.bgmVolume);
    clickLayout(107); // music down
    EXPECT_EQ(option.bgmVolume, music - 1);

    // Declined, the options stay open with their working values.
    h->closeBox();
    h->frames();
    ASSERT_EQ(boxLine(0), "ゲームを終了します。"_sj);
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(gameState.menuMode, 7);
    EXPECT_EQ(option.bgmVolume, music - 1);

    // Accepted with a settings file that cannot be written: nothing of the
    // options is applied or written, and only the release tells of the file.
    const std::filesystem::path info = h->env().env() / "sysInfo.dat";
    std::filesystem::remove(info);
    std::filesystem::create_directories(info);
    plat::clearRecordedMessages();
    h->closeBox();
    h->frames();
    h->key(plat::VK_RETURN);
    h->frames(2);
    ASSERT_TRUE(game().quitFlag);
    EXPECT_EQ(game().sysInfo.bgmVolume, music);
    h->releaseRoot();
    EXPECT_FALSE(recorded("【ErrorCode 702A】システム情報ファイルの保存に失敗しました！"_sj));
    EXPECT_TRUE(recorded("システム情報ファイルの保存に失敗しました！[error:104]"_sj));
}

// On a window larger than the screen the save and load screens lie centred
// from their first frame over the map, which is drawn before their own update runs.
class SaveFromMenuOnALargeWindow : public SaveFromMenu {
protected:
    SaveFromMenuOnALargeWindow()
    {
        clientW = 1024;
        clientH = 768;
    }
};

TEST_F(SaveFromMenuOnALargeWindow, TheScreensFirstFrameIsCentred)
{
    const int ox = (1024 - 800) / 2, oy = (768 - 528) / 2;
    for (const auto& [choice, parts] : {std::pair{kMenuSave, "GRP/SaveParts.kds"}, {kMenuLoad, "GRP/LoadParts.kds"}}) {
        const auto sheet = plat::loadTextureFile(parts);
        ASSERT_TRUE(sheet) << parts;
        chooseFromMenu(choice); // the click's frame opens the screen and draws its first frame
        ASSERT_EQ(gameState.menuMode, choice == kMenuSave ? 5 : 6);
        const plat::BackBuffer& bb = game().graphics->backBuffer();
        // The title bar's left piece, 512 x 56 from (0, 132) of the parts sheet, at the origin.
        for (auto [px, py] : {std::pair{200, 40}, {20, 2}, {250, 30}})
            EXPECT_EQ(bb.pixel(ox + px, oy + py), sheet->row(132 + py)[px]) << parts << " at " << px << "," << py;
        const GSaveMenu& screen = choice == kMenuSave ? *game().saveMenu : *game().loadMenu;
        EXPECT_EQ(screen.panel[0].rect[0], ox + 4);
        EXPECT_EQ(screen.panel[0].rect[1], oy + 48);
        h->key(plat::VK_ESCAPE);
        h->frames();
        ASSERT_EQ(gameState.menuMode, 0);
    }
}
