/*
 * Helpers for map commands that place and draw country squares and run message boxes through an
 * open flag owned by the caller. Opening a box sets the flag, and polling answerQuestion or
 * noticeClosed clears it once the box is answered.
 */
#include "military/MapCommand.h"

#include <cstdio>

#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

namespace mapcommand {

int player() { return gameState.playerBossNo; }

std::string format1(const char* format, const std::string& a)
{
    // Longer results are cut to 127 characters plus the terminator.
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a.c_str());
    return buf;
}

std::string countryName(int countryNo) { return fieldString(pGame->getCountryData(countryNo).name); }

bool squareOnScreen(const CountryPictData& p, int& x, int& y)
{
    // Returns before x and y are written, so callers must not read them after this false.
    if (p.countryNo <= 0) return false;
    x = p.zoomPos[0] - gameState.mapScrollX;
    y = p.zoomPos[1] - gameState.mapScrollY;
    const int side = p.zoomPos[2];
    // Partly visible squares count: with side 40, x = -39 passes but x = -40 fails.
    return x < uiClientW() && y < uiClientH() && x + side > 0 && y + side > 0;
}

void drawSquare(GSprite* picture, int x, int y, const CountryPictData& p)
{
    if (picture) picture->draw(float(x), float(y), 0, 0, p.zoomPos[2], p.zoomPos[2]);
}

void openQuestion(std::uint8_t& open, const char* a, const char* b, const char* c)
{
    GMessageBox::open(a, b, c, MSGBOX_TWO_BUTTONS);
    open = 1;
}

void openNotice(std::uint8_t& open, const char* a, const char* b, const char* c)
{
    GMessageBox::open(a, b, c, MSGBOX_NO_BUTTON);
    open = 1;
}

int answerQuestion(std::uint8_t& open, bool click)
{
    const int a = GMessageBox::calc(click);
    // Zero is an answer too; only negative values keep the flag set.
    if (a >= 0) open = 0;
    return a;
}

bool noticeClosed(std::uint8_t& open, bool click)
{
    if (GSceneBase::answerBoxWithoutButtons(click) != 0) return false;
    open = 0;
    return true;
}

void drawTalkApart()
{
    if (!pGraphics) return;
    // Must be called with scene and sprite batch open; both are closed around drawTalk, then
    // reopened so the caller can keep drawing.
    pGraphics->endSprite();
    pGraphics->endScene();
    pGame->drawTalk();
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();
}

} // namespace mapcommand
