#include "military/GStrategyMarch.h"

GStrategyMarch::GStrategyMarch(GGame* game) : GSceneBase(game) {}

GStrategyMarch::~GStrategyMarch() {}

void GStrategyMarch::init()
{
    state = 0;
    msgOpen = 0;
}

// No march can be made yet: a command begun is over at once.
void GStrategyMarch::calc(bool)
{
    if (state == 0) state = kDone;
}

void GStrategyMarch::drawCountryMark(int, int, int) {}

void GStrategyMarch::drawMarchMark() {}

void GStrategyMarch::drawCaptureResult() {}
