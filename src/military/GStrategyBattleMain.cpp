#include "military/GStrategyBattleMain.h"

#include <cstdio>

#include "app/GGame.h"
#include "data/GameState.h"
#include "data/TouryouData.h"
#include "gfx/GSprite.h"

GStrategyBattleMain::GStrategyBattleMain(GGame* game) : GSceneBase(game)
{
    char name[48];
    for (int set = 0; set < kPictureSetNum; ++set) {
        std::snprintf(name, sizeof name, "GRP\\BattleWarriorSeal%02d.kds", set + 1);
        warriorSeaImage[set] = new GSprite(game, name);
        for (int k = 0; k < kLandFigureNum; ++k) {
            std::snprintf(name, sizeof name, "GRP\\BattleWarriorLand%02d%02d.kds", set + 1, k + 1);
            warriorLandImage[set][k] = new GSprite(game, name);
        }
    }
}

GStrategyBattleMain::~GStrategyBattleMain() { releaseImages(); }

void GStrategyBattleMain::releaseImages()
{
    for (int set = 0; set < kPictureSetNum; ++set) {
        delete warriorSeaImage[set];
        warriorSeaImage[set] = nullptr;
        for (GSprite*& s : warriorLandImage[set]) {
            delete s;
            s = nullptr;
        }
    }
}

int GStrategyBattleMain::init() { return 0; }

// No battle can be fought yet: it is over at once, neither side beaten.
void GStrategyBattleMain::calc(bool) { btlStage = kDone; }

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

void GStrategyBattleMain::draw() {}

GSprite* GStrategyBattleMain::getWarriorImage(bool sea, int morale, int set)
{
    if (set < 0 || set >= kPictureSetNum) return nullptr;
    if (sea) return warriorSeaImage[set];
    const int figure = morale > 80 ? 0 : morale > 60 ? 1 : morale > 30 ? 2 : 3;
    return warriorLandImage[set][figure];
}
