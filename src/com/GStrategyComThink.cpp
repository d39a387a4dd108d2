#include "com/GStrategyComThink.h"

GStrategyComThink::GStrategyComThink(GGame* game) : GSceneBase(game) {}

GStrategyComThink::~GStrategyComThink() {}

bool GStrategyComThink::loadComPtnData(int) { return false; }

void GStrategyComThink::procBossThink(int) {}

void GStrategyComThink::drawThinkInfo() {}

void GStrategyComThink::makeOrganizeTable(int, CorpsData, int, int) {}
