// The main scene's per-frame update: the turn machine that carries the
// campaign forward (the turn start, each house head's turn in bossOrder, the
// clean-up after it, the end of the turn and the calendar), the close
// request, the system menu and its overlays, and the messages that stop it.
#include "strategy/GStrategyMain.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/GDebugLog.h"
#include "app/GGame.h"
#include "com/GStrategyComThink.h"
#include "data/DataText.h"
#include "data/GameState.h"
#include "frontend/GLoadMenu.h"
#include "frontend/GOption.h"
#include "frontend/GSaveMenu.h"
#include "military/GStrategyBattleMain.h"
#include "military/GStrategyRaise.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/SjLiteral.h"
#include "politics/GStrategyEvent.h"
#include "strategy/GHqMapWindow.h"
#include "strategy/GLordInfoWindow.h"
#include "ui/GMessageBox.h"

namespace {

// Turn states.
enum TurnState : int {
    kTurnStart = 0,
    kTurnBegin = 1,
    kArmyRefresh = 2,
    kNextBoss = 3,
    kBossActs = 4,
    kAfterBoss = 5,
    kLostCorps = 6,
    kLostCorpsWait = 7,
    kAttacked = 8,
    kDefence = 9,
    kLostBands = 10,
    kLostBandsWait = 11,
    kLostBandsEnd = 12,
};

// The menu choices of the system menu, in button order.
enum SystemMenuChoice : int {
    kMenuLordInfo = 0,
    kMenuHqMap = 1,
    kMenuSave = 2,
    kMenuLoad = 3,
    kMenuOption = 4,
    kMenuTitle = 5,
    kMenuClose = 6,
};

constexpr int kEndingTimeLimit = 999;
constexpr int kEndingCountMax = 10;
constexpr int kCallUpTimerTurns = 15;
constexpr int kMoraleFloor = 10;

bool debugFile() { return pGame->debugFileOn != 0; }
bool debugThinkTrace() { return pGame->debugFileOn && pGame->AIDspBossThinkInfo; }

void debugLine(const char* text)
{
    if (debugFile() && pDebugLog) pDebugLog->write(text);
}

// A house head is named by his own band.
std::string bossName(int bossNo) { return fieldFullName(pGame->getTouryouBushidanData(bossNo)); }

std::string countryName(int countryNo) { return fieldString(pGame->getCountryData(countryNo).name); }

// A message-box line from a format with one text.
std::string line(const char* format, const std::string& text)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, format, text.c_str());
    return buf;
}

void openBox(const std::string& a, const std::string& b, const std::string& c, int kind)
{
    GMessageBox::open(a.c_str(), b.c_str(), c.c_str(), kind);
}

// One less, never below the floor; taken from the floor's side, so a loaded
// value at the int's lowest end does not overflow.
int lowerWithFloor(int value) { return std::max(value, kMoraleFloor + 1) - 1; }

} // namespace

void GStrategyMain::calc()
{
    getInput();
    const bool click = prevLButton && !lButton;
    clampMapView();

    // A close request waits while another box is open (it is answered first).
    if (calcCloseRequest()) return;

    switch (gameState.menuMode) {
    case 9: // defeat or time limit: back to the start menu
        hoveredCountryNo = 0;
        if (GMessageBox::calc(click) == 0) {
            pGame->sizePinned = 0;
            pGame->reqSceneNo = SCENE_START_MENU;
        }
        return;
    case 10: // another house fell
        hoveredCountryNo = 0;
        if (answerBoxWithoutButtons(click) == 0) gameState.menuMode = 0;
        return;
    }

    // The player's shares over all provinces, for the status bar.
    gameState.playerShareTotal = getTouryouShareSum(gameState.playerBossNo);

    if (gameState.turnState == kTurnStart) {
        calcTurnStart();
        return;
    }

    pGame->sizePinned = 0;
    if (gameState.menuMode >= 2 && gameState.menuMode <= 8) {
        calcSystemMenu(click);
        return;
    }

    animFrame = (animFrame + 1) % 400;
    hqBlinkFrame = (hqBlinkFrame + 1) % 30000;
    setPhaseCommandState();

    const int state = gameState.turnState;
    calcTurnState(click);

    // While notices run in the player's turn the map can still be scrolled and pointed at.
    switch (state) {
    case kTurnBegin:
    case kLostCorps:
    case kLostCorpsWait:
    case kAttacked:
    case kLostBands:
    case kLostBandsWait:
    case kLostBandsEnd:
        if (gameState.nowBossNo == gameState.playerBossNo) {
            const bool scrolling = calcMapScroll();
            clampMapView();
            hoveredCountryNo = scrolling ? 0 : getMouseCountryNo();
        }
        break;
    }
}

void GStrategyMain::clampMapView()
{
    int x, y;
    calcMapScrollLimit(x, y);
    calcHqMapViewRect();
}

// ---- the system menu and its overlays

void GStrategyMain::placeSystemMenuButtons()
{
    for (GButton& b : systemMenuButton) {
        b.offsetX = systemMenuX;
        b.offsetY = systemMenuY;
    }
}

void GStrategyMain::openSystemMenu()
{
    initSystemMenuPos();
    placeSystemMenuButtons();
    gameState.menuMode = 2;
    hoveredCountryNo = 0;
}

void GStrategyMain::openMenuScreen(int mode)
{
    // The screen covers the map until it sets menuMode 0 itself.
    gameState.menuMode = mode;
    switch (mode) {
    case 5:
        saveMenu->init();
        break;
    case 6:
        loadMenu->init(); // the save screen's entry, with the load parts sheet
        break;
    case 7:
        option->init();
        break;
    }
}

void GStrategyMain::calcSystemMenu(bool click)
{
    switch (gameState.menuMode) {
    case 2: {
        // Re-centred on a larger window by moving the buttons only: set up
        // again, they would lose the pointer's hover.
        if (pGame->sizeChanged) {
            initSystemMenuPos();
            placeSystemMenuButtons();
        }
        if ((prevRButton && !rButton) || keyEsc) {
            gameState.menuMode = 0;
            pGame->sizePinned = 0;
            return;
        }
        int choice = -1;
        for (int i = 0; i < kSystemMenuButtonNum && choice < 0; ++i) {
            GButton& b = systemMenuButton[i];
            if (b.calc(mouseX, mouseY, mouseMove, click) && b.getState() == BTN_CLICKED) choice = i;
        }
        if (choice < 0) return;
        // Opening the back-to-title question pins the window's size; every other choice frees it.
        pGame->sizePinned = choice == kMenuTitle ? 1 : 0;
        switch (choice) {
        case kMenuLordInfo:
            gameState.menuMode = 3;
            lordInfoWindow->init();
            break;
        case kMenuHqMap:
            gameState.menuMode = 4;
            hqMapWindow->init();
            break;
        case kMenuSave:
            openMenuScreen(5);
            break;
        case kMenuLoad:
            openMenuScreen(6);
            break;
        case kMenuOption:
            openMenuScreen(7);
            break;
        case kMenuTitle:
            gameState.menuMode = 8;
            GMessageBox::open("終了してスタートメニュー画面に"_sj, "戻ります。"_sj, "よろしいですか？"_sj,
                              MSGBOX_TWO_BUTTONS);
            break;
        case kMenuClose:
            gameState.menuMode = 0;
            break;
        }
        return;
    }
    case 3:
        lordInfoWindow->calc(click);
        if (lordInfoWindow->closed) gameState.menuMode = 0;
        return;
    case 4:
        hqMapWindow->calc(click);
        if (hqMapWindow->closed) gameState.menuMode = 0;
        return;
    case 5: // the screens use this frame's input snapshot of the scene
        if (saveMenu) saveMenu->calc();
        return;
    case 6:
        if (loadMenu) loadMenu->calc();
        return;
    case 7:
        if (option) option->calc();
        return;
    case 8:
        switch (GMessageBox::calc(click)) {
        case 0:
            pGame->sizePinned = 0;
            pGame->reqSceneNo = SCENE_START_MENU;
            break;
        case 1:
            pGame->sizePinned = 0;
            gameState.menuMode = 0;
            break;
        }
        return;
    }
}

// ---- the turn start

void GStrategyMain::calcTurnStart()
{
    hoveredCountryNo = 0;
    if (!turnStartDone) {
        pGame->calcTempPrestigeDecay();
        gameState.endingFileNo = 0;
        const int ending = chkEndGameJudge();
        if (ending > 0) gameState.endingFileNo = ending;
        turnStartDone = 1;
    }

    strategyEvent->calc();
    if (!strategyEvent->done) return;

    if (gameState.endingFileNo == kEndingTimeLimit) {
        gameState.menuMode = 9;
        openBox(line("%sは"_sj, bossName(gameState.playerBossNo)), "規定年数までに"_sj, "勝利できませんでした。"_sj,
                MSGBOX_ONE_BUTTON);
        pGame->sizePinned = 1;
        return;
    }
    if (gameState.endingFileNo > 0) {
        procEnding();
        return;
    }
    if (announceFall()) return;

    gameState.phaseNo = -1;
    gameState.turnState = kTurnBegin;
    gameState.menuMode = 0;
    procTurnUpkeep();
    makeTouryouOrder();
    pGame->sizePinned = 0;
    setPhaseCommandState();
    playStrategyBgm();
}

void GStrategyMain::procEnding()
{
    // The progress: one more ending of this scenario unlocks the house heads
    // waiting for that count.
    SysInfo02Data progress = pGame->sysInfo02;
    const int scen = gameState.nowScenarioNo;
    // A scenario outside the progress table's seven rows unlocks nothing.
    if (scen >= 1 && scen <= 7) {
        int count = progress.endingCount[scen - 1];
        if (count < kEndingCountMax) progress.endingCount[scen - 1] = static_cast<std::int16_t>(++count);
        const int touryouNum = pGame->getTouryouNum();
        for (int i = 0; i < touryouNum; ++i) {
            TouryouData t = pGame->getTouryouDataByIndex(i);
            if (t.touryouNo <= 0 || t.unlockCount == 0 || t.unlockCount == 99 || t.unlockCount != count) continue;
            t.selectable = 1;
            t.unlocked = 1;
            pGame->setTouryouDataByIndex(i, t);
            if (t.touryouNo <= kTouryouMax) progress.selectTable[scen - 1][t.touryouNo - 1] = 2;
        }
    }
    pGame->sysInfo02 = progress;
    if (!pGame->writeSysInfo(pGame->sysInfo))
        plat::showMessageBox(pGame->hwnd, "【ErrorCode 701】システム情報ファイルの保存に失敗しました！"_sj, "Error");
    if (!pGame->writeSysInfo02(pGame->sysInfo02))
        plat::showMessageBox(pGame->hwnd, "【ErrorCode 701】選択可能棟梁情報ファイルの保存に失敗しました！"_sj,
                             "Error");

    gameState.endDate[0] = gameState.nowYear;
    gameState.endDate[1] = gameState.nowMonth;
    gameState.endDate[2] = gameState.nowDay;
    pGame->sizePinned = 1;
    pGame->reqSceneNo = SCENE_CHRONICLE;
}

bool GStrategyMain::announceFall()
{
    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo <= 0 || !t.fallMessage || t.status < 2) continue;
        const std::string first = line("%s勢力の"_sj, bossName(t.touryouNo));
        if (t.touryouNo == gameState.playerBossNo) {
            gameState.menuMode = 9;
            openBox(first, "優勢な国がなくなり"_sj, "敗北しました。"_sj, MSGBOX_ONE_BUTTON);
            pGame->sizePinned = 1;
        } else {
            // Once closed, the turn start runs again from its first step.
            gameState.menuMode = 10;
            openBox(first, "優勢な国がなくなり"_sj, "滅亡しました。"_sj, MSGBOX_NO_BUTTON);
        }
        t.fallMessage = 0;
        pGame->setTouryouDataByIndex(i, t);
        return true;
    }
    return false;
}

void GStrategyMain::procTurnUpkeep()
{
    // Call-up timers: a province drawn on recovers after fifteen turns.
    const int countryNum = pGame->getCountryNum();
    for (int i = 0; i < countryNum; ++i) {
        CountryData c = pGame->getCountryDataByIndex(i);
        if (c.countryNo <= 0) continue;
        bool any = false;
        for (CountryCallUpData& e : c.callUp) {
            if (!e.done) continue;
            any = true;
            if (e.turns >= kCallUpTimerTurns) {
                e.done = 0;
                e.turns = 0;
            } else {
                ++e.turns;
            }
        }
        if (any) pGame->setCountryDataByIndex(i, c);
    }

    // The holder of the capital counts one more turn there.
    const int holder = gameState.yamashiroHoldTouryou;
    TouryouData h = pGame->getTouryouData(holder);
    if (h.touryouNo > 0) {
        ++h.capitalTurns;
        pGame->setTouryouData(holder, h);
    }

    // Goodwill drifts one step back toward each band's own inclination.
    const int bandNum = pGame->getBushidanNum();
    for (int i = 0; i < bandNum; ++i) {
        BushidanData b = pGame->getBushidanDataByIndex(i);
        if (b.bushidanNo <= 0 || fieldEmpty(b.familyName) || fieldEmpty(b.givenName) || b.status != 1 || b.latent)
            continue;
        bool changed = false;
        for (int k = 0; k < kTouryouMax; ++k) {
            if (b.goodwill[k] < b.initGoodwill[k]) {
                ++b.goodwill[k];
                changed = true;
            } else if (b.goodwill[k] > b.initGoodwill[k]) {
                --b.goodwill[k];
                changed = true;
            }
        }
        if (changed) pGame->setBushidanDataByIndex(i, b);
    }
}

// ---- states 1 to 12

void GStrategyMain::calcTurnState(bool click)
{
    switch (gameState.turnState) {
    case kTurnBegin:
        gameState.turnState = kArmyRefresh;
        gameState.bossOrderPos = 0;
        break;
    case kArmyRefresh:
        procArmyRefresh();
        procNextBoss();
        break;
    case kNextBoss:
        procNextBoss();
        break;
    case kBossActs:
        calcBossActs(click);
        break;
    case kAfterBoss:
        procAfterBoss();
        break;
    case kLostCorps:
        procLostCorpsMess();
        break;
    case kLostCorpsWait:
        if (answerBoxWithoutButtons(click) == 0) {
            ++lostCorpsMessPos;
            gameState.turnState = kLostCorps;
        }
        break;
    case kAttacked:
        if (answerBoxWithoutButtons(click) == 0) gameState.turnState = kDefence;
        break;
    case kDefence:
        calcDefence(click);
        break;
    case kLostBands:
        procLostBandsMess();
        break;
    case kLostBandsWait:
        if (answerBoxWithoutButtons(click) == 0) {
            ++lostBushidanMessPos;
            gameState.turnState = kLostBands;
            if (lostBushidanMessPos >= static_cast<int>(gameState.lostBushidanList.size())) procLostBandsEnd();
        }
        break;
    case kLostBandsEnd:
        procLostBandsEnd();
        break;
    }
}

void GStrategyMain::procArmyRefresh()
{
    const int corpsNum = pGame->getCorpsNum();
    for (int i = 0; i < corpsNum; ++i) {
        CorpsData c = pGame->getCorpsDataByIndex(i);
        c.moved = 0;
        for (UnitData& u : c.unit) {
            if (u.commander <= 0) continue;
            // Summed in 64 bits: loaded troops may be any int.
            std::int64_t troops = 0;
            for (UnitBushidanData& s : u.bandSlot) {
                if (s.bushidanNo <= 0) continue;
                if (s.bandState >= 3) {
                    s.bushidanNo = 0; // routed: the band leaves the unit
                    continue;
                }
                s.bandState = 0;
                s.orgTroops = s.turnTroops = s.troops;
                s.baseMorale = s.turnMorale = s.morale;
                troops += s.troops;
            }
            u.troopTotal = static_cast<std::int32_t>(std::clamp<std::int64_t>(troops, INT32_MIN, INT32_MAX));
            u.flanked = 0;
        }
        pGame->setCorpsDataByIndex(i, c);
    }
}

void GStrategyMain::procNextBoss()
{
    ++gameState.bossOrderPos;
    const int pos = gameState.bossOrderPos;
    if (pos <= static_cast<int>(gameState.bossOrder.size())) {
        gameState.nowBossNo = gameState.bossOrder[static_cast<std::size_t>(pos - 1)];
        comThink->msgPending = 0;
        if (debugFile() && pDebugLog) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "≪%2d≫ 棟梁番号(%2d) 棟梁名：%s"_sj, pos, gameState.nowBossNo,
                          bossName(gameState.nowBossNo).c_str());
            pDebugLog->write(buf);
        }
        setPhaseCommandState();
        if (gameState.nowBossNo == gameState.playerBossNo) {
            // The player's turn starts from a seed of its own, kept with the game.
            const int r = plat::randNext();
            if (debugFile() && pDebugLog) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "Seed Value = %d", r);
                pDebugLog->write(buf);
            }
            plat::randSeed(static_cast<std::uint32_t>(r));
            gameState.randSeed = r;
        }
        gameState.lostCorpsList.clear();
        gameState.turnState = kBossActs;
        gameState.actionDone = 0;
        return;
    }
    procTurnEnd();
}

void GStrategyMain::procTurnEnd()
{
    debugLine("↑↑↑↑↑↑↑↑【 ターン終了】\r\n"_sj);
    // Armies that stood still this turn lose heart, never below 10.
    const int corpsNum = pGame->getCorpsNum();
    for (int i = 0; i < corpsNum; ++i) {
        CorpsData c = pGame->getCorpsDataByIndex(i);
        if (c.moved) continue;
        for (UnitData& u : c.unit) {
            if (u.commander <= 0) continue;
            if (u.unitMorale > 0) u.unitMorale = lowerWithFloor(u.unitMorale);
            for (UnitBushidanData& s : u.bandSlot)
                if (s.bushidanNo > 0 && s.bandState < 4) s.morale = lowerWithFloor(s.morale);
        }
        if (c.commanderSlot.bushidanNo > 0) {
            c.commanderSlot.morale = lowerWithFloor(c.commanderSlot.morale);
            c.commanderSlot.turnMorale = c.commanderSlot.morale;
        }
        for (CallUpData& e : c.callUp)
            if (e.bushidanNo > 0) e.goodwill = static_cast<std::int16_t>(lowerWithFloor(e.goodwill));
        pGame->setCorpsDataByIndex(i, c);
    }
    playSe03();
    // The order is made again at the next turn start; this one's draws still count.
    makeTouryouOrder();
    turnStartDone = 0;
    if (++gameState.turnInMonth >= 3) {
        gameState.turnInMonth = 0;
        if (++gameState.nowMonth > 12) {
            gameState.nowMonth = 1;
            ++gameState.nowYear;
        }
        gameState.nowDay = 1;
    }
    gameState.turnState = kTurnStart;
}

void GStrategyMain::calcBossActs(bool click)
{
    const int boss = gameState.nowBossNo;
    if (boss == gameState.playerBossNo) {
        calcPhase(boss, click);
        return;
    }
    const bool trace = debugThinkTrace();
    if (pGame->chkTouryouIsVassal(boss)) {
        if (trace) debugLine("　★★ 誰かに臣従しているので、自動処理は行わない！！"_sj);
        gameState.turnState = kAfterBoss;
        return;
    }
    if (!pGame->chkTouryouAlive(boss)) {
        if (trace) debugLine("　★★ 滅亡している！！"_sj);
        gameState.turnState = kAfterBoss;
        return;
    }
    if (comThink->msgPending) {
        // The think's box is answered before the turn goes on; pending without
        // a box (bands lost their land) goes on at once.
        if (GMessageBox::isOpen() && answerBoxWithoutButtons(click) < 0) return;
        if (!gameState.lostBushidanList.empty()) {
            lostBushidanMessPos = 0;
            gameState.turnState = kLostBands;
        } else if (trace) {
            debugLine("　★★ 思考処理メッセージ確認！！"_sj);
            comThink->msgPending = 0;
        } else {
            comThink->msgPending = 0;
            gameState.turnState = kAfterBoss;
        }
        return;
    }
    // A house that must rest sits this turn out, clean-up included.
    if (!pGame->chkTouryouActionable(boss)) {
        gameState.turnState = kNextBoss;
        return;
    }
    comThink->procBossThink(boss);
    if (comThink->playerAttacked) {
        gameState.turnState = kAttacked;
        gameState.phaseNo = -1;
        const int attacker = gameState.btlCorps.corps[1].ownerTouryou;
        openBox(line("%sの軍に"_sj, bossName(attacker)), "攻め込まれました。"_sj, "", MSGBOX_NO_BUTTON);
        return;
    }
    if (comThink->msgPending) {
        if (trace) debugLine("　△△ 思考処理内メッセージがある！！"_sj);
        return;
    }
    if (trace && comThink->thinkInfoShown) return;
    gameState.turnState = kAfterBoss;
    hoveredCountryNo = 0;
}

void GStrategyMain::procAfterBoss()
{
    gameState.actionDone = 0;
    outputCorpsList();

    // An army whose target army was lost loses its target too, and so on down the chain.
    std::vector<CorpsData> corps = pGame->getCorpsList();
    const int n = static_cast<int>(corps.size());
    for (int i = 0; i < n; ++i) {
        if (!corps[static_cast<std::size_t>(i)].targetLost) continue;
        for (int j = 0; j < n; ++j) {
            CorpsData& c = corps[static_cast<std::size_t>(j)];
            if (j == i || c.targetType != kTargetCorps || c.targetCorpsNo != i + 1) continue;
            c.targetLost = 1;
            pGame->setCorpsDataByIndex(j, c);
            gameState.lostCorpsList.push_back(c);
        }
    }
    for (int i = 0; i < n; ++i) {
        CorpsData& c = corps[static_cast<std::size_t>(i)];
        if (c.targetLost || c.targetType != kTargetCorps) continue;
        const int t = c.targetCorpsNo;
        if (t >= 1 && t <= n && corps[static_cast<std::size_t>(t - 1)].targetLost) {
            c.targetLost = 1;
            pGame->setCorpsDataByIndex(i, c);
        }
    }
    // From the highest number down, so no removal renumbers an army still to come.
    for (int no = n; no >= 1; --no)
        if (pGame->getCorpsDataByIndex(no - 1).targetLost) pGame->removeCorps(no);

    // Whoever acts while the 平 house lives on without a province reaches goal 2.
    const int heike = pGame->getHeikeTouryouNo();
    if (heike > 0 && pGame->getTouryouDominantCountryNum(heike) == 0 && heike != gameState.nowBossNo &&
        pGame->chkTouryouAlive(heike)) {
        TouryouData t = pGame->getTouryouData(gameState.nowBossNo);
        if (t.touryouNo > 0) {
            t.goalFlag[2] = 1;
            pGame->setTouryouData(gameState.nowBossNo, t);
        }
    }

    const int touryouNum = pGame->getTouryouNum();
    for (int i = 0; i < touryouNum; ++i) {
        const TouryouData t = pGame->getTouryouDataByIndex(i);
        if (t.touryouNo > 0 && t.status < 2 && pGame->getTouryouDominantCountryNum(t.touryouNo) == 0)
            pGame->chkTouryouFall(t.touryouNo);
    }
    pGame->chkTargetLostCorps();

    // The player falling in anyone's turn is told at once; other falls wait for the turn start.
    TouryouData p = pGame->getTouryouData(gameState.playerBossNo);
    if (p.touryouNo > 0 && p.fallMessage && p.status >= 2) {
        gameState.menuMode = 9;
        openBox(line("%s勢力の"_sj, bossName(p.touryouNo)), "優勢な国がなくなり"_sj, "敗北しました。"_sj,
                MSGBOX_ONE_BUTTON);
        p.fallMessage = 0;
        pGame->setTouryouData(p.touryouNo, p);
        pGame->sizePinned = 1;
        return;
    }
    if (!gameState.lostCorpsList.empty()) {
        lostCorpsMessPos = 0;
        gameState.turnState = kLostCorps;
    } else {
        gameState.turnState = kNextBoss;
    }
}

void GStrategyMain::procLostCorpsMess()
{
    const std::vector<CorpsData>& list = gameState.lostCorpsList;
    const bool all = pGame->targetLostCorpsMessAll != 0;
    while (lostCorpsMessPos < static_cast<int>(list.size()) && !all &&
           list[static_cast<std::size_t>(lostCorpsMessPos)].ownerTouryou != gameState.playerBossNo)
        ++lostCorpsMessPos;
    if (lostCorpsMessPos >= static_cast<int>(list.size())) {
        gameState.lostCorpsList.clear();
        gameState.turnState = kNextBoss;
        return;
    }
    const CorpsData& c = list[static_cast<std::size_t>(lostCorpsMessPos)];
    const std::string third = line("%sの軍を解散しました"_sj, bossName(c.ownerTouryou));
    switch (c.targetType) {
    case kTargetCorps:
    case kTargetCorpsShortest:
    case kTargetCorpsBySea:
        openBox("対象の軍が"_sj, "いなくなったので"_sj, third, MSGBOX_NO_BUTTON);
        break;
    default:
        // A capital defence army has no text of its own: it reads as its province's.
        openBox(line("%sの"_sj, countryName(c.targetCountryNo)), "敵勢力がいなくなったので"_sj, third,
                MSGBOX_NO_BUTTON);
        break;
    }
    pGame->sizePinned = 1;
    gameState.turnState = kLostCorpsWait;
}

void GStrategyMain::calcDefence(bool click)
{
    BtlCorpsData& btl = gameState.btlCorps;
    switch (gameState.phaseNo) {
    case -1: {
        int d = -1;
        for (int s = 1; s >= 0; --s)
            if (btl.corps[s].ownerTouryou == gameState.playerBossNo) d = s;
        // Without an army of the player there is nothing to defend.
        if (d < 0) {
            gameState.turnState = kAfterBoss;
            return;
        }
        const int a = 1 - d;
        gameState.phaseNo = 2;
        const int field = btl.corps[0].countryNo;
        comThink->makeOrganizeTable(btl.corps[a].ownerTouryou, &btl.corps[a], btl.armyNo[a], field);
        strategyRaise->viewOnly = 0;
        pGame->setBtlCountryNo(field);
        strategyRaise->initReorganize(btl.armyNo[d], btl.corps[d]);
        return;
    }
    case 2:
        strategyRaise->calcOrganize(click);
        if (strategyRaise->raiseState != GStrategyRaise::kDone) return;
        gameState.phaseNo = 3;
        for (int s = 0; s < 2; ++s) btl.corps[s] = pGame->getCorpsDataByIndex(btl.armyNo[s] - 1);
        pGame->setBtlCountryNo(btl.corps[0].countryNo);
        strategyBattle->btlStage = 0;
        strategyBattle->init();
        return;
    case 3: {
        strategyBattle->calc(click);
        if (strategyBattle->btlStage != GStrategyBattleMain::kDone) return;
        const int p = pGame->getBtlCountryNo();
        for (int m = pGame->getCorpsNum(); m >= 1; --m) {
            for (int s = 0; s < 2; ++s) {
                if (btl.armyNo[s] != m) continue;
                const CorpsData& c = btl.corps[s];
                if (c.failed) {
                    pGame->removeCorps(m);
                    btl.armyNo[s] = 0;
                    continue;
                }
                // A winning defender stays; a winning attacker whose mission
                // this battle was is removed.
                if (!c.attacker) continue;
                pGame->procChangeSide(p, m, c.ownerTouryou);
                gameState.lostBushidanList.clear();
                pGame->procCountryCapture(p, m, c.ownerTouryou, 1);
                if (missionDone(c, btl.armyNo[1 - s], p)) {
                    pGame->removeCorps(m);
                    btl.armyNo[s] = 0;
                }
            }
        }
        playStrategyBgm();
        gameState.phaseNo = -1;
        gameState.turnState = kAfterBoss;
        return;
    }
    }
}

void GStrategyMain::procLostBandsMess()
{
    const std::vector<BushidanData>& list = gameState.lostBushidanList;
    while (lostBushidanMessPos < static_cast<int>(list.size())) {
        const BushidanData& b = list[static_cast<std::size_t>(lostBushidanMessPos)];
        // Only bands of a house that still stands are told of.
        if (pGame->getTouryouVassalDominantCountryNum(b.supportTouryou) > 0) {
            openBox(line("%s国の"_sj, countryName(b.homeCountry)), line("%sが領地を失い"_sj, fieldFullName(b)),
                    "無領武士となりました。"_sj, MSGBOX_NO_BUTTON);
            gameState.turnState = kLostBandsWait;
            return;
        }
        ++lostBushidanMessPos;
    }
    gameState.turnState = kLostBandsEnd;
}

void GStrategyMain::procLostBandsEnd()
{
    gameState.lostBushidanList.clear();
    comThink->msgPending = 0;
    if (debugThinkTrace()) {
        debugLine("　★★ 思考処理メッセージ確認！！"_sj);
        gameState.turnState = kBossActs;
        return;
    }
    gameState.turnState = kAfterBoss;
    procAfterBoss();
}

// ---- the army list of the debug log

void GStrategyMain::outputCorpsList()
{
    if (!debugThinkTrace() || !pDebugLog) return;
    pDebugLog->write("\r\n");
    pDebugLog->write("【軍リスト】"_sj);
    const int n = pGame->getCorpsNum();
    // The word of each target type and what its target is: a province, an army or nothing.
    enum Target { kNone, kProvince, kArmy };
    struct TypeText {
        const char* word;
        Target target;
    };
    static const TypeText kTypes[] = {
        {"国目標"_sj, kProvince},         {"軍目標"_sj, kArmy},         {"防衛軍"_sj, kNone},
        {"国目標最短距離"_sj, kProvince}, {"軍目標最短距離"_sj, kArmy}, {"軍目標海待機"_sj, kArmy},
    };
    for (int i = 0; i < n; ++i) {
        const CorpsData c = pGame->getCorpsDataByIndex(i);
        const bool known = c.targetType >= kTargetCountry && c.targetType <= kTargetCorpsBySea;
        const TypeText t = known ? kTypes[c.targetType - 1] : TypeText{"エラー"_sj, kNone};
        char target[48];
        if (t.target == kProvince)
            std::snprintf(target, sizeof target, "目標国番号=%d"_sj, c.targetCountryNo);
        else if (t.target == kArmy)
            std::snprintf(target, sizeof target, "目標軍番号=%d"_sj, c.targetCorpsNo);
        else
            std::snprintf(target, sizeof target, "%s", "目標=----"_sj);
        char buf[256];
        std::snprintf(buf, sizeof buf, "　(No.%03d) 棟梁名：%s, 所在国：(%d)%s, , 目標タイプ：%s, %s"_sj, i + 1,
                      bossName(c.ownerTouryou).c_str(), c.countryNo, countryName(c.countryNo).c_str(), t.word, target);
        pDebugLog->write(buf);
    }
    pDebugLog->write("【軍リスト】終了\r\n"_sj);
}
