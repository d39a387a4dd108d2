// The root's way into the main scene's battle object.
#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "military/GStrategyBattleMain.h"
#include "military/GStrategyMarch.h"
#include "strategy/GStrategyMain.h"

// The battle object is made at the main scene's first entry; before that
// there are no figures.
GSprite* GGame::getWarriorImage(bool sea, int morale, int set)
{
    // Both pointers are tested, so a call before the main scene itself exists is answered as well;
    // the caller must be ready for a null sprite.
    GStrategyBattleMain* battle = strategyMain ? strategyMain->strategyBattle : nullptr;
    return battle ? battle->getWarriorImage(sea, morale, set) : nullptr;
}

void GGame::setBtlCountryNo(int countryNo)
{
    // Without a battle object the number is dropped, not kept for later, and getBtlCountryNo goes
    // on answering 0.
    if (strategyMain && strategyMain->strategyBattle) strategyMain->strategyBattle->btlCountryNo = countryNo;
}

int GGame::getBtlCountryNo()
{
    // The 0 for a missing battle object cannot be told apart from a stored 0.
    return strategyMain && strategyMain->strategyBattle ? strategyMain->strategyBattle->btlCountryNo : 0;
}

namespace {
// Null when either the main scene or its battle object is missing, so the functions below need a
// single test. g itself must not be null.
GStrategyBattleMain* battleOf(GGame* g) { return g->strategyMain ? g->strategyMain->strategyBattle : nullptr; }
} // namespace

void GGame::setBtlStage(int stage)
{
    // A stage set while battleOf gives null is lost, so getBtlStage then still answers 0.
    if (GStrategyBattleMain* b = battleOf(this)) b->btlStage = stage;
}

int GGame::getBtlStage()
{
    GStrategyBattleMain* b = battleOf(this);
    return b ? b->btlStage : 0;
}

int GGame::initBtl()
{
    GStrategyBattleMain* b = battleOf(this);
    // 0 can mean that init never ran, not just that it returned 0.
    return b ? b->init() : 0;
}

void GGame::calcBtl(bool click)
{
    if (GStrategyBattleMain* b = battleOf(this)) b->calc(click);
}

void GGame::procCapitalCapture(int w)
{
    if (GStrategyBattleMain* b = battleOf(this)) b->procCapitalCapture(w);
}

void GGame::initCaptureResult()
{
    if (GStrategyBattleMain* b = battleOf(this)) b->initCaptureResult();
}

int GGame::getCaptureAttackTroops()
{
    GStrategyBattleMain* b = battleOf(this);
    // Reads the battle object's current figure without calculating anything; the two getters below
    // work the same way.
    return b ? b->captureAttackTroops : 0;
}

int GGame::getCaptureEnemyTroopsBefore()
{
    GStrategyBattleMain* b = battleOf(this);
    return b ? b->captureEnemyTroopsBefore : 0;
}

int GGame::getCaptureEnemyTroopsAfter()
{
    GStrategyBattleMain* b = battleOf(this);
    return b ? b->captureEnemyTroopsAfter : 0;
}

// Does not go through battleOf, so no missing object is caught here. corps is passed on by
// reference, so a change made during the march reaches the caller's own record.
void GGame::procMarchMove(CorpsData& corps) { GStrategyMarch::procMarchMove(corps); }

int GGame::procBushidanDefect(int bossNo, int countryNo)
{
    // characterData is used without a test, here and in the two functions below, so it must exist
    // before any of them is called.
    return characterData->procBushidanDefect(bossNo, countryNo);
}

int GGame::procNeutralBushidanSupport(int bossNo, int countryNo, int mode)
{
    return characterData->procNeutralBushidanSupport(bossNo, countryNo, mode);
}

int GGame::procLatentBushidanActivate(int bossNo, int countryNo)
{
    return characterData->procLatentBushidanActivate(bossNo, countryNo);
}
