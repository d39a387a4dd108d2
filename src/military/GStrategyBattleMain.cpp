#include "military/GStrategyBattleMain.h"

GStrategyBattleMain::GStrategyBattleMain(GGame* game) : GSceneBase(game) {}

GStrategyBattleMain::~GStrategyBattleMain() {}

int GStrategyBattleMain::init() { return 0; }

void GStrategyBattleMain::calc(bool) {}

void GStrategyBattleMain::draw() {}

GSprite* GStrategyBattleMain::getWarriorImage(bool, int, int) { return nullptr; }
