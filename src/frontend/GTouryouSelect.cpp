/*
 * Runs the pick of a house head in two states. In state 0 calc hit-tests the provinces each frame
 * and keeps the result in hoveredCountryNo and hoveredTouryouNo; a click there opens the message
 * box and moves to state 1. In state 1 only the box is served, and its answer either starts the
 * game or returns to picking. draw reads the same hovered pair and dialog position, so calc has to
 * run before it in a frame.
 */
#include "frontend/GTouryouSelect.h"

#include <algorithm>
#include <cstdio>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"
#include "ui/StrategyLayout.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

GTouryouSelect::GTouryouSelect(GGame* game) : GSceneBase(game) {}

GTouryouSelect::~GTouryouSelect() {}

int GTouryouSelect::getCountryTouryou(int countryNo)
{
    // The capital is tested first because its owner comes from getCapitalHolder and not from the
    // dominance count used for the other provinces.
    if (countryNo == pGame->getYamashiroCountryNo()) return pGame->getCapitalHolder();
    return pGame->getCountryDominantTouryou(countryNo);
}

bool GTouryouSelect::chkChoosable(int bossNo)
{
    // Numbers of 0 or below are refused before any lookup. After that the record must carry a
    // number and the head must be alive; only then does one of the three permissions on the last
    // line suffice.
    if (bossNo <= 0) return false;
    const TouryouData t = pGame->getTouryouData(bossNo);
    if (t.touryouNo <= 0 || !pGame->chkTouryouAlive(bossNo)) return false;
    return pGame->allTouryouSelectMode || t.selectable || t.unlocked;
}

void GTouryouSelect::init()
{
    pGame->loadCountryWideImagesOnce();
    setButton(&backButton, pGame->getPicture("GRP\\DialogWin.kds"), kBackButtonLayout, true);
    backButton.state = BTN_NORMAL;
    hoveredCountryNo = 0;
    hoveredTouryouNo = 0;
    state = 0;
    pGame->getMapLordSprite();
}

void GTouryouSelect::calc()
{
    getInput();
    const bool click = prevLButton && !lButton;
    calcDialogPos();
    // This copy is the one position shared by the hit test, the back button and draw, so a
    // province is hit exactly where it is drawn.
    dialogPosX = dialogX;
    dialogPosY = dialogY;
    backButton.offsetX = dialogPosX;
    backButton.offsetY = dialogPosY;

    // Asked only while picking. In state 1 the shared GMessageBox already holds the start
    // question, so a close request is cleared there instead.
    if (state == 0 && calcCloseRequest()) return;

    if (state == 1) {
        // The confirmation box; a close request meanwhile is dropped.
        const int answer = GMessageBox::calc(click);
        if (pGame->closeReq) {
            pGame->closeReq = 0;
            pGame->closeReqState = 0;
        }
        // Answer 0 starts the game and 1 goes back to picking; with other values the state stays 1
        // and the box is served again next frame.
        if (answer == 0) {
            plat::setCursor(pGame->waitCursor.get());
            // hoveredTouryouNo still holds the head the question was about, because state 1
            // returns before the reset further down.
            pGame->chosenTouryouNo = hoveredTouryouNo;
            pGame->loadGeneEmblem();
            gameState.playerBossNo = hoveredTouryouNo;
            pGame->loadPlayerTouryouImages();
            pGame->initNewGame();
            pGame->reqSceneNo = SCENE_STRATEGY;
        } else if (answer == 1) {
            state = 0;
        }
        return;
    }

    // The first province under the mouse whose house head may be chosen; one
    // that may not be is passed over, so a choosable one below it is found.
    hoveredCountryNo = 0;
    // Cleared every frame, so moving off the provinces also removes the card and the lighting in
    // draw.
    hoveredTouryouNo = 0;
    const int count = pGame->getCountryNum();
    for (int idx = 1; idx < count; ++idx) {
        const int no = pGame->getCountryDataByIndex(idx).countryNo;
        if (no <= 0) continue;
        const CountryPictData p = pGame->getCountryPictData(no);
        // widePos[2] serves as both width and height of the square picture; widePos[0] and [1] are
        // offsets from the dialog. With the dialog at x 100 and an offset of 40, the test starts
        // at x 140.
        const int side = p.widePos[2];
        if (!chkPictureHit(pGame->getWideCountryMaskImage(no), mouseX, mouseY, dialogPosX + p.widePos[0],
                           dialogPosY + p.widePos[1], 0, 0, side, side))
            continue;
        const int h = getCountryTouryou(no);
        if (!chkChoosable(h)) continue;
        hoveredCountryNo = no;
        hoveredTouryouNo = h;
        break;
    }

    if (click && hoveredCountryNo > 0) {
        const BushidanData band = pGame->getTouryouBushidanData(hoveredTouryouNo);
        // A head whose band record has no number is logged and not started; the screen stays in
        // state 0.
        if (band.bushidanNo <= 0) {
            const TouryouData t = pGame->getTouryouData(hoveredTouryouNo);
            char line[160];
            std::snprintf(line, sizeof line, "★棟梁家当主の武士団情報が不正 棟梁番号:%d 棟梁家名:%s%s 武士団番号:%d"_sj,
                          hoveredTouryouNo, fieldString(t.familyName).c_str(), fieldString(t.givenName).c_str(),
                          t.ownBushidanNo);
            if (pDebugLog) pDebugLog->write(line);
        } else if (band.status == 1 && !band.latent) {
            char line[64];
            std::snprintf(line, sizeof line, "%s%sで開始します"_sj, fieldString(band.familyName).c_str(),
                          fieldString(band.givenName).c_str());
            GMessageBox::open(line, "よろしいですか？"_sj, "", MSGBOX_TWO_BUTTONS_ALT);
            state = 1;
            // Leaving here keeps the click that opened the box from also reaching the back button.
            return;
        }
    }

    backButton.calc(mouseX, mouseY, mouseMove != 0, click);
    if (backButton.getState() == BTN_CLICKED || keyEsc) {
        playSe02();
        pGame->reqSceneNo = SCENE_START_MENU;
    }
}

void GTouryouSelect::draw()
{
    emptyProc();
    if (!pGraphics) return;
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();

    // The middle of the main map as large as the client area, from its two tiles.
    const int w = uiClientW(), h = uiClientH();
    const ButtonLayoutData& t0 = strategyLayout[0];
    const ButtonLayoutData& t1 = strategyLayout[1];
    // Centres the view on the two tiles laid side by side. With tiles 1000 wide and a client width
    // of 800, sx is 600: the first tile fills 400 pixels from its column 600, the second the other
    // 400 from its column 0.
    const int sx = (t0.w + t1.w - w) / 2, sy = (t0.h - h) / 2;
    if (sx < t0.w)
        if (GSprite* tile = drawHelperPicture("MAP\\ZOOM\\BgMapPlate00.kds"))
            tile->draw(0, 0, sx, sy, std::min(t0.w - sx, w), h);
    if (sx + w > t0.w)
        if (GSprite* tile = drawHelperPicture("MAP\\ZOOM\\BgMapPlate01.kds")) {
            // Held at 0 for a view that begins inside the second tile; the source column is then
            // sx - t0.w.
            const int left = std::max(t0.w - sx, 0);
            tile->draw(float(left), 0, sx + left - t0.w, sy, w - left, h);
        }

    const int dx = dialogPosX, dy = dialogPosY;
    drawDialogFrame(dx, dy);
    const ButtonLayoutData& caption = strategyLayout[40];
    if (GSprite* sel = drawHelperPicture("GRP\\Selectmessage.kds"))
        sel->draw(float(dx + caption.x), float(dy + caption.y), caption.srcX, caption.srcY, caption.w, caption.h);

    // The choosable houses' provinces; the hovered house's all lit together.
    const int count = pGame->getCountryNum();
    for (int idx = 1; idx < count; ++idx) {
        const int no = pGame->getCountryDataByIndex(idx).countryNo;
        if (no <= 0) continue;
        const int owner = getCountryTouryou(no);
        // With nothing hovered hoveredTouryouNo is 0, which no choosable owner can equal, so no
        // province is lit.
        if (chkChoosable(owner)) drawCountryPict(dx, dy, no, owner, false, owner == hoveredTouryouNo);
    }
    if (hoveredCountryNo > 0 && hoveredTouryouNo > 0)
        drawBushidanCard(dx, dy, hoveredTouryouNo, hoveredTouryouNo, 0, 0, 1, 0);

    backButton.draw(true);
    // Drawn last to lie over everything else. The same box serves the start question and the close
    // question, hence the two conditions.
    if (state == 1 || (pGame->closeReq && pGame->closeReqState == 2)) GMessageBox::draw();
    pGraphics->endSprite();
    pGraphics->endScene();
    pGraphics->present();
}
