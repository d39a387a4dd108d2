/*
 * Lays out, polls and draws a dialog whose whole state sits in static members. open() resets
 * everything through close(), fills in text, kind, row count and buttons, then lets place() centre
 * the result. The caller passes each frame's input to calc() until the answer is not -1, and calls
 * draw() inside an open sprite batch. A box with buttons closes itself when answered, so its text
 * and position are already gone when the caller sees the result.
 */
#include "ui/GMessageBox.h"

#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"
#include "ui/UiContext.h"

#include <cstring>

std::int32_t GMessageBox::boxX = -1;
std::int32_t GMessageBox::boxY = -1;
char GMessageBox::lines[3][kLineBytes + 1] = {};
// A closed box also has kind 0, the value of MSGBOX_TWO_BUTTONS, so kind cannot tell whether a box
// is open; the position (isOpen) and rows can.
std::int32_t GMessageBox::kind = 0;
std::int32_t GMessageBox::rows = 0;
GButton GMessageBox::firstButton;
GButton GMessageBox::secondButton;

namespace {

// One piece of the frame: position relative to the box, size, source in the sheet.
struct Tile {
    std::int16_t x, y, w, h, srcX, srcY, scale, reserved;
};
// The top row joins without gaps: 32 + 5 x 32 = 192 for the centre, 192 + 64 = 256, 256 + 5 x 32 =
// 416 for the corner, and 416 + 32 = kWidth. These places depend on the repeat counts in draw().
constexpr Tile kTopLeft{0, 0, 32, 32, 0, 0, 100, 0};
constexpr Tile kTopEdge{32, 0, 32, 32, 32, 0, 100, 0};
constexpr Tile kTopCentre{192, 0, 64, 32, 64, 0, 100, 0};
constexpr Tile kTopEdge2{256, 0, 32, 32, 32, 0, 100, 0};
constexpr Tile kTopRight{416, 0, 32, 32, 128, 0, 100, 0};
constexpr Tile kLeftEdge{0, 32, 32, 32, 160, 0, 100, 0};
constexpr Tile kFill{32, 32, 32, 32, 192, 0, 100, 0};
constexpr Tile kRightEdge{416, 32, 32, 32, 224, 0, 100, 0};
constexpr Tile kBottomLeft{0, 128, 32, 32, 256, 0, 100, 0};
constexpr Tile kBottomEdge{32, 128, 32, 32, 288, 0, 100, 0};
constexpr Tile kBottomCentre{192, 128, 64, 32, 320, 0, 100, 0};
constexpr Tile kBottomEdge2{256, 128, 32, 32, 288, 0, 100, 0};
constexpr Tile kBottomRight{416, 128, 32, 32, 384, 0, 100, 0};

// Draws `count` copies of a tile side by side, `dy` lower than its place.
void drawTiles(GSprite* sheet, const Tile& t, int count, int boxX, int boxY, int dy)
{
    for (int i = 0; i < count; ++i)
        sheet->draw(float(boxX + t.x + i * t.w), float(boxY + t.y + dy), t.srcX, t.srcY, t.w, t.h);
}

} // namespace

// Needs kind and rows set beforehand. In a 640 x 480 client a five-row box lands at ((640 - 448) /
// 2, (480 - 160) / 2) = (96, 160).
void GMessageBox::place()
{
    boxX = (uiClientW() - kWidth) / 2;
    boxY = (uiClientH() - rows * kTile) / 2;
    if (kind == MSGBOX_NO_BUTTON) return;
    firstButton.offsetX = secondButton.offsetX = boxX;
    firstButton.offsetY = secondButton.offsetY = boxY;
}

void GMessageBox::open(const char* line1, const char* line2, const char* line3, int k)
{
    // Wipes the old lines, so a null argument leaves its row empty. It must come before the
    // assignments below because it zeroes kind and rows, and the arguments must not point into
    // lines.
    close();
    kind = k;
    const char* given[3] = {line1, line2, line3};
    // Each line is cut to its 30 bytes on a character boundary.
    for (int i = 0; i < 3; ++i)
        if (given[i]) plat::sjisCopy(lines[i], sizeof lines[i], given[i], kLineBytes);
    rows = kind == MSGBOX_NO_BUTTON ? 4 : 5;
    GSprite* sheet = uiDialogSheet();
    switch (kind) {
    case MSGBOX_TWO_BUTTONS:
        GSceneBase::setButton(&firstButton, sheet, 12, true);
        GSceneBase::setButton(&secondButton, sheet, 13, true);
        break;
    case MSGBOX_TWO_BUTTONS_ALT:
        // The second button is enabled too: a confirmation must be answerable with the mouse.
        GSceneBase::setButton(&firstButton, sheet, 14, true);
        GSceneBase::setButton(&secondButton, sheet, 15, true);
        break;
    case MSGBOX_ONE_BUTTON:
        GSceneBase::setButton(&firstButton, sheet, 16, true);
        break;
    default:
        break;
    }
    // Comes after setButton(), so nothing its init() call does can undo the offsets.
    place();
    if (kind == MSGBOX_NO_BUTTON) return;
    firstButton.setState(BTN_NORMAL);
    // With one button, the second keeps the hidden state close() gave it.
    if (kind != MSGBOX_ONE_BUTTON) secondButton.setState(BTN_NORMAL);
}

void GMessageBox::close()
{
    boxX = boxY = -1;
    std::memset(lines, 0, sizeof lines);
    kind = 0;
    rows = 0;
    GSprite* sheet = uiDialogSheet();
    GSceneBase::setButton(&firstButton, sheet, 12, false);
    GSceneBase::setButton(&secondButton, sheet, 13, false);
    for (GButton* b : {&firstButton, &secondButton}) {
        // setButton() has just set the visible flag, so it is this state that hides the button.
        b->setState(BTN_HIDDEN);
        b->offsetX = b->offsetY = 0;
    }
}

int GMessageBox::calc(bool click)
{
    GMessageBoxInput in;
    in.mouseX = GSceneBase::mouseX;
    in.mouseY = GSceneBase::mouseY;
    in.mouseMove = GSceneBase::mouseMove != 0;
    in.click = click;
    in.keyEnter = GSceneBase::keyEnter != 0;
    in.keyEsc = GSceneBase::keyEsc != 0;
    return calc(in);
}

int GMessageBox::calc(const GMessageBoxInput& in)
{
    // Keep an open box centred while the client size differs.
    if (uiSizeChanged() && rows > 0) {
        place();
        if (kind != MSGBOX_NO_BUTTON) {
            firstButton.setState(BTN_NORMAL);
            if (kind != MSGBOX_ONE_BUTTON) secondButton.setState(BTN_NORMAL);
        }
    }
    switch (kind) {
    case MSGBOX_TWO_BUTTONS:
    case MSGBOX_TWO_BUTTONS_ALT:
        // The button's calc() is true for mere hovering, hence the extra click test. It runs
        // before the key test, so the button gets its input even on an Enter frame. Enter wins
        // over Escape when both are down.
        if ((firstButton.calc(in.mouseX, in.mouseY, in.mouseMove, in.click) && in.click) || in.keyEnter) {
            close();
            GSceneBase::playSe01();
            return 0;
        }
        if ((secondButton.calc(in.mouseX, in.mouseY, in.mouseMove, in.click) && in.click) || in.keyEsc) {
            close();
            GSceneBase::playSe02();
            return 1;
        }
        break;
    case MSGBOX_ONE_BUTTON:
        // Escape gives no answer here.
        if ((firstButton.calc(in.mouseX, in.mouseY, in.mouseMove, in.click) && in.click) || in.keyEnter) {
            close();
            GSceneBase::playSe01();
            return 0;
        }
        break;
    case MSGBOX_NO_BUTTON:
        // The box stays open, so each later click answers 0 again until the caller closes it, as
        // answerBoxWithoutButtons() does.
        if (in.click || in.keyEnter) return 0;
        break;
    default:
        break;
    }
    return -1;
}

void GMessageBox::draw()
{
    if (boxX < 0 || boxY < 0) return;
    GSprite* sheet = uiDialogSheet();
    if (sheet) {
        // The bottom row sits right under the middle rows (32 pixels higher for kind 4).
        const int bottom = (rows - 1) * kTile - kBottomLeft.y;
        drawTiles(sheet, kTopLeft, 1, boxX, boxY, 0);
        drawTiles(sheet, kTopEdge, 5, boxX, boxY, 0);
        drawTiles(sheet, kTopCentre, 1, boxX, boxY, 0);
        drawTiles(sheet, kTopEdge2, 5, boxX, boxY, 0);
        drawTiles(sheet, kTopRight, 1, boxX, boxY, 0);
        // Top and bottom are drawn separately, leaving three middle rows of five, or two of four.
        for (int r = 0; r < rows - 2; ++r) {
            drawTiles(sheet, kLeftEdge, 1, boxX, boxY, r * kTile);
            drawTiles(sheet, kFill, 12, boxX, boxY, r * kTile);
            drawTiles(sheet, kRightEdge, 1, boxX, boxY, r * kTile);
        }
        drawTiles(sheet, kBottomLeft, 1, boxX, boxY, bottom);
        drawTiles(sheet, kBottomEdge, 5, boxX, boxY, bottom);
        drawTiles(sheet, kBottomCentre, 1, boxX, boxY, bottom);
        drawTiles(sheet, kBottomEdge2, 5, boxX, boxY, bottom);
        drawTiles(sheet, kBottomRight, 1, boxX, boxY, bottom);
    }
    if (kind != MSGBOX_NO_BUTTON) {
        // Forced, because the frame was just painted over the buttons and a button that is not
        // dirty would otherwise be skipped.
        firstButton.draw(true);
        if (kind != MSGBOX_ONE_BUTTON) secondButton.draw(true);
    }
    if (!pGraphics) return;
    // Text is drawn outside the sprite batch; the caller's batch is reopened afterwards.
    pGraphics->endSprite();
    for (int i = 0; i < 3; ++i)
        if (lines[i][0])
            pGraphics->drawText(boxX + 29, boxY + 20 + 28 * i, lines[i], GTEXT_LEFT, kTextSize, 253, 198, 137);
    pGraphics->beginSprite();
}
