#include "frontend/GStartMenu.h"

#include <cstring>
#include <string>

#include "app/GGame.h"
#include "data/DataLog.h"
#include "data/GameState.h"
#include "gfx/GSprite.h"
#include "platform/Random.h"
#include "ui/LoadOrReload.h"

namespace {

const char* const kTitlePictureName = "GRP\\Start00.kds";
const char* const kStartMenuPictureName = "GRP\\StartMenu.kds";

// The scenario numbers the sub-menu has buttons for and the progress rows
// know; a record numbered otherwise is left alone.
bool validScenarioNo(int no) { return no >= 1 && no <= GStartMenu::kScenarioButtonNum; }

} // namespace

GStartMenu::GStartMenu(GGame* game) : GSceneBase(game) {}

GStartMenu::~GStartMenu() { releaseImage(); }

void GStartMenu::releaseImage()
{
    delete startMenuPicture;
    startMenuPicture = nullptr;
}

void GStartMenu::centreButtons(int first, int count)
{
    const int dx = (pGame->clientW - 800) / 2, dy = (pGame->clientH - 528) / 2;
    for (int i = first; i < first + count; ++i) {
        buttons[i].offsetX = dx;
        buttons[i].offsetY = dy;
    }
}

void GStartMenu::init()
{
    // The title and the button sheet.
    loadOrReload(titlePicture, kTitlePictureName);
    loadOrReload(startMenuPicture, kStartMenuPictureName);

    // The twelve buttons, all normal.
    for (int i = 0; i < kButtonNum; ++i) {
        setButton(&buttons[i], startMenuPicture, i, true);
        buttons[i].state = BTN_NORMAL;
    }

    // No scenario chosen; the menu opens on the four commands.
    gameState.nowScenarioNo = 0;
    std::memset(&pGame->nowSysScenario, 0, sizeof pGame->nowSysScenario);
    subMenuOpen = 0;

    // The 800 x 528 layout centred in the client area.
    centreButtons(kNewGameButton, 4);

    // Developer hooks and the size pin are released.
    if (pGame->EndingCheckMode) pGame->fkeyHook = 0;
    pGame->sizePinned = 0;
}

void GStartMenu::calc()
{
    // A click is the left button released this frame.
    getInput();
    const bool click = prevLButton && !lButton;
    const bool moved = mouseMove != 0;

    // Once the size has changed the buttons follow the centre every frame.
    if (pGame->sizeChanged) centreButtons(0, kButtonNum);

    // The scenario sub-menu: back (or Esc), or the first scenario clicked.
    if (subMenuOpen) {
        buttons[kBackButton].calc(mouseX, mouseY, moved, click);
        if (buttons[kBackButton].getState() == BTN_CLICKED || keyEsc) {
            playSe02();
            subMenuOpen = 0;
            return;
        }
        for (int k = 0; k < kScenarioButtonNum; ++k) {
            GButton& b = buttons[kScenarioButton + k];
            b.calc(mouseX, mouseY, moved, click);
            if (b.getState() == BTN_CLICKED) {
                playSe01();
                initScen(k);
                subMenuOpen = 0;
                return;
            }
        }
        return;
    }

    // The four commands.
    for (int i = kNewGameButton; i <= kQuitButton; ++i) {
        buttons[i].calc(mouseX, mouseY, moved, click);
        if (buttons[i].getState() != BTN_CLICKED) continue;
        playSe01();
        switch (i) {
        case kNewGameButton:
            if (pGame->sysScenario.count > 1) {
                for (int k = 0; k < kScenarioButtonNum; ++k) buttons[kScenarioButton + k].state = BTN_HIDDEN;
                for (int index = 0; index < kScenarioButtonNum; ++index) {
                    const int no = pGame->getSysScenarioDataByIndex(index).scenarioNo;
                    if (validScenarioNo(no)) buttons[kScenarioButton + no - 1].state = BTN_NORMAL;
                }
                subMenuOpen = 1;
                return;
            }
            for (int index = 0; index < kScenarioButtonNum; ++index) {
                if (validScenarioNo(pGame->getSysScenarioDataByIndex(index).scenarioNo)) {
                    initScen(index);
                    break;
                }
            }
            break;
        case kLoadButton:
            pGame->reqSceneNo = SCENE_LOAD;
            break;
        case kOptionButton:
            pGame->reqSceneNo = SCENE_OPTION;
            break;
        case kQuitButton:
            pGame->reqSceneNo = SCENE_QUIT;
            break;
        }
    }
}

void GStartMenu::initScen(int index)
{
    // The record, refused unless it is one of the seven scenarios.
    const SysScenarioData rec = pGame->getSysScenarioDataByIndex(index);
    if (!validScenarioNo(rec.scenarioNo)) return;
    gameState.nowScenarioNo = rec.scenarioNo;
    pGame->nowSysScenario = rec;

    // The calendar starts at the scenario's date.
    gameState.nowYear = rec.startYear;
    gameState.nowMonth = rec.startMonth;
    gameState.nowDay = rec.startDay;
    gameState.startDate[0] = rec.startYear;
    gameState.startDate[1] = rec.startMonth;
    gameState.startDate[2] = rec.startDay;

    // No ending yet.
    gameState.endDate[0] = gameState.endDate[1] = gameState.endDate[2] = 0;
    gameState.endingFileNo = 0;
    gameState.endingTouryouNo = 0;

    // The scenario's bands, house heads and provinces, then placed.
    const int no = gameState.nowScenarioNo;
    pGame->loadBushidanData(no);
    pGame->loadTouryouData(no);
    pGame->loadCountryData(no);
    // Without a province the game could not be played, nor a save of it read.
    if (pGame->getValidCountryNum() == 0) {
        dataLog("Country: scenario " + std::to_string(no) + " has no province, not started");
        return;
    }
    pGame->dropDanglingReferences();
    pGame->initCountryPlacement();

    // The 平 house head holds the capital.
    gameState.yamashiroHoldTouryou = pGame->getHeikeTouryouNo();

    // Developer aids: the division check and a fixed seed.
    if (pGame->ErrorCheckDivideNumInCountry) pGame->chkDivideNumInCountry();

    if (pGame->fixRandSeedValue > 0) plat::randSeed(static_cast<std::uint32_t>(pGame->fixRandSeedValue));

    // On to the house-head selection.
    pGame->reqSceneNo = SCENE_TOURYOU_SELECT;
}

void GStartMenu::draw()
{
    emptyProc();
    if (!pGraphics) return;
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    drawStartBack();
    pGraphics->beginSprite();
    if (subMenuOpen) {
        for (int k = 0; k < kScenarioButtonNum; ++k) buttons[kScenarioButton + k].draw(true);
        buttons[kBackButton].draw(true);
    } else {
        for (int i = kNewGameButton; i <= kQuitButton; ++i) buttons[i].draw(true);
    }
    pGraphics->endSprite();
    pGraphics->endScene();
    pGraphics->present();
}
