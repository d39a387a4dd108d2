/*
 * Edits three settings as working copies and puts them into the game's settings only on leaving.
 * init takes them from pGame->sysInfo, calc moves them one step per arrow click, and draw shows
 * them as bars. On closing, setSetting must run before writeSettings, because the file is written
 * from pGame->sysInfo and not from the working copies. Over the main map the screen closes by
 * clearing gameState.menuMode, otherwise by requesting the previous scene.
 */
#include "frontend/GOption.h"

#include <algorithm>

#include "app/GGame.h"
#include "audio/GSoundPlayer.h"
#include "data/GameState.h"
#include "data/SysInfoData.h"
#include "frontend/ScreenParts.h"
#include "gfx/GSprite.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

// One setting's row: gauge frame, label and the two description pieces.
struct RowPlace {
    int y;         // the row's gauge frame and arrows
    int frameSrcY; // gauge frame in OptionParts02
    int labelSrcY; // label in OptionParts02
    int descSrcY;  // first description piece in OptionParts03 (the second 32 lower)
    int segW;      // gauge segment width
    int segSrcY;   // gauge segment in OptionParts02
};
// Full gauges are equally wide in all three rows: speed 4 * 54 = 216 pixels, volumes 9 * 24 = 216.
// A change to a range needs a matching segment width.
constexpr RowPlace kRows[3] = {
    {88, 192, 352, 0, 54, 288},
    {184, 240, 392, 64, 24, 320},
    {280, 240, 432, 128, 24, 320},
};

} // namespace

GOption::GOption(GGame* game) : GSceneBase(game) {}

GOption::~GOption()
{
    releaseImages();
    closeButton.release();
    for (GButton& b : arrowButton) b.release();
}

void GOption::releaseImages()
{
    for (GSprite** p : {&parts01, &parts02, &parts03}) {
        delete *p;
        *p = nullptr;
    }
}

void GOption::init()
{
    ox = oy = 0;
    changed = 0;
    // The values come first because initButton ends by greying the arrows according to them; the
    // images come before the buttons, which are given the loaded sheets.
    getSetting();
    loadImage();
    initButton();
}

void GOption::getSetting()
{
    const SysInfoData& s = pGame->sysInfo;
    msgSpeed = usableMsgSpeed(s.msgSpeed); // the same speed the talk windows take
    bgmVolume = std::clamp<int>(s.bgmVolume, kVolumeMin, kVolumeMax);
    seVolume = std::clamp<int>(s.seVolume, kVolumeMin, kVolumeMax);
}

void GOption::setSetting()
{
    SysInfoData& s = pGame->sysInfo;
    s.msgSpeed = static_cast<std::int16_t>(msgSpeed);
    s.bgmVolume = static_cast<std::int16_t>(bgmVolume);
    s.seVolume = static_cast<std::int16_t>(seVolume);
    if (pSound) {
        pSound->setBgmVolume(bgmVolume);
        pSound->setSeVolume(seVolume);
    }
}

void GOption::loadImage()
{
    loadOrReload(parts01, "GRP\\OptionParts01.kds");
    loadOrReload(parts02, "GRP\\OptionParts02.kds");
    loadOrReload(parts03, "GRP\\OptionParts03.kds");
}

void GOption::initButton()
{
    setButton(&closeButton, parts01, 104, true);
    closeButton.vertical = 1; // its state pictures are stacked downwards
    for (int i = 0; i < ARROW_NUM; ++i) setButton(&arrowButton[i], parts02, 105 + i, true);
    for (GButton* b : {&closeButton, &arrowButton[0], &arrowButton[1], &arrowButton[2], &arrowButton[3],
                       &arrowButton[4], &arrowButton[5]}) {
        b->offsetX = b->offsetY = 0;
        b->setState(BTN_NORMAL);
    }
    setButtonState();
}

void GOption::setButtonState()
{
    // Entry i pairs an arrow with its value and the limit it moves towards. With bgmVolume at 9,
    // BGM_UP meets kVolumeMax and goes inactive while BGM_DOWN stays usable.
    const int values[ARROW_NUM] = {msgSpeed, msgSpeed, bgmVolume, bgmVolume, seVolume, seVolume};
    const int limits[ARROW_NUM] = {kSpeedMin, kSpeedMax, kVolumeMin, kVolumeMax, kVolumeMin, kVolumeMax};
    for (int i = 0; i < ARROW_NUM; ++i) {
        GButton& b = arrowButton[i];
        if (values[i] == limits[i])
            b.setState(BTN_INACTIVE);
        else if (b.getState() == BTN_CLICKED)
            b.setState(BTN_HOVER);
        else
            b.setState(BTN_NORMAL);
    }
}

void GOption::procButton(int arrow)
{
    std::int32_t* values[3] = {&msgSpeed, &bgmVolume, &seVolume};
    const int lows[3] = {kSpeedMin, kVolumeMin, kVolumeMin}, highs[3] = {kSpeedMax, kVolumeMax, kVolumeMax};
    if (arrow < 0 || arrow >= ARROW_NUM) return;
    // Even arrows lower and odd ones raise: arrow 3 gives row 1 and up, so it adds 1 to bgmVolume.
    const int row = arrow / 2;
    const bool up = arrow % 2 == 1;
    std::int32_t& v = *values[row];
    // At the limit nothing changes, so a value never leaves its range even if an inactive arrow
    // reports a click.
    if (up ? v >= highs[row] : v <= lows[row]) return;
    v += up ? 1 : -1;
    // The other arrow of the pair can be used again.
    arrowButton[up ? arrow - 1 : arrow + 1].setState(BTN_NORMAL);
}

void GOption::writeSettings(const char* failureText)
{
    if (!pGame->writeSysInfo(pGame->sysInfo)) plat::showMessageBox(pGame->hwnd, failureText, "Error");
}

void GOption::calc()
{
    // In the main game the main scene has taken the input snapshot.
    const bool overlay = pGame->sceneNo == SCENE_STRATEGY;
    if (!overlay) getInput();
    if (pGame->sizeChanged) {
        ox = (pGame->clientW - 800) / 2;
        oy = (pGame->clientH - 528) / 2;
        closeButton.offsetX = ox;
        closeButton.offsetY = oy;
        for (GButton& b : arrowButton) {
            b.offsetX = ox;
            b.offsetY = oy;
        }
    }
    // A click is the release of the left button: held in the last snapshot, up in this one.
    const bool click = prevLButton && !lButton;
    const bool moved = mouseMove != 0;

    // Served one update after the click, so the arrow keeps its clicked picture for the frame in
    // between.
    if (changed) {
        setButtonState();
        changed = 0;
    }

    // The close request of scene 3 (the main scene serves its own).
    int answer = -1;
    if (!overlay && calcCloseRequest(&answer)) {
        // Quitting keeps the settings as they stand on the screen.
        if (answer == 0) {
            setSetting();
            writeSettings("【ErrorCode 702A】システム情報ファイルの保存に失敗しました！"_sj);
        }
        // The other answer leaves the settings unsaved and clears only the menu mode.
        if (answer == 1) gameState.menuMode = 0;
        return;
    }

    // Closing, by the button or Enter, changed or not.
    if ((closeButton.calc(mouseX, mouseY, moved, click) && click) || keyEnter) {
        playSe01();
        // The new values and volumes apply even when the write below fails; the player then gets
        // the message box, and the screen closes all the same.
        setSetting();
        if (overlay)
            gameState.menuMode = 0;
        else
            pGame->reqSceneNo = pGame->prevSceneNo;
        writeSettings("【ErrorCode 702】システム情報ファイルの保存に失敗しました！"_sj);
        return;
    }

    for (int i = 0; i < ARROW_NUM; ++i) {
        if (arrowButton[i].calc(mouseX, mouseY, moved, click) && click) {
            procButton(i);
            changed = 1;
            // One arrow is served per update; the arrows after it are not looked at until the next
            // one.
            break;
        }
    }
}

void GOption::drawPanel()
{
    drawScreenPanel(parts01, ox, oy);
    for (const RowPlace& row : kRows) {
        drawPart(parts02, ox + 376, oy + row.y, 0, row.frameSrcY, 248, 48);
        drawPart(parts02, ox + 48, oy + row.y + 4, 0, row.labelSrcY, 176, 40);
        drawPart(parts03, ox + 48, oy + row.y + 48, 0, row.descSrcY, 512, 32);
        drawPart(parts03, ox + 560, oy + row.y + 48, 0, row.descSrcY + 32, 192, 32);
    }
}

void GOption::drawGauge()
{
    // A level is drawn as that many segments side by side: a volume of 3 puts them at x 392, 416
    // and 440 from the screen's left edge, and 0 draws none.
    const int levels[3] = {msgSpeed, bgmVolume, seVolume};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < levels[r]; ++i)
            drawPart(parts02, ox + 392 + kRows[r].segW * i, oy + kRows[r].y + 8, 0, kRows[r].segSrcY, kRows[r].segW,
                     32);
}

void GOption::draw()
{
    if (!beginScreenFrame()) return;
    drawPanel();
    drawGauge();
    closeButton.draw(true);
    for (GButton& b : arrowButton) b.draw(true);
    if (closeQuestionOpen()) GMessageBox::draw();
    endScreenFrame();
}
