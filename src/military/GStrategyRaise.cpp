#include "military/GStrategyRaise.h"

GStrategyRaise::GStrategyRaise(GGame* game) : GSceneBase(game) {}

GStrategyRaise::~GStrategyRaise() {}

void GStrategyRaise::init() {}

void GStrategyRaise::calc(bool) {}

void GStrategyRaise::draw() {}

void GStrategyRaise::drawCallUp() {}

void GStrategyRaise::drawRaiseMark() {}

void GStrategyRaise::initReorganize(CorpsData, int) {}

void GStrategyRaise::calcOrganize(bool) {}

void GStrategyRaise::drawOrganize() {}
