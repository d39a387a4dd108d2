#include "com/GStrategyComThink.h"

GStrategyComThink::GStrategyComThink(GGame* game) : GSceneBase(game) {}

GStrategyComThink::~GStrategyComThink() {}

bool GStrategyComThink::loadComPtnData(int) { return false; }

// A computer house has no think rows to act on yet: its turn reports nothing.
void GStrategyComThink::procBossThink(int)
{
    msgPending = 0;
    btlFlag = 0;
    playerAttacked = 0;
}

void GStrategyComThink::drawThinkInfo() {}

void GStrategyComThink::makeOrganizeTable(int, CorpsData, int, int) {}
