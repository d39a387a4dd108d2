// The root's way into the main scene's battle object.
#include "app/GGame.h"
#include "military/GStrategyBattleMain.h"
#include "strategy/GStrategyMain.h"

// The battle object is made at the main scene's first entry; before that
// there are no figures.
GSprite* GGame::getWarriorImage(bool sea, int morale, int set)
{
    GStrategyBattleMain* battle = strategyMain ? strategyMain->strategyBattle : nullptr;
    return battle ? battle->getWarriorImage(sea, morale, set) : nullptr;
}

void GGame::setBtlCountryNo(int countryNo)
{
    if (strategyMain && strategyMain->strategyBattle) strategyMain->strategyBattle->btlCountryNo = countryNo;
}

int GGame::getBtlCountryNo()
{
    return strategyMain && strategyMain->strategyBattle ? strategyMain->strategyBattle->btlCountryNo : 0;
}
