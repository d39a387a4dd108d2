// The battle turns: flanking, matching, damage, routs and the end of a battle.
#include "military/GStrategyBattleMain.h"

// No turn can be fought yet: the battle is over at its first turn, neither
// side beaten.
void GStrategyBattleMain::calcTurn(bool)
{
    if (btlStage == kFirstTurn) btlStage = kDone;
}

void GStrategyBattleMain::addMoraleOfVictor(int, int, int) {}
