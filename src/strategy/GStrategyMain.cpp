#include "strategy/GStrategyMain.h"

GStrategyMain::GStrategyMain(GGame* game) : GSceneBase(game) {}

GStrategyMain::~GStrategyMain() {}

void GStrategyMain::init() {}

void GStrategyMain::calc() {}

void GStrategyMain::draw() {}
