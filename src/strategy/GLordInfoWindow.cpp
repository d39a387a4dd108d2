#include "strategy/GLordInfoWindow.h"

#include <cstdio>

#include "app/GGame.h"
#include "data/BushidanData.h"
#include "data/GameState.h"
#include "frontend/GTouryouSelect.h"
#include "gfx/GSprite.h"
#include "strategy/GBushidanList.h"
#include "strategy/OverviewMap.h"
#include "ui/DrawHelpers.h"
#include "ui/LoadOrReload.h"

namespace {

// The caption strip of the window, in "GRP\Selectmessage.kds".
constexpr int kCaptionSrcY = 192;

} // namespace

GLordInfoWindow::GLordInfoWindow(GGame* game) : GSceneBase(game) { closed = 0; }

GLordInfoWindow::~GLordInfoWindow()
{
    releaseImages();
    closeButton.release();
    listButton.release();
}

void GLordInfoWindow::releaseImages()
{
    delete touryouPicture;
    touryouPicture = nullptr;
}

void GLordInfoWindow::init()
{
    GSprite* sheet = drawHelperPicture("GRP\\DialogWin.kds");
    setButton(&closeButton, sheet, kCloseButtonLayout, true);
    setButton(&listButton, sheet, kListButtonLayout, true);
    closeButton.state = listButton.state = BTN_NORMAL;
    followDialogOrigin({&closeButton, &listButton});
    hoveredCountryNo = hoveredTouryouNo = 0;
    closed = 0;
    pickedTouryouNo = gameState.playerBossNo;
    state = 1;
}

void GLordInfoWindow::calc(bool click)
{
    followDialogOrigin({&closeButton, &listButton});
    if (state == 1) {
        calcTouryouSelect(click);
    } else if (state == 2) {
        if (GBushidanList::calc(click)) state = 1;
    }
}

void GLordInfoWindow::calcTouryouSelect(bool click)
{
    // The first province under the pointer that some house head holds; the
    // unheld are passed over, so one behind them can answer.
    hoveredTouryouNo = 0;
    hoveredCountryNo = pickOverviewCountry(dialogX, dialogY, [this](int no) {
        const int h = GTouryouSelect::getCountryTouryou(no);
        if (h <= 0) return false;
        hoveredTouryouNo = h;
        return true;
    });
    if (click && hoveredTouryouNo > 0) pickedTouryouNo = hoveredTouryouNo;

    // Closing and opening the list are both examined in the frame.
    const bool onClose = closeButton.calc(mouseX, mouseY, mouseMove != 0, click);
    if ((onClose && click) || keyEsc) {
        playSe01();
        closed = 1;
    }
    const bool onList = listButton.calc(mouseX, mouseY, mouseMove != 0, click);
    if ((onList && click) || keyEnter) {
        playSe01();
        char file[32];
        std::snprintf(file, sizeof file, "GRP\\geneInfo%04d.kds",
                      pGame->getTouryouBushidanData(pickedTouryouNo).pictureNo);
        loadOrReload(touryouPicture, file);
        GBushidanList::initButtons(GBushidanList::kKindTouryou, touryouPicture);
        GBushidanList::setTouryouList(pickedTouryouNo);
        GBushidanList::setPageButtons();
        state = 2;
    }
}

void GLordInfoWindow::draw()
{
    if (state == 2) {
        GBushidanList::draw(GBushidanList::kKindTouryou, pickedTouryouNo);
        return;
    }
    const int dx = dialogX, dy = dialogY;
    drawOverviewFrame(dx, dy, kCaptionSrcY);
    // The held provinces in their house's colour; all of the hovered house lit together.
    drawOverviewCountries(dx, dy, true, [this](int, int h) { return h == hoveredTouryouNo; });

    // The hovered house head's card toward the picked one, else the picked one's own.
    if (hoveredCountryNo > 0 && hoveredTouryouNo > 0)
        drawBushidanCard(dx, dy, hoveredTouryouNo, pickedTouryouNo, 0, 0, 1, 0);
    else if (pickedTouryouNo > 0)
        drawBushidanCard(dx, dy, pickedTouryouNo, pickedTouryouNo, 0, 0, 1, 0);
    closeButton.draw(true);
    listButton.draw(true);
}
