#include "strategy/GHqMapWindow.h"

#include "app/GGame.h"
#include "data/CountryData.h"
#include "gfx/GSprite.h"
#include "strategy/GBushidanList.h"
#include "strategy/OverviewMap.h"
#include "ui/DrawHelpers.h"
#include "ui/LoadOrReload.h"

namespace {

// The caption strip of the window, in "GRP\Selectmessage.kds".
constexpr int kCaptionSrcY = 224;

} // namespace

GHqMapWindow::GHqMapWindow(GGame* game) : GSceneBase(game) { closed = 0; }

GHqMapWindow::~GHqMapWindow()
{
    releaseImages();
    closeButton.release();
}

void GHqMapWindow::releaseImages()
{
    delete mapPlate;
    mapPlate = nullptr;
}

void GHqMapWindow::init()
{
    setButton(&closeButton, drawHelperPicture("GRP\\DialogWin.kds"), kCloseButtonLayout, true);
    closeButton.state = BTN_NORMAL;
    followDialogOrigin({&closeButton});
    loadOrReload(mapPlate, "GRP\\HqMap.kds");
    hoveredCountryNo = 0;
    closed = 0;
    state = 1;
}

void GHqMapWindow::calc(bool click)
{
    followDialogOrigin({&closeButton});
    if (state == 1) {
        calcCountrySelect(click);
    } else if (state == 2) {
        if (GBushidanList::calc(click)) state = 1;
    }
}

void GHqMapWindow::calcCountrySelect(bool click)
{
    // The first province under the pointer, whatever it is.
    hoveredCountryNo = pickOverviewCountry(dialogX, dialogY, [](int) { return true; });

    // A land province other than the capital lists its bands; the capital
    // and the sea stay hovered with their panel.
    if (click && hoveredCountryNo != pGame->getYamashiroCountryNo()) {
        const CountryData c = pGame->getCountryData(hoveredCountryNo);
        if (c.countryNo > 0 && c.seaArea != 1) {
            GBushidanList::initButtons(GBushidanList::kKindCountry, mapPlate);
            GBushidanList::setCountryList(hoveredCountryNo);
            GBushidanList::setPageButtons();
            state = 2;
        }
    }

    const bool onClose = closeButton.calc(mouseX, mouseY, mouseMove != 0, click);
    if ((onClose && click) || keyEsc) {
        playSe01();
        closed = 1;
    }
}

void GHqMapWindow::draw()
{
    if (state == 2) {
        GBushidanList::draw(GBushidanList::kKindCountry, hoveredCountryNo);
        return;
    }
    const int dx = dialogX, dy = dialogY;
    drawOverviewFrame(dx, dy, kCaptionSrcY);
    // Every province in its owner's colour (none for the unheld), the hovered one lit.
    drawOverviewCountries(dx, dy, false, [this](int no, int) { return no == hoveredCountryNo; });
    if (hoveredCountryNo > 0) drawCountryInfo(hoveredCountryNo, false);
    closeButton.draw(true);
}
