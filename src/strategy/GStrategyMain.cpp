// The main scene's lifetime, entry, new game, turn order and frame draw.
#include "strategy/GStrategyMain.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/EventTables.h"
#include "data/GameState.h"
#include "frontend/GLoadMenu.h"
#include "frontend/GOption.h"
#include "frontend/GSaveMenu.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "military/GStrategyBattleMain.h"
#include "military/GStrategyMarch.h"
#include "military/GStrategyRaise.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"
#include "politics/GStrategyCourt.h"
#include "politics/GStrategyDiplomacy.h"
#include "politics/GStrategyEvent.h"
#include "strategy/GHqMapWindow.h"
#include "strategy/GLordInfoWindow.h"
#include "strategy/GTalk.h"
#include "ui/StrategyLayout.h"
#include "ui/DrawHelpers.h"
#include "ui/GMessageBox.h"
#include "ui/UiContext.h"

namespace {

template <class T> void makeIfMissing(T*& part)
{
    if (!part) part = new T(pGame);
}

template <class T> void drop(T*& p)
{
    delete p;
    p = nullptr;
}

void loadIfMissing(GSprite*& sprite, const char* file)
{
    if (!sprite) sprite = new GSprite(pGame, file);
}

void drawLayout(GSprite* sprite, const ButtonLayoutData& r) { drawPart(sprite, r.x, r.y, r.srcX, r.srcY, r.w, r.h); }

bool debugThinkTrace() { return pGame->debugFileOn && pGame->AIDspBossThinkInfo; }

bool inTurnStates1To4() { return gameState.turnState >= 1 && gameState.turnState <= 4; }

} // namespace

GStrategyMain::GStrategyMain(GGame* game) : GSceneBase(game)
{
    turnStartDone = 0;
    animFrame = 0;
    hqBlinkFrame = 0;
}

GStrategyMain::~GStrategyMain() { releaseImages(); }

void GStrategyMain::releaseImages()
{
    drop(systemMenuPicture);
    drop(phaseCommandPicture);
    drop(phaseCommand04Picture);
    drop(hqMapPicture);
    drop(battleMarkPicture);
    drop(raiseMarkPicture);
    drop(raiseMark2Picture);
    drop(lordInfoWindow);
    drop(hqMapWindow);
    drop(strategyRaise);
    drop(strategyMarch);
    drop(strategyBattle);
    drop(strategyDiplomacy);
    drop(strategyCourt);
    drop(comThink);
    drop(strategyEvent);
    // The root's screens are only borrowed.
}

void GStrategyMain::init()
{
    // The parts, each only when missing; the root's screens are borrowed.
    makeIfMissing(strategyEvent);
    makeIfMissing(strategyRaise);
    makeIfMissing(strategyMarch);
    makeIfMissing(strategyBattle);
    makeIfMissing(strategyDiplomacy);
    makeIfMissing(strategyCourt);
    makeIfMissing(comThink);
    loadMenu = pGame->loadMenu;
    saveMenu = pGame->saveMenu;
    option = pGame->option;
    talk = pGame->talk;
    makeIfMissing(lordInfoWindow);
    makeIfMissing(hqMapWindow);

    // The windows that speak through the talk service.
    strategyDiplomacy->init(talk);
    strategyCourt->init(talk);
    strategyEvent->init(talk);

    // The province pictures of the three scales and the lord markers.
    pGame->loadCountryZoomImagesOnce();
    pGame->loadCountryWideImagesOnce();
    pGame->loadCountryHqImagesOnce();
    pGame->getMapLordSprite();

    loadThinkRows();

    // The scene's pictures; the raise and march panels draw with phasecommand04.
    loadIfMissing(systemMenuPicture, "GRP\\SystemMenuButton.kds");
    loadIfMissing(phaseCommandPicture, "GRP\\phasecommand01.kds");
    loadIfMissing(phaseCommand04Picture, "GRP\\phasecommand04.kds");
    loadIfMissing(hqMapPicture, "GRP\\HqMap.kds");
    loadIfMissing(battleMarkPicture, "GRP\\BattleMark.kds");
    loadIfMissing(raiseMarkPicture, "GRP\\raiseMark.kds");
    loadIfMissing(raiseMark2Picture, "GRP\\raiseMark2.kds");
    strategyRaise->panelPicture = phaseCommand04Picture;
    strategyMarch->panelPicture = phaseCommand04Picture;

    for (int i = 0; i < kSystemMenuButtonNum; ++i)
        setButton(&systemMenuButton[i], systemMenuPicture, kSystemMenuLayout + i, true);
    setPhaseCommandState();

    resetView();
    hqScaleX = (strategyLayout[0].w + strategyLayout[1].w) / strategyLayout[39].w;
    hqScaleY = strategyLayout[0].h / strategyLayout[39].h;

    plat::setCursor(pGame->arrowCursor.get());
    playStrategyBgm();

    // A load over the map may bring another scenario: its think rows are read
    // and the old map selection let go, as at this entry.
    if (loadMenu)
        loadMenu->inGameLoadHook = [this] {
            loadThinkRows();
            resetView();
        };
}

void GStrategyMain::loadThinkRows()
{
    // Without think patterns the computer houses simply have no think rows.
    if (!comThink->loadComPtnData(gameState.nowScenarioNo) && pDebugLog)
        pDebugLog->write("■思考パターンデータファイル読み込みエラー！！"_sj);
}

void GStrategyMain::resetView()
{
    // Fresh view state; the turn state stays as a new game or a load left it.
    for (std::int32_t& v : hqViewRect) v = -1;
    hoveredCountryNo = 0;
    selCorpsNo = selCorpsOrdinal = selCountryNo = 0;
    corpsCardShown = corpsViewOpen = 0;
    turnStartDone = 0;
    animFrame = 0;
    hqBlinkFrame = 0;
}

void GStrategyMain::initNewGame()
{
    gameState.phaseNo = -1;
    pGame->clearCorpsList();
    turnStartDone = 0;
    gameState.turnState = 0;
    pGame->sizePinned = 1;

    // The scenario's event messages, variables and flags, call-up answers
    // and ending conditions.
    setEventMessList({});
    setEventVariableList({});
    setEventFlagList({});
    const int scen = gameState.nowScenarioNo;
    loadEventMess(scen);
    loadEventVariableFlag(scen);
    loadAcceptMess(scen);
    loadResCondition(scen);

    setPhaseCommandState();

    gameState.bossOrderPos = 0;
    gameState.turnInMonth = 0;
    hoveredCountryNo = 0;
    selCorpsNo = selCorpsOrdinal = selCountryNo = 0;
    corpsCardShown = corpsViewOpen = 0;
    gameState.nowBossNo = 0;
    makeTouryouOrder();

    // The map opens on the player's home province.
    int x = 0, y = 0;
    setMapCenterCountry(x, y, pGame->getTouryouData(gameState.playerBossNo).homeCountry);

    gameState.emperorImprisoned = 0;
    gameState.menuMode = 0;

    // The scenario's conversations.
    if (pGame->talk) {
        char path[64];
        std::snprintf(path, sizeof path, "DAT\\SCEN_%02d\\TalkMessData01%02d.dat", scen, scen);
        pGame->talk->loadTalkMessData(path);
    }

    gameState.fuyutsuguAttackedFujiwara = 0;
    // The clock is kept as the seed; the generator itself is not seeded here.
    gameState.randSeed = static_cast<std::int32_t>(plat::clock().calendarSeconds());
}

void GStrategyMain::makeTouryouOrder()
{
    std::vector<std::int32_t>& order = gameState.bossOrder;
    order.clear();
    // Table order, the destroyed left out.
    const int n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo > 0 && t.status < 2) order.push_back(t.touryouNo);
    }
    if (order.size() > 1) plat::randShuffle(order.data(), static_cast<int>(order.size()));
    gameState.nowBossNo = 0;
    gameState.bossOrderPos = 0;
}

// ---- the frame draw

void GStrategyMain::draw()
{
    emptyProc();
    // The save, load and options screens draw the whole frame themselves.
    switch (gameState.menuMode) {
    case 5:
        if (saveMenu) saveMenu->draw();
        return;
    case 6:
        if (loadMenu) loadMenu->GSaveMenu::draw();
        return;
    case 7:
        if (option) option->draw();
        return;
    }
    if (!pGraphics) return;
    pGraphics->beginScene();
    pGraphics->setRenderStates();
    pGraphics->beginSprite();

    const bool playersTurn = gameState.nowBossNo == gameState.playerBossNo;
    drawMapTiles();
    if (playersTurn) drawCorpsMarks(gameState.playerBossNo);
    drawCountries(playersTurn);
    if (playersTurn && inTurnStates1To4() && gameState.phaseNo == 0) strategyRaise->drawCallUp();
    if (hoveredCountryNo > 0) pGame->drawZoomCountryOverlay(hoveredCountryNo);
    drawStatusBar();
    if (!playersTurn && gameState.turnState == 4 && debugThinkTrace()) comThink->drawThinkInfo();
    const int phase = gameState.phaseNo;
    if (inTurnStates1To4() && (phase == -1 || phase == 4 || phase == 5))
        for (GButton& b : phaseCommandButton) b.draw(true);
    drawPanelsAndWindows(playersTurn);

    // The battle screen, or the diplomacy and court windows in scenes of their own.
    if (phase == 3) {
        strategyBattle->draw();
    } else if (phase == 4 || phase == 5) {
        pGraphics->endSprite();
        pGraphics->endScene();
        if (phase == 4)
            strategyDiplomacy->draw();
        else
            strategyCourt->draw();
        pGraphics->beginScene();
        pGraphics->setRenderStates();
        pGraphics->beginSprite();
    }
    if (gameState.turnState == 0) strategyEvent->draw();

    // The message box of the menus, the notices, the think and the close question.
    const int mode = gameState.menuMode, ts = gameState.turnState;
    const bool closeQuestion = closeQuestionOpen();
    if (mode == 8 || mode == 9 || mode == 10 || ts == 7 || ts == 8 || ts == 11 ||
        (!playersTurn && ts == 4 && comThink->msgPending) || closeQuestion)
        GMessageBox::draw();
    if (!closeQuestion) drawCursorInfo();

    pGraphics->endSprite();
    pGraphics->endScene();
    pGraphics->present();
}

void GStrategyMain::drawMapTiles()
{
    static const char* const kTiles[2] = {"MAP\\ZOOM\\BgMapPlate00.kds", "MAP\\ZOOM\\BgMapPlate01.kds"};
    // The view's edges in 64 bits: a loaded scroll position may lie anywhere
    // until the next clamp. What meets a tile lies within it.
    const std::int64_t sx = gameState.mapScrollX, sy = gameState.mapScrollY, w = uiClientW(), h = uiClientH();
    for (int i = 0; i < 2; ++i) {
        const ButtonLayoutData& r = strategyLayout[i];
        const std::int64_t left = std::max<std::int64_t>(sx, r.x), right = std::min<std::int64_t>(sx + w, r.x + r.w);
        const std::int64_t top = std::max<std::int64_t>(sy, r.y), bottom = std::min<std::int64_t>(sy + h, r.y + r.h);
        if (left >= right || top >= bottom) continue;
        if (GSprite* tile = drawHelperPicture(kTiles[i]))
            tile->draw(float(left - sx), float(top - sy), static_cast<int>(r.srcX + left - r.x),
                       static_cast<int>(r.srcY + top - r.y), static_cast<int>(right - left),
                       static_cast<int>(bottom - top));
    }
}

void GStrategyMain::drawCountries(bool playersTurn)
{
    findCountryInView([&](int idx, const CountryPictData& p) {
        const int no = p.countryNo, side = p.zoomPos[2];
        const int x = p.zoomPos[0] - gameState.mapScrollX, y = p.zoomPos[1] - gameState.mapScrollY;
        if (playersTurn) {
            if (gameState.phaseNo == 1) strategyMarch->drawCountryMark(no, x, y);
            if (no == hoveredCountryNo)
                if (GSprite* lit = pGame->getZoomCountryImageC01(no)) lit->draw(float(x), float(y), 0, 0, side, side);
        }
        pGame->drawZoomCountry(idx, x, y, p);
        return false;
    });
}

void GStrategyMain::drawStatusBar()
{
    GSprite* caption = drawHelperPicture("GRP\\captionPanel.kds");
    GSprite* date = drawHelperPicture("GRP\\DateText.kds");
    const ButtonLayoutData* L = strategyLayout;
    drawLayout(caption, L[2]);
    drawLayout(pGame->getPlayerFaceSprite(), L[5]);
    drawLayout(caption, L[3]);
    drawLayout(caption, L[4]);
    GSprite* namePanel = pGame->getPlayerLordNamePanelSprite();
    if (gameState.phaseNo == 3) {
        // During a battle only the name panel.
        drawLayout(namePanel, L[16]);
        return;
    }
    const int player = gameState.playerBossNo;
    drawLayout(date, L[6]);
    drawLayout(date, L[7]);
    // The player's share icon; a house past the sheet's sixteen has none.
    if (hasHouseCells(player)) drawPart(mapLordPicture(), L[8].x, L[8].y, 16 * player, L[8].srcY, L[8].w, L[8].h);
    // Year and month in the 24-pixel digits (style 0); the month's tens only from October.
    drawNumber(0, L[14].x, L[14].y, gameState.nowYear, 4, false);
    drawNumber(0, L[15].x, L[15].y, gameState.nowMonth, 2, false);
    const int third = gameState.turnInMonth;
    if (third >= 0 && third <= 2) drawLayout(date, L[11 + third]);
    drawLayout(namePanel, L[16]);
    drawLayout(date, L[10]);
    const TouryouData t = pGame->getTouryouData(player);
    drawNumber(7, L[21].x, L[21].y, t.basePrestige, 3, false);
    if (t.tempPrestige != 0) {
        const bool plus = t.tempPrestige > 0;
        drawLayout(drawHelperPicture("GRP\\numberParts.kds"), L[plus ? 22 : 23]);
        // The magnitude in 64 bits: a loaded value may be any int, the lowest included.
        const std::int64_t magnitude = plus ? std::int64_t{t.tempPrestige} : -std::int64_t{t.tempPrestige};
        drawNumber(plus ? 10 : 11, L[24].x, L[24].y, static_cast<int>(std::min<std::int64_t>(magnitude, INT32_MAX)), 2,
                   false);
    }
    drawNumber(7, L[17].x, L[17].y, gameState.playerShareTotal, 3, false);
}

void GStrategyMain::drawPanelsAndWindows(bool playersTurn)
{
    const int mode = gameState.menuMode;
    if (mode == 2) {
        drawSystemMenuFrame();
        for (GButton& b : systemMenuButton) b.draw(true);
        return;
    }
    if (mode == 12) {
        // The organisation screen takes the map: nothing hovered, no army picked.
        strategyRaise->drawOrganize();
        hoveredCountryNo = 0;
        selCorpsNo = selCorpsOrdinal = selCountryNo = 0;
        corpsCardShown = 0;
        return;
    }
    drawHqMap();
    if (mode == 3)
        lordInfoWindow->draw();
    else if (mode == 4)
        hqMapWindow->draw();
    if (!playersTurn || !inTurnStates1To4()) return;
    if (gameState.phaseNo == 0) {
        strategyRaise->draw();
    } else if (gameState.phaseNo == 1) {
        const int marchState = strategyMarch->marchState;
        if (marchState == 0 || marchState == 1) drawCommandHelp(gameState.turnState, 1, marchState);
        strategyMarch->drawCaptureResult();
        if (strategyMarch->msgBoxOpen) GMessageBox::draw();
    }
}

void GStrategyMain::drawCursorInfo()
{
    const int mode = gameState.menuMode;
    if (selCorpsNo > 0) {
        // The army card would cover the buttons of the system menu, the overview
        // windows and the diplomacy and court windows.
        if (corpsCardShown) {
            const int phase = gameState.phaseNo;
            if ((mode < 2 || mode > 4) && phase != 4 && phase != 5)
                drawCorpsCard(0, uiClientH() - 392, pGame->getCorpsDataByIndex(selCorpsNo - 1), selCorpsOrdinal);
        } else if (corpsViewOpen) {
            strategyRaise->drawRaiseMark();
        }
    } else if (hoveredCountryNo > 0) {
        drawCountryInfo(hoveredCountryNo, true);
    }
}

// ---- the system menu

void GStrategyMain::initSystemMenuPos()
{
    systemMenuX = (uiClientW() - kSystemMenuW) / 2;
    systemMenuY = (uiClientH() - kSystemMenuH) / 2;
}

void GStrategyMain::drawSystemMenuFrame()
{
    if (systemMenuX < 0 || systemMenuY < 0) return;
    drawMenuFrame(systemMenuX, systemMenuY, (kSystemMenuH - 64) / 32);
}
