// The aftermath of battles and moves: generals who fall, prestige, the
// call-up tables, bands changing sides and the capture of a provincial seat.
#include "military/GStrategyBattleMain.h"

#include "app/GGame.h"
#include "data/GameState.h"
#include "data/TouryouData.h"

void GStrategyBattleMain::procGeneDeath(UnitBushidanData) {}
void GStrategyBattleMain::addPrestigeByBtl(int) {}
void GStrategyBattleMain::addPrestige2ByBtl(int) {}
void GStrategyBattleMain::procCallUpTableAfterBtl() {}

void GStrategyBattleMain::procChangeSide(int, int, int) {}

int GStrategyBattleMain::procCountryCapture(int, int, int, int) { return 0; }

void GStrategyBattleMain::initCaptureResult()
{
    captureAttackTroops = captureEnemyTroopsBefore = captureEnemyTroopsAfter = 0;
}

void GStrategyBattleMain::procCapitalCapture(int w)
{
    const int h = gameState.yamashiroHoldTouryou;
    gameState.yamashiroHoldTouryou = w;
    pGame->setTouryouRecognition(w, true);
    TouryouData winner = pGame->getTouryouData(w);
    if (winner.capitalCaptureCount <= 0) winner.goalFlag[0] = 1;
    ++winner.capitalCaptureCount;
    winner.capitalTurns = 0;
    pGame->setTouryouData(w, winner);
    TouryouData holder = pGame->getTouryouData(h);
    if (holder.touryouNo > 0) {
        holder.capitalTurns = 0;
        pGame->setTouryouData(h, holder);
    }
    const int heike = pGame->getHeikeTouryouNo();
    if (h != heike && w != heike && pGame->chkTouryouSummons(w)) {
        winner = pGame->getTouryouData(w);
        winner.goalFlag[1] = 1;
        pGame->setTouryouData(w, winner);
    }
    const int n = pGame->getTouryouNum();
    for (int i = 0; i < n; ++i) pGame->clearTouryouSummonsByIndex(i);
    for (int i = 0; i < n; ++i) {
        const int no = pGame->getTouryouDataByIndex(i).touryouNo;
        if (no <= 0) continue;
        pGame->clearTouryouPursuitOrder(no);
        pGame->setTouryouCourtEnemy(no, false);
        if (no != w) pGame->setTouryouRecognition(no, false);
    }
}
