/*
 * Shows the save slots page by page and writes the running game to the one chosen. init reads the
 * summaries of all slots, makeSlotText renders the current page's texts into a canvas, and draw
 * only puts strips and pictures together. calc is a state machine: choosing, the overwrite
 * question, a failure message and the fade to the start menu. Slots count from 0 across the pages,
 * while their files count from 1. A clicked panel goes to procSlot, which a derived screen can
 * override to keep everything but the action.
 */
#include "frontend/GSaveMenu.h"

#include <algorithm>
#include <cstdio>

#include "app/GGame.h"
#include "data/GameState.h"
#include "frontend/ScreenParts.h"
#include "gfx/GSprite.h"
#include "gfx/GTextCanvas.h"
#include "platform/Font.h"
#include "platform/SjLiteral.h"
#include "ui/GMessageBox.h"

namespace {

// The panels: top-left of panel k at (kPanelX + kPanelStep * k, kPanelY).
constexpr int kPanelX = 4, kPanelStep = 160, kPanelY = 48;
constexpr int kPanelW = 154, kPanelH = 424, kDimH = 420;
// Canvas rows of the text lines: 512 x 20 at row 100k + 20j.
constexpr int kCanvasSide = 512, kCanvasPanelRows = 100, kCanvasLineRows = 20;

// Where the five lines lie in a panel, and their turn (90: written downwards).
struct LinePlace {
    int x, y;
    float angle;
};
constexpr LinePlace kLinePlace[GSaveMenu::kLineNum] = {
    {108, 32, 90}, {84, 86, 90}, {60, 102, 90}, {60, 208, 90}, {12, 405, 0}};
// Text colours as 0x00BBGGRR: the ink of lines 0..3 and the cream of line 4.
constexpr std::uint32_t kInkColour = 0x000B1D36;   // (54, 29, 11)
constexpr std::uint32_t kCreamColour = 0x00D7F1FC; // (252, 241, 215)

// Takes the pointer by reference and nulls it, so release can run twice and a later load sees that
// nothing is held.
template <class T> void drop(T*& p)
{
    delete p;
    p = nullptr;
}

} // namespace

GSaveMenu::GSaveMenu(GGame* game) : GSceneBase(game) {}

GSaveMenu::~GSaveMenu() { release(); }

void GSaveMenu::release()
{
    for (GSprite*& face : faces) drop(face);
    drop(textCanvas);
    drop(partsPicture);
    drop(stampPicture);
    drop(slotPicture);
    drop(noSelectPicture);
    drop(slotFramePicture);
    minchoFont.reset();
    gothicFont.reset();
}

// ---- entry

void GSaveMenu::init()
{
    // page is not reset here, so a screen object that is opened again shows the page it was left
    // on.
    pageChanged = 0;
    loadingShown = 0;
    fadeCount = 0;
    state = STATE_CHOOSE;
    pendingSlot = -1;
    initFont();
    loadImage();
    initButton();
    // The order counts: makeSlotText needs the summaries, the fonts and canvas made above, and the
    // strips from initSlotRect, which also blanks the panels and would wipe their occupied marks
    // if it ran later.
    loadSaveHeaderAll();
    initSlotRect();
    makeSlotText();
    if (pGame->countryTable) pGame->getMapLordSprite();
    // Over the map the first frame is drawn before this screen's update runs:
    // it is placed now, or a larger window would show it once in its corner.
    placeScreen();
}

void GSaveMenu::placeScreen()
{
    // The 800 x 528 screen centred in the client area.
    originX = (pGame->clientW - 800) / 2;
    originY = (pGame->clientH - 528) / 2;
    for (GButton* b : {&pageBackButton, &pageForwardButton, &closeButton}) {
        b->offsetX = originX;
        b->offsetY = originY;
    }
    initSlotPos();
}

void GSaveMenu::initFont()
{
    // Windows turns the glyphs of a face whose name starts with "@" on their side, so a line
    // rendered level and then rotated by 90 degrees reads downwards with upright characters.
    if (!minchoFont) minchoFont = plat::Font::create("@ＭＳ 明朝"_sj, 16, 700);
    if (!gothicFont) gothicFont = plat::Font::create("ＭＳ ゴシック"_sj, 16, 600);
}

void GSaveMenu::loadImage() { loadImages("GRP\\SaveParts.kds"); }

void GSaveMenu::loadImages(const char* partsFile)
{
    loadOrReload(partsPicture, partsFile);
    loadOrReload(stampPicture, "GRP\\SaveHistoryStamp.kds");
    loadOrReload(slotPicture, "GRP\\SaveSlot.kds");
    loadOrReload(noSelectPicture, "GRP\\NoSelectSaveSlot.kds");
    loadOrReload(slotFramePicture, "GRP\\SaveSlotFrame.kds");
    if (!textCanvas) textCanvas = new GTextCanvas(pGame, kCanvasSide, kCanvasSide);
}

void GSaveMenu::initButton()
{
    setButton(&pageBackButton, partsPicture, 101, true);
    setButton(&pageForwardButton, partsPicture, 102, true);
    setButton(&closeButton, partsPicture, 103, true);
    updatePageButton();
}

void GSaveMenu::updatePageButton()
{
    // calc takes a clicked state as a page turn, so it must not linger after the turn has been
    // made.
    for (GButton* b : {&pageBackButton, &pageForwardButton})
        if (b->getState() == BTN_CLICKED) b->setState(BTN_NORMAL);
}

void GSaveMenu::initSlotRect()
{
    for (int k = 0; k < kPanelNum; ++k) {
        panel[k] = SlotPanel{};
        for (int j = 0; j < kLineNum; ++j) {
            const int top = kCanvasPanelRows * k + kCanvasLineRows * j;
            panel[k].textRect[j] = GRect{0, top, kCanvasSide, top + kCanvasLineRows};
        }
    }
    initSlotPos();
}

void GSaveMenu::initSlotPos()
{
    for (int k = 0; k < kPanelNum; ++k) {
        std::int32_t* r = panel[k].rect;
        // Screen coordinates with the origin included, used for the hover test. With origin 0,
        // panel 1 spans x 164 to 318.
        r[0] = kPanelX + kPanelStep * k + originX;
        r[1] = kPanelY + originY;
        r[2] = kPanelX + kPanelStep * k + kPanelW + originX;
        r[3] = kPanelY + kPanelH + originY;
    }
}

bool GSaveMenu::chkSlotHover(int x, int y, int k) const
{
    if (k < 0 || k >= kPanelNum) return false;
    const std::int32_t* r = panel[k].rect;
    // Both edges count as inside. Panels are 154 wide but 160 apart, so the mouse is never over
    // two at once.
    return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
}

// ---- summaries and panel texts

void GSaveMenu::loadSaveHeaderAll()
{
    for (int i = 0; i < kSaveSlotNum; ++i) loadSaveHeader(i);
}

void GSaveMenu::loadSaveHeader(int slot)
{
    if (slot < 0 || slot >= kSaveSlotNum) return;
    std::string path;
    makeSaveFilePath(slot + 1, path);
    readSaveSummary(path, summary[slot]);
}

// Years and amounts are written digit by digit without leading zeros: 1560 becomes 一五六〇 and 105
// becomes 一〇五. Months use the ten sign: 10 is 十 and 12 is 十二. A year of 0 gives 〇, but a month or
// amount of 0 gives an empty text. Values outside the clamped range are cut to its ends, and
// another type leaves the text empty.
void GSaveMenu::makeKanjiNumber(std::string& out, int number, int type)
{
    static const char* const kDigit[10] = {"〇"_sj, "一"_sj, "二"_sj, "三"_sj, "四"_sj,
                                           "五"_sj, "六"_sj, "七"_sj, "八"_sj, "九"_sj};
    out.clear();
    bool written = false;
    // A digit in its place: once one has been written, or when above 0 (or always).
    auto put = [&](int d, bool always) {
        if (written || d > 0 || always) {
            out += kDigit[d];
            written = true;
        }
    };
    switch (type) {
    case kKanjiYear: {
        const int n = std::clamp(number, 0, 9999);
        put(n / 1000, false);
        put(n / 100 % 10, false);
        put(n / 10 % 10, false);
        put(n % 10, true);
        break;
    }
    case kKanjiMonth: {
        const int n = std::clamp(number, 0, 99);
        if (n / 10 > 0) out += "十"_sj;
        if (n % 10 > 0) out += kDigit[n % 10];
        break;
    }
    case kKanjiAmount: {
        const int n = std::clamp(number, 0, 999);
        put(n / 100, false);
        put(n / 10 % 10, false);
        put(n % 10, false);
        break;
    }
    default:
        break;
    }
}

void GSaveMenu::makeSlotText()
{
    for (int k = 0; k < kPanelNum; ++k) {
        SlotPanel& p = panel[k];
        const int slot = page * kPanelNum + k;
        if (!slotOccupied(slot)) {
            // The old face and strips of an empty slot stay loaded; draw skips them because
            // occupied is 0.
            p.occupied = 0;
            continue;
        }
        const SaveSummaryData& s = summary[slot];
        std::string lines[kLineNum];
        lines[0] = std::string(pGame->getSysScenarioData(s.nowScenarioNo).titleText());
        std::string year, month;
        makeKanjiNumber(year, s.nowYear, kKanjiYear);
        makeKanjiNumber(month, s.nowMonth, kKanjiMonth);
        const char* third = s.turnInMonth == 0 ? "上旬"_sj : s.turnInMonth == 1 ? "中旬"_sj : "下旬"_sj;
        lines[1] = year + "年 "_sj + month + "月 "_sj + third;
        lines[2] = std::string(s.familyName) + s.givenName;
        makeKanjiNumber(lines[3], s.playerShareTotal, kKanjiAmount);
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%04d.%02d.%02d %02d:%02d", s.saveTime[0], s.saveTime[1], s.saveTime[2],
                      s.saveTime[3], s.saveTime[4]);
        lines[4] = stamp;
        // Text is rendered only when the page or a slot changes, not per frame. The strips belong
        // to panels, not slots, so each page turn has to render them again.
        if (textCanvas) {
            for (int j = 0; j < kLineNum; ++j) {
                const GRect& r = p.textRect[j];
                const bool vertical = j < 4;
                textCanvas->drawGdiText(lines[j].c_str(), vertical ? minchoFont.get() : gothicFont.get(),
                                        vertical ? kInkColour : kCreamColour, r.left, r.top, r.right, r.bottom,
                                        !vertical);
            }
        }
        char face[48];
        std::snprintf(face, sizeof face, "GRP\\GFace\\geneFace%04d.kds", s.pictureNo);
        loadOrReload(faces[k], face);
        p.occupied = 1;
        // The stamp marks a save whose game has already reached an ending.
        p.stampShown = s.endingFileNo > 0 ? 1 : 0;
    }
}

// ---- the frame

void GSaveMenu::calc()
{
    // In the main game the main scene has taken the input snapshot: a second
    // one would lose the click.
    const bool overlay = pGame->sceneNo == SCENE_STRATEGY;
    if (!overlay) getInput();

    // Done on every update, before any hit test, so a resized window is followed at once.
    placeScreen();
    if (pageChanged) {
        updatePageButton();
        pageChanged = 0;
    }
    const bool click = prevLButton && !lButton;
    const bool moved = mouseMove != 0;

    // The close request of scenes 1..3 (the main scene serves its own). It
    // waits while the overwrite question or a failure is being answered.
    int answer = -1;
    if (!overlay && state != STATE_OVERWRITE && state != STATE_FAILED && calcCloseRequest(&answer)) {
        if (answer == 1) gameState.menuMode = 0;
        return;
    }

    bool turned = false;
    int chosen = -1;
    switch (state) {
    case STATE_FADE_IN:
        if (--fadeCount <= 1) state = STATE_CHOOSE;
        break;
    case STATE_CHOOSE:
        pageBackButton.calc(mouseX, mouseY, moved, click);
        pageForwardButton.calc(mouseX, mouseY, moved, click);
        closeButton.calc(mouseX, mouseY, moved, click);
        if (pageBackButton.getState() == BTN_CLICKED) {
            // Pages wrap round: back from page 0 leads to the last page, forward from the last to
            // page 0.
            page = page == 0 ? kPageNum - 1 : page - 1;
            pageChanged = 1;
            turned = true;
        } else if (pageForwardButton.getState() == BTN_CLICKED) {
            page = page == kPageNum - 1 ? 0 : page + 1;
            pageChanged = 1;
            turned = true;
        } else if (closeButton.getState() == BTN_CLICKED || keyEsc) {
            playSe01();
            if (overlay)
                gameState.menuMode = 0;
            else if (pGame->sceneNo == SCENE_LOAD)
                pGame->reqSceneNo = SCENE_START_MENU;
            else {
                state = STATE_FADE_OUT;
                fadeCount = 0;
            }
        } else {
            // Panels are tested only when no button was clicked, and only in this state. The
            // chosen panel therefore stays lit while a question or failure message is open.
            for (int k = 0; k < kPanelNum; ++k) {
                panel[k].hovered = chkSlotHover(mouseX, mouseY, k) ? 1 : 0;
                if (panel[k].hovered && click) chosen = page * kPanelNum + k;
            }
        }
        break;
    case STATE_OVERWRITE: {
        const int answer = GMessageBox::calc(click);
        if (answer >= 0) {
            const int slot = pendingSlot;
            // State and slot are reset before saving, since a failed save sets STATE_FAILED, which
            // a later reset would overwrite and so hide the message.
            state = STATE_CHOOSE;
            pendingSlot = -1;
            if (answer == 0) saveSlot(slot);
        }
        break;
    }
    case STATE_FADE_OUT:
        // Counting from 0, the 60th update of the fade asks for the start menu.
        if (++fadeCount > 59) pGame->reqSceneNo = SCENE_START_MENU;
        break;
    case STATE_FAILED:
        if (GMessageBox::calc(click) >= 0) state = STATE_CHOOSE;
        break;
    default:
        break;
    }

    // At most one of these runs per update, as a page turn and a chosen panel come from different
    // branches above.
    if (turned) makeSlotText();
    if (chosen >= 0) procSlot(chosen);
}

void GSaveMenu::procSlot(int slot)
{
    // An empty slot is saved to at once. An occupied one is only remembered in pendingSlot until
    // calc receives the answer.
    if (!slotOccupied(slot)) {
        saveSlot(slot);
        return;
    }
    GMessageBox::open("選択した場所に"_sj, "データが存在します。"_sj, "上書きしてよろしいですか？"_sj,
                      MSGBOX_TWO_BUTTONS);
    pendingSlot = slot;
    state = STATE_OVERWRITE;
}

void GSaveMenu::saveSlot(int slot)
{
    std::string path;
    makeSaveFilePath(slot + 1, path);
    const bool ok = writeSaveFile(path);
    // The panel shows what the file holds now.
    loadSaveHeader(slot);
    makeSlotText();
    if (!ok) showFailure("書き込みに失敗しました。"_sj);
}

void GSaveMenu::showFailure(const char* line2)
{
    GMessageBox::open("セーブデータの"_sj, line2, nullptr, MSGBOX_ONE_BUTTON);
    // calc returns to choosing once the message is answered, so the player can try again or pick
    // another slot.
    state = STATE_FAILED;
}

void GSaveMenu::draw()
{
    if (!beginScreenFrame()) return;

    // Panels are built from back to front: the slot picture, its contents, then the dimming
    // picture over every panel the mouse is not on.
    const int ox = originX, oy = originY;
    drawScreenPanel(partsPicture, ox, oy);
    drawNumber2(4, ox + 656, oy + 8, kPageNum - 1, true);
    drawNumber2(4, ox + 720, oy + 8, page, true);
    pageBackButton.draw(true);
    pageForwardButton.draw(true);
    closeButton.draw(true);

    GSprite* lordSheet = pGame->countryTable ? pGame->getLoadedMapLordSprite() : nullptr;
    for (int k = 0; k < kPanelNum; ++k) {
        const SlotPanel& p = panel[k];
        const int px = ox + kPanelX + kPanelStep * k, py = oy + kPanelY;
        const SaveSummaryData& s = summary[page * kPanelNum + k];
        auto line = [&](int j) {
            if (textCanvas)
                textCanvas->draw(float(px + kLinePlace[j].x), float(py + kLinePlace[j].y), &p.textRect[j],
                                 kLinePlace[j].angle);
        };
        drawPart(slotPicture, px, py, 0, 0, kPanelW, kPanelH);
        if (p.occupied) {
            if (p.stampShown) drawPart(stampPicture, px + 32, py + 8, 0, 0, 52, 96);
            for (int j = 0; j <= 2; ++j) line(j);
            drawPart(slotFramePicture, px + 40, py + 184, 0, 0, 24, 24);
            // The lord sheet has badges for houses 1..16 only.
            if (s.playerBossNo >= 1 && s.playerBossNo <= 16)
                drawPart(lordSheet, px + 44, py + 184, 16 * s.playerBossNo, 64, 16, 24);
            line(3);
            line(4);
            if (s.noFace != 1) drawPart(faces[k], px + 12, py + 274, 0, 0, 128, 128);
        }
        if (!p.hovered) drawPart(noSelectPicture, px, py, 0, 0, kPanelW, kDimH);
    }

    // Centred on the screen: (400, 264) is the middle of 800 x 528, and 224 and 80 are half the
    // picture's size.
    if (loadingShown) drawPart(pGame->getPicture("GRP\\Loadmess01.kds"), ox + 400 - 224, oy + 264 - 80, 0, 0, 448, 160);
    // The fade covers the whole screen, and the message box comes last so that nothing hides it.
    if (state == STATE_FADE_IN || state == STATE_FADE_OUT) drawFadeOverlay();
    if (state == STATE_OVERWRITE || state == STATE_FAILED || closeQuestionOpen()) GMessageBox::draw();
    endScreenFrame();
}

// ---- the save files

void GSaveMenu::makeSaveFilePath(int slotNo, std::string& out) { out = saveFilePath(slotNo); }

bool GSaveMenu::writeSaveFile(const std::string& path) { return writeSaveGame(path); }

bool GSaveMenu::readSaveFile(const std::string& path) { return readSaveGame(path); }
