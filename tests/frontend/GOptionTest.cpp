// The options screen through the game in the generated folder: the arrows
// and their limits, closing (button or Enter) with the settings written
// every time, settings out of range, an unwritable settings file, the quit
// question, the overlay of the main map, and the screen it draws.
#include "ScreenRig.h"

#include <cstring>
#include <filesystem>

#include "audio/GSoundPlayer.h"
#include "frontend/GOption.h"
#include "harness/Golden.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

namespace {

using screenrig::boxButton;
using screenrig::layoutCentre;

// Each test drives the game with clicks and keys, then compares three places a setting can be: the
// screen's working values (opt), game().sysInfo and the file on disk. The helpers below open the
// screen, press its arrows and read the file back.
class OptionTest : public screenrig::ScreenTest {
protected:
    // The start menu, then the options from it, with these settings on disk.
    GOption& openOptions(int speed, int bgm, int se)
    {
        start();
        // Filled in after start() and before the click, because the screen takes its working
        // values from sysInfo as it opens. Nothing is clamped here, so a test can pass values out
        // of range.
        SysInfoData& s = game().sysInfo;
        s.msgSpeed = static_cast<std::int16_t>(speed);
        s.bgmVolume = static_cast<std::int16_t>(bgm);
        s.seVolume = static_cast<std::int16_t>(se);
        click(layoutCentre(GStartMenu::kOptionButton));
        h->frames();
        EXPECT_EQ(game().sceneNo, SCENE_OPTION);
        return *game().option;
    }
    // The arrow's place: layout records 105..110.
    void arrow(int i) { click(layoutCentre(105 + i)); }
    std::filesystem::path settingsFile() const { return h->env().env() / "sysInfo.dat"; }
    SysInfoData settingsOnDisk() const
    {
        SysInfoData s{};
        const auto bytes = testenv::TempEnv::read(settingsFile());
        // A missing file or one of another size leaves the struct all zero. A msgSpeed of 0 lies
        // outside the screen's 1 to 4, so a check against a real speed then fails.
        if (bytes.size() == sizeof s) std::memcpy(&s, bytes.data(), sizeof s);
        return s;
    }
    static bool recorded(const char* text)
    {
        // Looks through everything recorded since the last clear, so a test must clear first when
        // an earlier message could match.
        for (const auto& m : plat::recordedMessages())
            if (m.text == text && m.caption == "Error") return true;
        return false;
    }
};

TEST_F(OptionTest, ArrowsStopAtTheLimitsAndTheSettingsChangeOnlyAtClosing)
{
    GOption& opt = openOptions(1, 9, 0);
    auto state = [&](int i) { return opt.arrowButton[i].getState(); };
    EXPECT_EQ(state(GOption::SPEED_DOWN), BTN_INACTIVE);
    EXPECT_EQ(state(GOption::SPEED_UP), BTN_NORMAL);
    EXPECT_EQ(state(GOption::BGM_UP), BTN_INACTIVE);
    EXPECT_EQ(state(GOption::SE_DOWN), BTN_INACTIVE);
    // Taken before the first arrow is pressed, to show later that BGM_DOWN leaves the sound alone.
    const std::int32_t playingVolume = game().soundPlayer->bgmVolume;

    // Speed up gives speed down back at once; speed up stops only at 4.
    arrow(GOption::SPEED_UP);
    EXPECT_EQ(opt.msgSpeed, 2);
    EXPECT_EQ(state(GOption::SPEED_DOWN), BTN_NORMAL);
    // From speed 2 the rounds reach 3 and 4. After the first the pointer rests on an arrow that
    // still works, hence hover; after the second the limit makes it inactive, pointer or not.
    for (int k = 0; k < 2; ++k) {
        h->mouse(2, 2);
        h->frames();
        arrow(GOption::SPEED_UP);
        h->frames(); // the states follow in the next frame
        EXPECT_EQ(state(GOption::SPEED_UP), k == 0 ? BTN_HOVER : BTN_INACTIVE) << k;
    }
    EXPECT_EQ(opt.msgSpeed, 4);
    arrow(GOption::SPEED_UP); // inactive: nothing
    EXPECT_EQ(opt.msgSpeed, 4);
    arrow(GOption::BGM_DOWN);
    arrow(GOption::SE_UP);
    EXPECT_EQ(opt.bgmVolume, 8);
    EXPECT_EQ(opt.seVolume, 1);

    // Nothing reaches the settings or the sound until the screen is closed.
    EXPECT_EQ(int{game().sysInfo.msgSpeed}, 1);
    EXPECT_EQ(game().soundPlayer->bgmVolume, playingVolume);
    // Record 104 is the close button. Closing copies the working values to sysInfo, the sound
    // player and the file; the player holds a converted volume, so level 8 is compared through
    // levelToVolume.
    click(layoutCentre(104));
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);
    EXPECT_EQ(int{game().sysInfo.msgSpeed}, 4);
    EXPECT_EQ(int{game().sysInfo.bgmVolume}, 8);
    EXPECT_EQ(int{game().sysInfo.seVolume}, 1);
    EXPECT_EQ(game().soundPlayer->bgmVolume, GSoundPlayer::levelToVolume(8));
    EXPECT_EQ(int{settingsOnDisk().msgSpeed}, 4);
}

TEST_F(OptionTest, EnterClosesAndWritesTheSettingsEvenUnchanged)
{
    GOption& opt = openOptions(3, 5, 2);
    EXPECT_EQ(opt.bgmVolume, 5);
    // With the old file gone, whatever is read below must have been written by this closing,
    // though no setting changed.
    std::filesystem::remove(settingsFile());
    h->key(plat::VK_RETURN);
    h->frames();
    EXPECT_EQ(game().reqSceneNo, SCENE_START_MENU);
    const SysInfoData onDisk = settingsOnDisk();
    EXPECT_EQ(std::memcmp(&onDisk, &game().sysInfo, sizeof onDisk), 0);
    EXPECT_EQ(int{onDisk.msgSpeed}, 3);
}

TEST_F(OptionTest, HandEditedSettingsAreTakenIntoRange)
{
    struct Case {
        int speed, bgm, se;
        int wantSpeed, wantBgm, wantSe;
    };
    // A speed out of range becomes 1 on either side (7 and 0 both do), while a volume goes to its
    // nearer limit: 12 to 9, -3 to 0. The last row sits on the limits and stays as it is.
    const Case cases[] = {{7, 12, -3, 1, 9, 0}, {0, -1, 10, 1, 0, 9}, {4, 0, 9, 4, 0, 9}};
    for (const Case& c : cases) {
        GOption& opt = openOptions(c.speed, c.bgm, c.se);
        EXPECT_EQ(opt.msgSpeed, c.wantSpeed) << c.speed;
        EXPECT_EQ(opt.bgmVolume, c.wantBgm) << c.bgm;
        EXPECT_EQ(opt.seVolume, c.wantSe) << c.se;
        // The arrows must follow the corrected value: a bgm of -1 becomes 0, so its down arrow
        // starts inactive.
        EXPECT_EQ(opt.arrowButton[GOption::BGM_DOWN].getState(), c.wantBgm == 0 ? BTN_INACTIVE : BTN_NORMAL);
    }
}

TEST_F(OptionTest, AnUnwritableSettingsFileIsToldOnClosingAndOnQuitting)
{
    openOptions(2, 9, 9);
    // The file has to go first, since a folder can't be created under a name that a file holds.
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directories(settingsFile()); // no file can replace a folder
    plat::clearRecordedMessages();
    click(layoutCentre(104));
    EXPECT_TRUE(recorded("【ErrorCode 702】システム情報ファイルの保存に失敗しました！"_sj));
    EXPECT_EQ(game().sceneNo, SCENE_START_MENU);

    click(layoutCentre(GStartMenu::kOptionButton));
    h->frames();
    ASSERT_EQ(game().sceneNo, SCENE_OPTION);
    arrow(GOption::BGM_DOWN);
    // Without this the 702 message from the closing above would still be found, and the check that
    // quitting reports only 702A would fail.
    plat::clearRecordedMessages();
    h->closeBox();
    h->frames();
    ASSERT_TRUE(GMessageBox::isOpen());
    click(boxButton(0));
    EXPECT_TRUE(recorded("【ErrorCode 702A】システム情報ファイルの保存に失敗しました！"_sj));
    EXPECT_FALSE(recorded("【ErrorCode 702】システム情報ファイルの保存に失敗しました！"_sj));
    EXPECT_EQ(int{game().sysInfo.bgmVolume}, 8) << "quitting applies the working values";
    h->frames();
    EXPECT_TRUE(game().quitFlag);
    // Releasing the root tries the save again and reports it with a third text, so the messages
    // needn't be cleared before it.
    h->releaseRoot();
    EXPECT_TRUE(recorded("システム情報ファイルの保存に失敗しました！[error:104]"_sj));
}

TEST_F(OptionTest, DecliningTheQuitKeepsTheScreenAndItsWorkingValues)
{
    GOption& opt = openOptions(2, 6, 6);
    arrow(GOption::SE_DOWN);
    h->closeBox();
    h->frames();
    EXPECT_EQ(GMessageBox::lines[0], std::string("ゲームを終了します。"_sj));
    // Were this click handled, bgmVolume would drop to 5.
    arrow(GOption::BGM_DOWN); // nothing else runs while it asks
    EXPECT_EQ(opt.bgmVolume, 6);
    // Escape answers no: the request is withdrawn, and the 5 set before the question stays in the
    // screen while sysInfo keeps 6.
    h->key(plat::VK_ESCAPE);
    h->frames();
    EXPECT_EQ(game().closeReq, 0);
    EXPECT_EQ(game().sceneNo, SCENE_OPTION);
    EXPECT_EQ(opt.seVolume, 5);
    EXPECT_EQ(int{game().sysInfo.seVolume}, 6);
}

TEST_F(OptionTest, OverTheMapClosingReturnsToTheMap)
{
    start();
    asOverlay(7);
    GOption& opt = *game().option;
    // The test calls init() itself and passes opt to the overlay helpers, as the options aren't
    // entered as a scene here.
    opt.init();
    overlayClick(opt, layoutCentre(105 + GOption::SPEED_UP));
    EXPECT_EQ(opt.msgSpeed, 3);
    // The close request is the main scene's there.
    h->closeBox();
    overlayFrames(opt, 2);
    EXPECT_FALSE(GMessageBox::isOpen());
    // Reset by hand, as the options screen doesn't answer the request, so that it can't disturb
    // the closing below.
    game().closeReq = 0;
    game().closeReqState = 0;
    std::filesystem::remove(settingsFile());
    overlayClick(opt, layoutCentre(104));
    // The way back is menuMode 0 with no scene requested (-1), unlike the start menu case, yet the
    // settings are still written.
    EXPECT_EQ(gameState.menuMode, 0);
    EXPECT_EQ(game().reqSceneNo, -1);
    EXPECT_EQ(int{settingsOnDisk().msgSpeed}, 3);
}

TEST_F(OptionTest, Screens)
{
    const struct {
        const char* name;
        int w, h;
    } screens[] = {{"options_800x528", 800, 528}, {"options_1024x768", 1024, 768}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        start(s.w, s.h);
        // Speed 1 and bgm 9 are limits and se 4 is between them, so the picture holds both
        // inactive and normal arrows.
        game().sysInfo.msgSpeed = 1;
        game().sysInfo.bgmVolume = 9;
        game().sysInfo.seVolume = 4;
        enter(SCENE_OPTION);
        // The pointer is parked away from the buttons so that none is drawn as hovered, and the
        // frames let the button states settle before the compare.
        h->mouse(2, 2);
        h->frames(2);
        testenv::expectGoldenScreen(KADREL_TEST_DATA, s.name, game().graphics->backBuffer());
    }
}

} // namespace
